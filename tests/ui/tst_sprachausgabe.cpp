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

// The tests of the real engine need the speech server and a voice.
#define ECHTE_SPRACHAUSGABE()                                                                      \
    for (const QString &programm : {u"speech-dispatcher"_s, u"espeak-ng"_s})                       \
        if (QStandardPaths::findExecutable(programm).isEmpty())                                    \
    QSKIP(qPrintable(programm + u" is not installed"_s))

namespace {

const QString Dienst = QStringLiteral(QUELVARN_SPRACHDIENST);

} // namespace

class TestSprachausgabe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_ordner.isValid());
        // A speech server of the test's own, not the desktop's.
        for (const char *variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(variable, QFile::encodeName(m_ordner.path()));
    }
    void init() { WeckerStellen(90); }
    void cleanup()
    {
        WeckerAus();
        // Each test starts its own server.
        serverBeenden();
    }

    // The start and an utterance return at once; the engine comes up, or says why not,
    // and then takes the word or reports an error.
    void sprichtOderMeldetEinenFehler()
    {
        ECHTE_SPRACHAUSGABE();
        auto ausgabe = std::make_unique<Sprachausgabe>(QString(), Dienst);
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
        // Voices come for the languages asked for.
        QVERIFY(ausgabe->Stimmen(deutsch).isEmpty());
        ausgabe->StimmenAnfordern(deutsch);
        QTRY_VERIFY_WITH_TIMEOUT(!ausgabe->Stimmen(deutsch).isEmpty(), 10000);
        uhr.restart();
        ausgabe->Sprechen(u"Haus"_s, deutsch, {}, 0);
        QVERIFY2(uhr.elapsed() < 100, qPrintable(QString::number(uhr.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe->AktuellerZustand() == Sprecher::Zustand::Spricht ||
                                     ausgabe->AktuellerZustand() == Sprecher::Zustand::Fehler,
                                 20000);
        if (ausgabe->AktuellerZustand() == Sprecher::Zustand::Fehler)
            qInfo("the engine reports: %s", qPrintable(ausgabe->Fehlertext()));
        // A word does not take long: an engine that speaks on without end has no sound
        // to give, and says so.
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe->AktuellerZustand() != Sprecher::Zustand::Spricht, 10000);
        if (ausgabe->AktuellerZustand() == Sprecher::Zustand::Fehler)
            qInfo("the engine reports: %s", qPrintable(ausgabe->Fehlertext()));
        uhr.restart();
        ausgabe->Anhalten();
        ausgabe.reset();
        // Its end waits a little for the engine, never for good.
        QVERIFY2(uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
    }

    // A speech process that dies, hangs, talks nonsense or is not there is an error, said
    // with its cause, never a crash; the program's end waits half a second for it at most.
    void stoerungen_data()
    {
        QTest::addColumn<QString>("skript"); // the process, as a shell script; empty: none
        QTest::addColumn<QString>("fehlertext");
        QTest::newRow("stirbt") << u"exit 3"_s << u"Die Sprachausgabe ist abgebrochen."_s;
        QTest::newRow("hängt") << u"exec sleep 1000"_s << u"Die Sprachausgabe antwortet nicht."_s;
        QTest::newRow("Unsinn") << u"exec cat"_s << u"Die Sprachausgabe ist abgebrochen."_s;
        QTest::newRow("fehlt") << QString() << u"Die Sprachausgabe fehlt: „"_s;
    }
    void stoerungen()
    {
        QFETCH(QString, skript);
        QFETCH(QString, fehlertext);
        QTemporaryDir ordner;
        QString programm = ordner.filePath(u"keiner"_s);
        if (!skript.isEmpty()) {
            programm = ordner.filePath(u"dienst"_s);
            QFile f(programm);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + skript.toUtf8() + '\n');
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        auto ausgabe = std::make_unique<Sprachausgabe>(QString(), programm);
        ausgabe->GeduldSetzen(300);
        ausgabe->Starten();
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe->AktuellerZustand() == Sprecher::Zustand::Fehler, 5000);
        QVERIFY2(ausgabe->Fehlertext().startsWith(fehlertext), qPrintable(ausgabe->Fehlertext()));
        // Nothing more is asked of what is not there; nothing breaks.
        ausgabe->Sprechen(u"Haus"_s, QLocale(QLocale::German), {}, 0);
        ausgabe->Anhalten();
        QTest::qWait(100);
        QCOMPARE(ausgabe->AktuellerZustand(), Sprecher::Zustand::Fehler);
        QElapsedTimer uhr;
        uhr.start();
        ausgabe.reset();
        QVERIFY2(uhr.elapsed() < 600, qPrintable(QString::number(uhr.elapsed())));
    }

    // The real process ended as a crash would end it, and the speech server ended under
    // it: the program goes on, says so, and starts the process again once it had run a
    // while.
    void abgebrochen()
    {
        ECHTE_SPRACHAUSGABE();
        Sprachausgabe ausgabe(QString(), Dienst);
        ausgabe.GeduldSetzen(20000);
        ausgabe.BewaehrtSetzen(0);
        ausgabe.Starten();
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe.AktuellerZustand() != Sprecher::Zustand::Startet, 30000);
        if (ausgabe.AktuellerZustand() != Sprecher::Zustand::Bereit)
            QSKIP(qPrintable(u"the engine is not ready here: "_s + ausgabe.Fehlertext()));
        QLocale deutsch(QLocale::German, QLocale::Germany);
        QStringList gesagt;
        connect(&ausgabe, &Sprecher::zustandGeaendert, this,
                [&] { gesagt << ausgabe.Fehlertext(); });
        const qint64 prozess = ausgabe.Prozessnummer();
        ausgabe.Sprechen(u"Donaudampfschifffahrt"_s, deutsch, {}, 0);
        // The server first, mid-utterance: the engine may fall with it. Then the process
        // itself, where it still runs.
        serverBeenden();
        for (int i = 0; i < 3; ++i) {
            ausgabe.Sprechen(u"Haus"_s, deutsch, {}, 0);
            QTest::qWait(200);
        }
        if (ausgabe.Prozessnummer() == prozess)
            ::kill(pid_t(prozess), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(gesagt.contains(u"Die Sprachausgabe ist abgebrochen."_s), 5000);
        // Started again, a new process comes up, with a server of its own.
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe.Prozessnummer() > 0 && ausgabe.Prozessnummer() != prozess,
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(ausgabe.AktuellerZustand() != Sprecher::Zustand::Startet, 30000);
    }

    // Made, it starts nothing: no process until the first use asks for it; without
    // its process's program it is missing at once, and starting it changes nothing.
    void ruhtBisZumErstenGebrauch_data()
    {
        QTest::addColumn<bool>("dienstDa");
        QTest::newRow("installiert") << true;
        QTest::newRow("ohne Dienstprogramm") << false;
    }
    void ruhtBisZumErstenGebrauch()
    {
        QFETCH(bool, dienstDa);
        Sprachausgabe ausgabe(u"keine-solche-engine"_s,
                              dienstDa ? Dienst : m_ordner.filePath(u"fehlt"_s));
        QTest::qWait(50);
        QCOMPARE(ausgabe.Prozessnummer(), 0);
        QCOMPARE(ausgabe.AktuellerZustand(),
                 dienstDa ? Sprecher::Zustand::Ruht : Sprecher::Zustand::Fehlt);
        ausgabe.Bereitmachen();
        if (!dienstDa) {
            QCOMPARE(ausgabe.Prozessnummer(), 0);
            QCOMPARE(ausgabe.Fehlertext(), Sprecher::KeineSprachausgabe());
            return;
        }
        QVERIFY(ausgabe.Prozessnummer() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(ausgabe.AktuellerZustand(), Sprecher::Zustand::Fehlt, 10000);
    }

    // An engine that is not there says so, and the program goes on.
    void ohneEngine()
    {
        Sprachausgabe ausgabe(u"keine-solche-engine"_s, Dienst);
        ausgabe.Starten();
        QTRY_COMPARE_WITH_TIMEOUT(ausgabe.AktuellerZustand(), Sprecher::Zustand::Fehlt, 10000);
        QCOMPARE(ausgabe.Fehlertext(),
                 u"Keine Sprachausgabe installiert: Paket speech-dispatcher"_s);
        QVERIFY(ausgabe.Sprachen().isEmpty());
        ausgabe.Sprechen(u"Haus"_s, QLocale(QLocale::German), {}, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ausgabe.AktuellerZustand(), Sprecher::Zustand::Fehlt, 1000);
    }

private:
    // The server the engine started on demand; one that hangs takes no SIGTERM.
    void serverBeenden()
    {
        QFile pid(m_ordner.filePath(u"speech-dispatcher/pid/speech-dispatcher.pid"_s));
        if (pid.open(QIODevice::ReadOnly))
            if (const int nummer = pid.readAll().trimmed().toInt(); nummer > 0)
                ::kill(nummer, SIGKILL);
    }

    QTemporaryDir m_ordner;
};

QTEST_GUILESS_MAIN(TestSprachausgabe)
#include "tst_sprachausgabe.moc"
