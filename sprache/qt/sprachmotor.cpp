/*
 * Wraps one QTextToSpeech engine inside the speech process and turns each command into signals.
 * Starten picks and makes the engine, reports it through gestartet, and from then on forwards
 * every state change of the engine through zustandGemeldet. Sprechen, StimmenFragen and Anhalten
 * each end by emitting erledigt with the number they were given, whether or not there is an engine
 * or it is in error, so the other side can count what is still owed. Until Starten has made an
 * engine, they leave it alone and only answer; StimmenFragen then answers with an empty list.
 */
#include "sprache/qt/sprachmotor.h"

#include <QStandardPaths>
#include <QTextToSpeech>
#include <QVoice>

using namespace Qt::StringLiterals;

namespace {

const QString Speechd = u"speechd"_s;

// Turns the engine's own reason into the message the program shows, with a general sentence where
// the engine gives none.
QString Fehlertext(const QTextToSpeech &tts)
{
    const QString grund = tts.errorString();
    return grund.isEmpty() ? u"Die Sprachausgabe meldet einen Fehler."_s
                           : u"Die Sprachausgabe meldet einen Fehler: %1"_s.arg(grund);
}

} // namespace

Sprachmotor::Sprachmotor(const QString &engine) : m_engine(engine) {}

Sprachmotor::~Sprachmotor()
{
    // Nothing goes on speaking after the program.
    if (m_tts && m_tts->state() == QTextToSpeech::Speaking)
        m_tts->stop();
}

void Sprachmotor::Starten()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    QString name = m_engine;
    // Example: with no engine named and the plugins ["flite", "speechd"], speechd is taken; with
    // ["flite"], flite; with none at all, value(0) gives an empty name, which the check below
    // reports as Fehlt.
    if (name.isEmpty())
        name = engines.contains(Speechd) ? Speechd : engines.value(0);
    // The speechd plugin starts the speech server on demand; without it, it only fails.
    if (!engines.contains(name) ||
        (name == Speechd && QStandardPaths::findExecutable(u"speech-dispatcher"_s).isEmpty())) {
        Q_EMIT gestartet(Sprecher::Zustand::Fehlt, Sprecher::KeineSprachausgabe(), {});
        return;
    }
    // The engine is a child of this object and dies with it; one that starts in error is deleted
    // at once and m_tts stays null, so every later command passes it by.
    auto *tts = new QTextToSpeech(name, this);
    // An engine that failed must not be asked for anything more: Qt 6.4 may crash then.
    if (tts->state() == QTextToSpeech::Error) {
        const QString text = Fehlertext(*tts);
        delete tts;
        Q_EMIT gestartet(Sprecher::Zustand::Fehler, text, {});
        return;
    }
    m_tts = tts;
    // The languages are asked for once, here; later changes to the installed voices are not seen.
    QList<QLocale> sprachen = m_tts->availableLocales();
    // The C locale is no language.
    sprachen.removeIf([](const QLocale &l) { return l.language() == QLocale::C; });
    // Paused is reported as Bereit, since Sprecher has no paused state; on Error the engine's
    // reason is read at the moment of the change.
    connect(m_tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State zustand) {
        switch (zustand) {
        case QTextToSpeech::Speaking:
            Q_EMIT zustandGemeldet(Sprecher::Zustand::Spricht, {});
            break;
        case QTextToSpeech::Error:
            Q_EMIT zustandGemeldet(Sprecher::Zustand::Fehler, Fehlertext(*m_tts));
            break;
        case QTextToSpeech::Ready:
        case QTextToSpeech::Paused:
            Q_EMIT zustandGemeldet(Sprecher::Zustand::Bereit, {});
            break;
        }
    });
    Q_EMIT gestartet(Sprecher::Zustand::Bereit, {}, sprachen);
}

void Sprachmotor::Sprechen(quint64 nummer, const QString &text, const QLocale &sprache,
                           const QString &stimme, double tempo)
{
    if (m_tts && m_tts->state() != QTextToSpeech::Error) {
        m_tts->stop();
        // The language's first voice, unless one is named.
        m_tts->setLocale(sprache);
        // A name that matches none of the locale's voices leaves the voice that setLocale chose.
        if (!stimme.isEmpty()) {
            const QList<QVoice> stimmen = m_tts->availableVoices();
            for (const QVoice &v : stimmen)
                if (v.name() == stimme) {
                    m_tts->setVoice(v);
                    break;
                }
        }
        // The rate goes through as given; Sprecher's range of -1 to 1 is QTextToSpeech's own.
        m_tts->setRate(tempo);
        m_tts->say(text);
    }
    // Sent even when nothing was said, so that the count of given and done commands always closes.
    Q_EMIT erledigt(nummer);
}

void Sprachmotor::StimmenFragen(quint64 nummer, const QLocale &sprache)
{
    QStringList namen;
    if (m_tts && m_tts->state() != QTextToSpeech::Error) {
        // This changes the engine's locale as a side effect; the next Sprechen sets it again
        // anyway.
        m_tts->setLocale(sprache);
        for (const QVoice &stimme : m_tts->availableVoices())
            namen << stimme.name();
    }
    // The voices go onto the stream ahead of erledigt, so they have arrived by the time the
    // command counts as done.
    Q_EMIT stimmen(sprache, namen);
    Q_EMIT erledigt(nummer);
}

void Sprachmotor::Anhalten(quint64 nummer)
{
    if (m_tts && m_tts->state() != QTextToSpeech::Error)
        m_tts->stop();
    Q_EMIT erledigt(nummer);
}
