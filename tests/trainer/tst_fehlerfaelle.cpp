// Faults that must lose nothing: failed saves, unusable files, and a save killed at
// any moment.
#include "treiber.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "kindprozess.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray paare(int anzahl, const char *vorsilbe)
{
    QByteArray b = "Deutsch\r\nEnglisch\r\n";
    for (int r = 1; r <= anzahl; ++r)
        b += vorsilbe + QByteArray::number(r) + "\r\nw" + QByteArray::number(r) + "\r\n";
    return b;
}

QStringList eintraege(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

class TestFehlerfaelle : public QObject
{
    Q_OBJECT

private slots:
    void speichernScheitert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dateigrenze"); // save in a child with a 4 KiB file size limit
        QTest::newRow("Dateigrößengrenze") << u"drei.txt"_s << true;
        QTest::newRow("fehlender Ordner") << u"fehlt/neu.txt"_s << false;
        QTest::newRow("Ordner dieses Namens") << u"ordner.txt"_s << false;
        QTest::newRow("Platzhalter") << u"?.txt"_s << false;
    }
    void speichernScheitert()
    {
        QFETCH(QString, name);
        QFETCH(bool, dateigrenze);
        Treiber t;
        QVERIFY(QDir(t.ordner.path()).mkdir(u"ordner.txt"_s));
        QByteArray gross = paare(2000, "neu");
        t.datei(u"gross.txt"_s, gross);
        const QByteArray vorher = t.inhalt(u"drei.txt"_s);
        const QStringList dateienVorher = eintraege(t.ordner.path());
        t.schritte({u"laden=gross.txt"_s, u"Speichern"_s, u"Name1="_s + name});

        if (dateigrenze) {
            const auto speichern = [&t] {
                t.schritt(u"Name1_KeyPress=13"_s);
                return t.meldungen.hinweise == QStringList{u"Dateifehler!"_s} &&
                       t.trainer.Tabelle().PaarAnzahl() == 2000;
            };
            QCOMPARE(imKindprozess([] { dateigroesseBegrenzen(4096); }, speichern), 0);
        } else {
            t.schritt(u"Name1_KeyPress=13"_s);
            t.pruefen({u"Hinweise=Dateifehler!"_s, u"PaarAnzahl=2000"_s, u"Anzahl= 2000"_s});
        }
        QCOMPARE(t.inhalt(u"drei.txt"_s), vorher);
        QCOMPARE(eintraege(t.ordner.path()), dateienVorher);
    }

    void ladenScheitertOderLiestNachRegeln_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // written as kaputt.txt; empty name: no file
        QTest::addColumn<QString>("art");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList behalten{u"Hinweise=Dateifehler!"_s, u"PaarAnzahl=3"_s, u"Anzahl= 3"_s,
                                   u"Zeile1=Haus|house"_s, u"Sprache1=Deutsch"_s};
        QTest::newRow("verschwunden") << QByteArray() << u"entfernt"_s << behalten;
        QTest::newRow("Ordner") << QByteArray() << u"ordner"_s << behalten;
        QTest::newRow("10001 Paare") << paare(10001, "x") << u"datei"_s << behalten;
        QByteArray ohneZeilenende(50 * 1024 * 1024, 'a');
        QTest::newRow("50 MB ohne Zeilenende")
            << ohneZeilenende << u"datei"_s
            << QStringList{u"Hinweise="_s, u"PaarAnzahl=0"_s, u"Anzahl= 0"_s, u"Sprache2="_s};
        QByteArray binaer(64 * 1024, '\0');
        QRandomGenerator zufall(4711);
        zufall.fillRange(reinterpret_cast<quint32 *>(binaer.data()), binaer.size() / 4);
        QTest::newRow("Zufallsbytes") << binaer << u"datei"_s << QStringList{};
    }
    void ladenScheitertOderLiestNachRegeln()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, art);
        QFETCH(QStringList, erwartet);
        Treiber t;
        t.datei(u"kaputt.txt"_s, art == u"datei"_s ? bytes : QByteArray("x"));
        t.schritte({u"laden=drei.txt"_s, u"Laden"_s, u"File1=kaputt.txt"_s});
        // Between the choice and "OK" the file goes away, or a folder takes its place.
        if (art != u"datei"_s)
            t.schritt(u"entfernen=kaputt.txt"_s);
        if (art == u"ordner"_s)
            QVERIFY(QDir(t.ordner.path()).mkdir(u"kaputt.txt"_s));
        QElapsedTimer uhr;
        uhr.start();
        t.schritt(u"Datei"_s);
        qInfo("load took %lld ms", uhr.elapsed());
        t.pruefen(erwartet);
        // Whatever happened, the model is consistent.
        const int anzahl = t.trainer.Tabelle().PaarAnzahl();
        QVERIFY(anzahl >= 0 && anzahl <= 10000);
        QVERIFY(t.meldungen.hinweise.isEmpty() ||
                t.meldungen.hinweise == QStringList{u"Dateifehler!"_s});
        if (t.meldungen.hinweise.isEmpty())
            QCOMPARE(t.lesen(u"Anzahl"_s), Zahlformat::AlsTextMitVorzeichenstelle(anzahl));
        else
            QCOMPARE(anzahl, 3);
    }

    void unlesbareDatei()
    {
        Treiber t;
        t.schritte({u"laden=drei.txt"_s, u"Laden"_s, u"File1=eins.txt"_s});
        QVERIFY(QFile::setPermissions(t.ordner.filePath(u"eins.txt"_s), {}));
        const auto laden = [&t] {
            t.schritt(u"Datei"_s);
            return t.meldungen.hinweise == QStringList{u"Dateifehler!"_s} &&
                   t.trainer.Tabelle().PaarAnzahl() == 3;
        };
        if (geteuid() != 0) {
            QVERIFY(laden());
            return;
        }
        // Root reads any file: try as an unprivileged user in a child.
        QVERIFY(QFile::setPermissions(t.ordner.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
        const auto ohneRechte = [] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
        };
        QCOMPARE(imKindprozess(ohneRechte, laden), 0);
    }

    // A save killed at any moment leaves the old file or the complete new one, and the
    // next save works.
    void abgebrochenesSpeichern()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"v.txt"_s);
        const QByteArray alt = paare(10000, "alt");
        VokabelTabelle neu;
        neu.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        for (int r = 1; r <= 10000; ++r)
            neu.PaarHinzufuegen(u"neu%1"_s.arg(r), u"w%1"_s.arg(r));
        const QByteArray neuBytes = Kodieren(neu, Kodierung::Windows1252);

        // How long one save takes, so that the kills spread over all of it.
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(DateiSchreiben(pfad, neu));
        const qint64 dauer = std::max<qint64>(uhr.nsecsElapsed() / 1000, 200);

        QRandomGenerator zufall(20261213);
        int alteGesehen = 0, neueGesehen = 0;
        for (int runde = 0; runde < 150; ++runde) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(alt), alt.size());
            f.close();

            const pid_t kind = fork();
            QVERIFY(kind >= 0);
            if (kind == 0)
                _exit(DateiSchreiben(pfad, neu) ? 0 : 1);
            usleep(static_cast<useconds_t>(zufall.bounded(dauer * 4)));
            kill(kind, SIGKILL);
            int status = 0;
            QCOMPARE(waitpid(kind, &status, 0), kind);

            QFile ergebnis(pfad);
            QVERIFY(ergebnis.open(QIODevice::ReadOnly));
            const QByteArray inhalt = ergebnis.readAll();
            QVERIFY2(inhalt == alt || inhalt == neuBytes, "a mix of old and new");
            inhalt == alt ? ++alteGesehen : ++neueGesehen;
        }
        qInfo("old file kept %d times, new file complete %d times", alteGesehen, neueGesehen);
        // Stray temporary files of killed saves do not show as vocabulary files and do
        // not stop the next save.
        QCOMPARE(QDir(ordner.path()).entryList({u"*.txt"_s}, QDir::Files), QStringList{u"v.txt"_s});
        QVERIFY(DateiSchreiben(pfad, neu));
        VokabelTabelle gelesen;
        QVERIFY(DateiLesen(pfad, gelesen));
        QCOMPARE(gelesen, neu);
    }
};

QTEST_GUILESS_MAIN(TestFehlerfaelle)
#include "tst_fehlerfaelle.moc"
