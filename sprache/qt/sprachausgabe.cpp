#include "sprache/qt/sprachausgabe.h"

#include "sprache/qt/sprachbotschaft.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

namespace {

const QString Programmname = u"quelvarn-sprachdienst"_s;

} // namespace

Sprachausgabe::Sprachausgabe(const QString &engine, const QString &dienst, QObject *parent)
    : Sprecher(parent), m_engine(engine), m_programm(dienst)
{
    m_dienst.setProgram(m_programm);
    // What the engine says of itself goes where the program's own messages go.
    m_dienst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_dienst, &QProcess::readyReadStandardOutput, this, &Sprachausgabe::lesen);
    connect(&m_dienst, &QProcess::finished, this, &Sprachausgabe::beendet);
    connect(&m_dienst, &QProcess::errorOccurred, this, [this](QProcess::ProcessError fehler) {
        if (fehler != QProcess::FailedToStart)
            return;
        beendet();
        m_fehlertext = u"Die Sprachausgabe fehlt: „%1“ lässt sich nicht starten."_s.arg(
            QDir::toNativeSeparators(m_programm));
        Q_EMIT zustandGeaendert();
    });
    // Whether speech is installed is known without starting anything: the process's
    // program, and a plugin of Qt's speech engines.
    const QDir plugins(
        QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(u"texttospeech"_s));
    if (!QFileInfo(m_programm).isExecutable() ||
        (m_engine.isEmpty() && plugins.entryList(QDir::Files).isEmpty())) {
        m_zustand = Zustand::Fehlt;
        m_fehlertext = KeineSprachausgabe();
    }
    m_tonwache.setSingleShot(true);
    connect(&m_tonwache, &QTimer::timeout, this, [this] {
        if (m_zustand != Zustand::Spricht)
            return;
        m_stumm = true;
        Anhalten();
        Q_EMIT zustandGeaendert();
    });
    m_wache.setSingleShot(true);
    m_wache.setInterval(15000);
    connect(&m_wache, &QTimer::timeout, this, [this] {
        m_antwortetNicht = true;
        Q_EMIT zustandGeaendert();
    });
}

Sprachausgabe::~Sprachausgabe()
{
    if (m_dienst.state() == QProcess::NotRunning)
        return;
    disconnect(&m_dienst, nullptr, this, nullptr);
    // Its input closed, the process stops speaking and ends; one that hangs is ended.
    m_dienst.closeWriteChannel();
    if (!m_dienst.waitForFinished(250)) {
        m_dienst.kill();
        m_dienst.waitForFinished(250);
    }
}

QString Sprachausgabe::Dienstprogramm()
{
    const QDir hier(QCoreApplication::applicationDirPath());
    for (const QString &pfad :
         {hier.filePath(Programmname),
          QDir(hier.filePath(QStringLiteral(QUELVARN_LIBEXEC_RELATIV))).filePath(Programmname)})
        if (QFileInfo(pfad).isExecutable())
            return QDir::cleanPath(pfad);
    return hier.filePath(Programmname);
}

void Sprachausgabe::Starten()
{
    if (m_dienst.state() != QProcess::NotRunning)
        return;
    m_stumm = false;
    m_seitDemStart.start();
    m_zustand = Zustand::Startet;
    m_fehlertext.clear();
    m_puffer.clear();
    m_angefragt.clear();
    m_dienst.start(QIODevice::ReadWrite);
    // The start is a command like any other; Gestartet says it is done.
    senden([this](QIODevice &d, quint64) {
        Sprachbotschaft::Schreiben(d, Sprachbotschaft::Starten, m_engine);
    });
}

void Sprachausgabe::Bereitmachen()
{
    if (m_zustand == Zustand::Ruht)
        Starten();
}

void Sprachausgabe::StimmenAnfordern(const QLocale &sprache)
{
    if (m_angefragt.contains(sprache.name()))
        return;
    Bereitmachen();
    if (m_zustand == Zustand::Ruht || m_zustand == Zustand::Fehlt)
        return;
    m_angefragt.insert(sprache.name());
    senden([sprache](QIODevice &d, quint64 nummer) {
        Sprachbotschaft::Schreiben(d, Sprachbotschaft::StimmenFragen, nummer, sprache);
    });
}

