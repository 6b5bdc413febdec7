#pragma once

#include "sprache/sprecher.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QTimer>

#include <functional>

// The desktop's speech service through Qt's speech engine, which runs in a process of its
// own (quelvarn-sprachdienst): no call waits for it, and an engine that crashes, hangs or
// loses its server takes nothing of the program with it. Installed, it rests (Ruht) until
// its first use, so that a learner who never hears a word starts no process and no speech
// server; without the process's program or Qt's speech plugins it is Fehlt at once, and
// a start that fails says so then. Until the engine is up the state is Startet; an engine that
// takes longer than its patience for a command counts as not answering, with "Die Sprachausgabe
// antwortet nicht.", until it answers again. A process that ended is said as an error, and started
// again once when it had run a while.
class Sprachausgabe final : public Sprecher
{
    Q_OBJECT

public:
    // `engine` names Qt's engine plugin; empty: speechd where installed, else Qt's first.
    // `dienst` is the speech process's program.
    explicit Sprachausgabe(const QString &engine = {}, const QString &dienst = Dienstprogramm(),
                           QObject *parent = nullptr);
    // Ends the speech process, waiting half a second at most.
    ~Sprachausgabe() override;

    // Where the speech process is: beside the program, or in the installed layout's
    // libexec folder.
    static QString Dienstprogramm();

    // Starts the speech process and its engine.
    void Starten();
    void Bereitmachen() override;
    void StimmenAnfordern(const QLocale &sprache) override;
    // How long the engine may take for a command, and to start, in milliseconds.
    void GeduldSetzen(int ms) { m_wache.setInterval(ms); }
    // How long the process must have run to be started again when it ends, in ms.
    void BewaehrtSetzen(qint64 ms) { m_bewaehrt = ms; }
    // The speech process, while it runs (tests end it as a crash would).
    qint64 Prozessnummer() const { return m_dienst.processId(); }

    Zustand AktuellerZustand() const override;
    QString Fehlertext() const override;
    QList<QLocale> Sprachen() const override { return m_sprachen; }
    QStringList Stimmen(const QLocale &sprache) const override
    {
        return m_stimmen.value(sprache.name());
    }
    void Sprechen(const QString &text, const QLocale &sprache, const QString &stimme,
                  double tempo) override;
    void Anhalten() override;

private:
    // Writes a command to the process, counted, so that the watch knows what is owed.
    void senden(const std::function<void(QIODevice &, quint64)> &befehl);
    void lesen();
    void beendet();
    void erledigt(quint64 nummer);

    QString m_engine;
    QString m_programm;
    QProcess m_dienst;
    QByteArray m_puffer;
    Zustand m_zustand = Zustand::Ruht;
    QString m_fehlertext;
    QList<QLocale> m_sprachen;
    QHash<QString, QStringList> m_stimmen; // by the locale's name, as asked for
    QSet<QString> m_angefragt;
    // Commands given and done; the watch runs while some are not done.
    quint64 m_gegeben = 0;
    quint64 m_erledigt = 0;
    QTimer m_wache;
    bool m_antwortetNicht = false;
    // Since the process was last started; one that ran this long is started again when
    // it ends (milliseconds).
    QElapsedTimer m_seitDemStart;
    // An engine without sound says it speaks and never ends: a word that takes far longer
    // than it could is noticed, and reading aloud is off until the process starts anew.
    QTimer m_tonwache;
    qsizetype m_laenge = 0;
    bool m_stumm = false;
    qint64 m_bewaehrt = 20000;
};
