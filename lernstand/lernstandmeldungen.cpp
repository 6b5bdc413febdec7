/*
 * Turns the learning store's state and its write results into German messages for the learner.
 * Start is asked on opening; Fehlgeschlagen and Gelungen then follow each write and share
 * m_gesagt, the cause last said, and m_nichtGespeichert, the answers lost since the last success.
 */
#include "lernstand/lernstandmeldungen.h"

#include "lernstand/lernspeicher.h"

using namespace Qt::StringLiterals;

QString Lernstandmeldungen::Start(const Lernspeicher &speicher)
{
    if (!speicher.Offen())
        return u"Der Lernstand konnte nicht gelesen werden: %1. Quelvarn übt ohne gespeicherten "
               u"Lernstand."_s.arg(speicher.Fehler());
    if (speicher.NurLesen()) {
        // The read-only cause counts as said, so a write failing with that same cause gives no
        // message.
        m_gesagt = speicher.Fehler();
        return u"Der Lernstand kann nur gelesen werden. Quelvarn plant mit ihm, speichert aber "
               u"keine neuen Antworten."_s;
    }
    if (!speicher.BeiseiteGelegt().isEmpty())
        return u"Der Lernstand war nicht zu gebrauchen: %1. Quelvarn hat einen neuen Lernstand "
               u"begonnen."_s.arg(speicher.Fehler());
    return {};
}

QString Lernstandmeldungen::Fehlgeschlagen(const QString &ursache, bool antwort)
{
    if (antwort)
        ++m_nichtGespeichert;
    // The count rises before this check, so answers lost under a repeated cause still show once a
    // new cause is said.
    if (ursache == m_gesagt)
        return {};
    m_gesagt = ursache;
    QString text = u"Der Lernstand konnte nicht gespeichert werden: %1."_s.arg(ursache);
    if (m_nichtGespeichert == 1)
        text += u" 1 Antwort ist nicht gespeichert."_s;
    else if (m_nichtGespeichert > 1)
        text += u" %1 Antworten sind nicht gespeichert."_s.arg(m_nichtGespeichert);
    return text;
}

void Lernstandmeldungen::Gelungen()
{
    m_gesagt.clear();
    m_nichtGespeichert = 0;
}
