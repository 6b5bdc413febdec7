#pragma once

#include "sprache/sprecher.h"

#include <QHash>
#include <QTimer>

class QThread;
class Sprachmotor;

// The desktop's speech service through Qt's speech engine, which runs in a thread of its
// own (Sprachmotor): no call waits for it. Until the engine is up the state is Startet;
// an engine that takes longer than its patience for a command counts as not answering,
// with "Die Sprachausgabe antwortet nicht.", until it answers again.
class Sprachausgabe final : public Sprecher
{
    Q_OBJECT

public:
    // `engine` names Qt's engine plugin; empty: speechd where installed, else Qt's first.
    explicit Sprachausgabe(const QString &engine = {}, QObject *parent = nullptr);
    ~Sprachausgabe() override;

    // Starts the engine in its thread.
    void Starten();
    // How long the engine may take for a command, and to start, in milliseconds.
    void GeduldSetzen(int ms) { m_wache.setInterval(ms); }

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
    // Gives the engine a command and counts it; `befehl` runs in the engine's thread.
    void senden(const std::function<void(Sprachmotor &, quint64)> &befehl);
    void erledigt(quint64 nummer);

    QThread *m_faden = nullptr;
    Sprachmotor *m_motor = nullptr; // lives in m_faden
    bool m_gestartet = false;
    Zustand m_zustand = Zustand::Startet;
    QString m_fehlertext;
    QList<QLocale> m_sprachen;
    QHash<QString, QStringList> m_stimmen;
    // Commands given and done; the watch runs while some are not done.
    quint64 m_gegeben = 0;
    quint64 m_erledigt = 0;
    QTimer m_wache;
    bool m_antwortetNicht = false;
};
