// The real speech engine, where speech-dispatcher and espeak-ng are installed: it starts
// beside the window and takes an utterance or reports its error. No sound card is needed;
// the speech server is one of the test's own, in folders of its own, and ends with it.
#include "sprache/qt/sprachausgabe.h"

#include "wecker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

class TestSprachausgabe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &programm : {u"speech-dispatcher"_s, u"espeak-ng"_s})
            if (QStandardPaths::findExecutable(programm).isEmpty())
                QSKIP(qPrintable(programm + u" is not installed"_s));
        QVERIFY(m_ordner.isValid());
        // A speech server of the test's own, not the desktop's.
        for (const char *variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(variable, QFile::encodeName(m_ordner.path()));
    }
    void init() { WeckerStellen(90); }
    void cleanup() { WeckerAus(); }
    void cleanupTestCase()
    {
        // The server the engine started on demand; one that hangs takes no SIGTERM.
        QFile pid(m_ordner.filePath(u"speech-dispatcher/pid/speech-dispatcher.pid"_s));
        if (pid.open(QIODevice::ReadOnly))
            if (const int nummer = pid.readAll().trimmed().toInt(); nummer > 0)
                ::kill(nummer, SIGKILL);
    }

    // The start and an utterance return at once; the engine comes up, or says why not,
    // and then takes the word or reports an error.
    void sprichtOderMeldetEinenFehler()
    {
        auto ausgabe = std::make_unique<Sprachausgabe>();
        ausgabe->GeduldSetzen(20000);
        QElapsedTimer uhr;
        uhr.start();
        ausgabe->Starten();
        QVERIFY2(uhr.elapsed() < 500, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(ausgabe->AktuellerZustand(), Sprecher::Zustand::Startet);
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe->AktuellerZustand() != Sprecher::Zustand::Startet, 30000);
        const Sprecher::Zustand zustand = ausgabe->AktuellerZustand();
        if (zustand == Sprecher::Zustand::Fehlt)
            QSKIP("Qt's speech engine plugin for speech-dispatcher is not installed");
        if (zustand == Sprecher::Zustand::Fehler) {
            QVERIFY(!ausgabe->Fehlertext().isEmpty());
            qInfo("the engine reports: %s", qPrintable(ausgabe->Fehlertext()));
            return;
        }
        QCOMPARE(zustand, Sprecher::Zustand::Bereit);
        QVERIFY(ausgabe->Fehlertext().isEmpty());
        // espeak-ng speaks German, with voices.
        QLocale deutsch;
        for (const QLocale &sprache : ausgabe->Sprachen())
            if (sprache.language() == QLocale::German)
                deutsch = sprache;
        QCOMPARE(deutsch.language(), QLocale::German);
        QVERIFY(!ausgabe->Stimmen(deutsch).isEmpty());
        uhr.restart();
        ausgabe->Sprechen(u"Haus"_s, deutsch, {}, 0);
        QVERIFY2(uhr.elapsed() < 100, qPrintable(QString::number(uhr.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe->AktuellerZustand() == Sprecher::Zustand::Spricht ||
                                     ausgabe->AktuellerZustand() == Sprecher::Zustand::Fehler,
                                 20000);
        if (ausgabe->AktuellerZustand() == Sprecher::Zustand::Fehler)
            qInfo("the engine reports: %s", qPrintable(ausgabe->Fehlertext()));
        uhr.restart();
        ausgabe->Anhalten();
        ausgabe.reset();
        // Its end waits a little for the engine, never for good.
        QVERIFY2(uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
    }

    // An engine that is not there says so, and the program goes on.
    void ohneEngine()
    {
        Sprachausgabe ausgabe(u"keine-solche-engine"_s);
        ausgabe.Starten();
        QTRY_COMPARE_WITH_TIMEOUT(ausgabe.AktuellerZustand(), Sprecher::Zustand::Fehlt, 10000);
        QCOMPARE(ausgabe.Fehlertext(),
                 u"Keine Sprachausgabe installiert: Paket speech-dispatcher"_s);
        QVERIFY(ausgabe.Sprachen().isEmpty());
        ausgabe.Sprechen(u"Haus"_s, QLocale(QLocale::German), {}, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ausgabe.AktuellerZustand(), Sprecher::Zustand::Fehlt, 1000);
    }

private:
    QTemporaryDir m_ordner;
};

QTEST_GUILESS_MAIN(TestSprachausgabe)
#include "tst_sprachausgabe.moc"