Sprecher::Zustand Sprachausgabe::AktuellerZustand() const
{
    return m_antwortetNicht || m_stumm ? Zustand::Fehler : m_zustand;
}

QString Sprachausgabe::Fehlertext() const
{
    if (m_antwortetNicht)
        return u"Die Sprachausgabe antwortet nicht."_s;
    if (m_stumm)
        return u"Die Sprachausgabe gibt keinen Ton aus. Ist ein Audiogerät eingerichtet?"_s;
    return m_zustand == Zustand::Fehlt || m_zustand == Zustand::Fehler ? m_fehlertext : QString();
}

void Sprachausgabe::Sprechen(const QString &text, const QLocale &sprache, const QString &stimme,
                             double tempo)
{
    m_laenge = text.size();
    senden([=](QIODevice &d, quint64 nummer) {
        Sprachbotschaft::Schreiben(d, Sprachbotschaft::Sprechen, nummer, text, sprache, stimme,
                                   tempo);
    });
}

void Sprachausgabe::Anhalten()
{
    senden([](QIODevice &d, quint64 nummer) {
        Sprachbotschaft::Schreiben(d, Sprachbotschaft::Anhalten, nummer);
    });
}

void Sprachausgabe::senden(const std::function<void(QIODevice &, quint64)> &befehl)
{
    if (m_dienst.state() == QProcess::NotRunning)
        return;
    const quint64 nummer = ++m_gegeben;
    if (!m_wache.isActive())
        m_wache.start();
    befehl(m_dienst, nummer);
}

void Sprachausgabe::lesen()
{
    m_puffer += m_dienst.readAllStandardOutput();
    QDataStream strom(m_puffer);
    strom.setVersion(Sprachbotschaft::Fassung);
    qsizetype gelesen = 0;
    for (;;) {
        strom.startTransaction();
        qint32 art = 0;
        qint32 zustand = 0;
        QString fehler;
        QList<QLocale> sprachen;
        QLocale sprache;
        QStringList stimmen;
        quint64 nummer = 0;
        strom >> art;
        if (art == Sprachbotschaft::Gestartet)
            strom >> zustand >> fehler >> sprachen;
        else if (art == Sprachbotschaft::Stimmen)
            strom >> sprache >> stimmen;
        else if (art == Sprachbotschaft::Zustand)
            strom >> zustand >> fehler;
        else if (art == Sprachbotschaft::Erledigt)
            strom >> nummer;
        if (!strom.commitTransaction())
            break;
        gelesen = strom.device()->pos();
        if (art == Sprachbotschaft::Gestartet) {
            m_zustand = Zustand(zustand);
            m_fehlertext = fehler;
            m_sprachen = sprachen;
            // The start was the first command since the process began.
            erledigt(m_erledigt + 1);
        } else if (art == Sprachbotschaft::Zustand) {
            m_zustand = Zustand(zustand);
            m_fehlertext = fehler;
            // Even at the slowest rate a word is spoken in a fifth of a second a letter.
            if (m_zustand == Zustand::Spricht)
                m_tonwache.start(int(3000 + 200 * std::min<qsizetype>(m_laenge, 500)));
            else
                m_tonwache.stop();
            Q_EMIT zustandGeaendert();
        } else if (art == Sprachbotschaft::Stimmen) {
            m_stimmen.insert(sprache.name(), stimmen);
        } else if (art == Sprachbotschaft::Erledigt) {
            erledigt(nummer);
        } else {
            // Nothing the process says can be read any more: it is ended.
            m_dienst.kill();
            return;
        }
    }
    m_puffer.remove(0, gelesen);
}

void Sprachausgabe::beendet()
{
    // What was owed is owed no more.
    m_erledigt = m_gegeben;
    m_wache.stop();
    m_tonwache.stop();
    // The process's end is the news now, not what it did before.
    m_antwortetNicht = false;
    m_stumm = false;
    m_zustand = Zustand::Fehler;
    m_fehlertext = u"Die Sprachausgabe ist abgebrochen."_s;
    Q_EMIT zustandGeaendert();
    // A process that ran a while is started again, once its server has had a moment; one
    // that ends again soon after its start stays ended until the program starts anew.
    if (m_seitDemStart.isValid() && m_seitDemStart.elapsed() >= m_bewaehrt)
        QTimer::singleShot(1000, this, &Sprachausgabe::Starten);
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
