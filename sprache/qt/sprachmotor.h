#pragma once

#include "sprache/sprecher.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

class QTextToSpeech;

// Qt's speech engine, in a thread of its own: a call into it may take as long as the
// speech server needs, to start or because it no longer answers, and the window goes on
// meanwhile. It is made, used and destroyed in that thread; each command says when it
// is done, so that the window can tell an engine that no longer answers.
class Sprachmotor : public QObject
{
    Q_OBJECT

public:
    // `engine` names Qt's engine plugin; empty: speechd where installed, else Qt's first.
    explicit Sprachmotor(const QString &engine);
    ~Sprachmotor() override;

    void Starten();
    void Sprechen(quint64 nummer, const QString &text, const QLocale &sprache,
                  const QString &stimme, double tempo);
    void Anhalten(quint64 nummer);
    // The voices of one language: a desktop's engine may offer thousands, of every
    // language, and only those asked for are listed.
    void StimmenFragen(quint64 nummer, const QLocale &sprache);

Q_SIGNALS:
    // The engine is up, or why it is not; the languages of its voices.
    void gestartet(Sprecher::Zustand zustand, const QString &fehlertext,
                   const QList<QLocale> &sprachen);
    void stimmen(const QLocale &sprache, const QStringList &namen);
    void zustandGemeldet(Sprecher::Zustand zustand, const QString &fehlertext);
    void erledigt(quint64 nummer);

private:
    QString m_engine;
    QTextToSpeech *m_tts = nullptr;
};
