#include "sprache/qt/sprachausgabe.h"

#include "sprache/qt/sprachmotor.h"

#include <QThread>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Threads whose engine did not end in time: they cannot be destroyed while they run, and
// end with the process. Kept here, they are no leak.
std::vector<QThread *> &Aufgegeben()
{
    static std::vector<QThread *> faeden;
    return faeden;
}

} // namespace

Sprachausgabe::Sprachausgabe(const QString &engine, QObject *parent)
    : Sprecher(parent), m_faden(new QThread), m_motor(new Sprachmotor(engine))
{
    m_faden->setObjectName(u"Sprachausgabe"_s);
    m_motor->moveToThread(m_faden);
    connect(m_faden, &QThread::finished, m_motor, &QObject::deleteLater);
    connect(m_motor, &Sprachmotor::gestartet, this,
            [this](Zustand zustand, const QString &fehlertext, const QList<QLocale> &sprachen,
                   const QHash<QString, QStringList> &stimmen) {
                m_zustand = zustand;
                m_fehlertext = fehlertext;
                m_sprachen = sprachen;
                m_stimmen = stimmen;
                erledigt(1);
            });
    connect(m_motor, &Sprachmotor::zustandGemeldet, this,
            [this](Zustand zustand, const QString &fehlertext) {
                m_zustand = zustand;
                m_fehlertext = fehlertext;
                Q_EMIT zustandGeaendert();
            });
    connect(m_motor, &Sprachmotor::erledigt, this, &Sprachausgabe::erledigt);
    m_wache.setSingleShot(true);
    m_wache.setInterval(15000);
    connect(&m_wache, &QTimer::timeout, this, [this] {
        m_antwortetNicht = true;
        Q_EMIT zustandGeaendert();
    });
}

Sprachausgabe::~Sprachausgabe()
{
    m_faden->quit();
    // The motor is destroyed in its thread as the thread ends.
    if (m_faden->wait(2000))
        delete m_faden;
    else
        Aufgegeben().push_back(m_faden);
}

void Sprachausgabe::Starten()
{
    if (m_gestartet)
        return;
    m_gestartet = true;
    m_faden->start();
    // The start is command 1; gestartet() says it is done.
    senden([](Sprachmotor &motor, quint64) { motor.Starten(); });
}

Sprecher::Zustand Sprachausgabe::AktuellerZustand() const
{
    return m_antwortetNicht ? Zustand::Fehler : m_zustand;
}

QString Sprachausgabe::Fehlertext() const
{
    if (m_antwortetNicht)
        return u"Die Sprachausgabe antwortet nicht."_s;
    return m_zustand == Zustand::Fehlt || m_zustand == Zustand::Fehler ? m_fehlertext : QString();
}

void Sprachausgabe::Sprechen(const QString &text, const QLocale &sprache, const QString &stimme,
                             double tempo)
{
    senden([=](Sprachmotor &motor, quint64 nummer) {
        motor.Sprechen(nummer, text, sprache, stimme, tempo);
    });
}

void Sprachausgabe::Anhalten()
{
    senden([](Sprachmotor &motor, quint64 nummer) { motor.Anhalten(nummer); });
}

void Sprachausgabe::senden(const std::function<void(Sprachmotor &, quint64)> &befehl)
{
    if (!m_gestartet)
        return;
    const quint64 nummer = ++m_gegeben;
    if (!m_wache.isActive())
        m_wache.start();
    QMetaObject::invokeMethod(
        m_motor, [motor = m_motor, befehl, nummer] { befehl(*motor, nummer); },
        Qt::QueuedConnection);
}

void Sprachausgabe::erledigt(quint64 nummer)
{
    m_erledigt = std::max(m_erledigt, nummer);
    if (m_erledigt >= m_gegeben)
        m_wache.stop();
    else
        m_wache.start(); // the next command has its own time
    m_antwortetNicht = false;
    Q_EMIT zustandGeaendert();
}
