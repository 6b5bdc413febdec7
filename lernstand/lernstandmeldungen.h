#pragma once

#include <QString>

class Lernspeicher;

// What the learner is told of the learning store: how it could be opened, and each write
// that failed, once for each cause until a write succeeds again, with the answers not kept
// since. A message never claims more than the store does.
class Lernstandmeldungen
{
public:
    // What the start says of a store that cannot be used as it should; empty where it can.
    // A store that is only read says so here, so that no answer need say it again.
    QString Start(const Lernspeicher &speicher);
    // A write failed for `ursache`; `antwort`: it was an answer, which is counted. The
    // message to show, or nothing when this cause was said since the last success.
    QString Fehlgeschlagen(const QString &ursache, bool antwort);
    // A write succeeded: the next failure is said again.
    void Gelungen();

private:
    QString m_gesagt;
    int m_nichtGespeichert = 0;
};
