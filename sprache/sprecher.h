#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

// The voice that reads words aloud: the desktop's speech service in the program, a
// recorder in the tests. No call may block the window; what the engine does comes back
// through zustandGeaendert().
class Sprecher : public QObject
{
    Q_OBJECT

public:
    enum class Zustand {
        Ruht,    // installed, not started: the first use starts it
        Startet, // the engine is still being started
        Bereit,  // idle: it takes an utterance
        Spricht,
        Fehlt,  // no engine is installed
        Fehler, // the engine reported an error or does not answer
    };
    Q_ENUM(Zustand)

    // What Fehlertext() says when no engine is installed.
    static QString KeineSprachausgabe()
    {
        return QStringLiteral("Keine Sprachausgabe installiert: Paket speech-dispatcher");
    }

    using QObject::QObject;

    virtual Zustand AktuellerZustand() const = 0;
    // Past its start: up, or given up; a word asked for meanwhile waits until then.
    bool StartVorbei() const
    {
        return AktuellerZustand() != Zustand::Ruht && AktuellerZustand() != Zustand::Startet;
    }
    // Why nothing can be spoken, in Fehlt and Fehler; empty otherwise.
    virtual QString Fehlertext() const = 0;
    // The languages of the installed voices, and the voices of one of them by name.
    virtual QList<QLocale> Sprachen() const = 0;
    virtual QStringList Stimmen(const QLocale &sprache) const = 0;
    // Stops what is being spoken and speaks `text` in `sprache`, with the voice named
    // (empty: the language's first) at `tempo` from -1 (slowest) to 1 (fastest).
    virtual void Sprechen(const QString &text, const QLocale &sprache, const QString &stimme,
                          double tempo) = 0;
    virtual void Anhalten() = 0;
    // Starts the engine where it rests, for a use that is to come.
    virtual void Bereitmachen() {}
    // Asks for the voices of `sprache`, which Stimmen() lists once they have come
    // (zustandGeaendert); an engine that knows them all at once needs no asking.
    virtual void StimmenAnfordern(const QLocale &sprache) { Q_UNUSED(sprache); }

Q_SIGNALS:
    void zustandGeaendert();
};
