// Faults that must lose nothing: failed saves, unusable files, and a save killed at
// any moment.
#include "treiber.h"

#include "vocab/dateizugriff.h"
#include "vocab/eigenesformat.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "kindprozess.h"
#include "tabellentext.h"

#include <cstdlib>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

using namespace Qt::StringLiterals;

#if !defined(__SANITIZE_ADDRESS__)
// While set, every allocation of at least this many bytes fails, as in an address
// space with no room left for a large block. Replaces malloc for the whole process.
static std::size_t grosseBloeckeAb = 0;
extern "C" void *__libc_malloc(std::size_t);
extern "C" void *__libc_realloc(void *, std::size_t);
extern "C" void *__libc_calloc(std::size_t, std::size_t);
extern "C" void *malloc(std::size_t n)
{
    return grosseBloeckeAb && n >= grosseBloeckeAb ? nullptr : __libc_malloc(n);
}
extern "C" void *realloc(void *p, std::size_t n)
{
    return grosseBloeckeAb && n >= grosseBloeckeAb ? nullptr : __libc_realloc(p, n);
}
extern "C" void *calloc(std::size_t n, std::size_t g)
{
    return grosseBloeckeAb && n * g >= grosseBloeckeAb ? nullptr : __libc_calloc(n, g);
}
#endif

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
        QTest::addColumn<int>("anzahl");      // pairs loaded from gross.txt
        QTest::addColumn<QString>("name");    // saved to
        QTest::addColumn<int>("dateigrenze"); // save in a child with this file size limit
        QTest::addColumn<QString>("meldung");
        const auto voll = [](const char *datei) {
            return u"Dateifehler!\nDie Datei „%1“ passt nicht mehr auf den Datenträger, oder "
                   u"eine Größengrenze ist erreicht."_s.arg(QString::fromUtf8(datei));
        };
        QTest::newRow("Dateigrößengrenze") << 2000 << u"drei.txt"_s << 4096 << voll("drei.txt");
        // 12 KB over itself: less than the file device's buffer.
        QTest::newRow("kleine Datei, Dateigrößengrenze")
            << 699 << u"gross.txt"_s << 8192 << voll("gross.txt");
        QTest::newRow("kleine Datei, Grenze 0") << 3 << u"eins.txt"_s << 0 << voll("eins.txt");
        QTest::newRow("fehlender Ordner")
            << 2000 << u"fehlt/neu.txt"_s << -1
            << u"Dateifehler!\nDer Ordner „ORDNER/fehlt“ ist nicht vorhanden."_s;
        QTest::newRow("Ordner dieses Namens")
            << 2000 << u"ordner.txt"_s << -1
            << u"Dateifehler!\n„ordner.txt“ ist ein Ordner, keine Datei."_s;
        QTest::newRow("Platzhalter")
            << 2000 << u"?.txt"_s << -1 << u"Dateifehler!\n„?.txt“ ist kein Dateiname."_s;
        QTest::newRow("FIFO") << 3 << u"fifo.txt"_s << -1
                              << u"Dateifehler!\n„fifo.txt“ ist keine gewöhnliche Datei."_s;
    }
    void speichernScheitert()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, name);
        QFETCH(int, dateigrenze);
        QFETCH(QString, meldung);
        Treiber t;
        QVERIFY(QDir(t.ordner.path()).mkdir(u"ordner.txt"_s));
        QCOMPARE(::mkfifo(QFile::encodeName(t.ordner.filePath(u"fifo.txt"_s)).constData(), 0600),
                 0);
        t.datei(u"gross.txt"_s, paare(anzahl, "neu"));
        const QStringList dateienVorher = eintraege(t.ordner.path());
        // The saved table differs from every file, so that a save that got through
        // shows; a save over another file asks first: "Ja".
        t.schritte({u"laden=gross.txt"_s, u"Eingeben"_s, u"Text1=neu"_s, u"Text2=new"_s,
                    u"Übernehmen"_s, u"Speichern"_s, u"Name1="_s + name, u"Ja"_s});
        const int nachher = anzahl + 1;
        const auto gespeichert = [&t, nachher, &meldung] {
            if (t.lesen(u"Hinweise"_s) != meldung)
                qWarning("%s", qPrintable(t.lesen(u"Hinweise"_s)));
            return t.lesen(u"Hinweise"_s) == meldung && t.trainer.Tabelle().PaarAnzahl() == nachher;
        };

        if (dateigrenze >= 0) {
            const auto speichern = [&] {
                t.schritt(u"Name1_KeyPress=13"_s);
                return gespeichert();
            };
            QCOMPARE(imKindprozess([dateigrenze] { dateigroesseBegrenzen(rlim_t(dateigrenze)); },
                                   speichern),
                     0);
        } else {
            t.schritt(u"Name1_KeyPress=13"_s);
            QVERIFY(gespeichert());
            t.pruefen({u"Anzahl= "_s + QString::number(nachher)});
        }
        t.pruefen({u"Geändert="_s});
        QCOMPARE(eintraege(t.ordner.path()), dateienVorher);
        struct stat fifo;
        QVERIFY(::lstat(QFile::encodeName(t.ordner.filePath(u"fifo.txt"_s)).constData(), &fifo) ==
                    0 &&
                S_ISFIFO(fifo.st_mode));
    }

    void ladenScheitertOderLiestNachRegeln_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // written as kaputt.txt when art is "datei"
        // else what takes its place: "entfernt", "ordner", "fifo", "verweis:ZIEL", or
        // "leer:BYTES" (a sparse file of that size)
        QTest::addColumn<QString>("art");
        QTest::addColumn<QStringList>("erwartet");
        // The vocabulary stays, and the message says why.
        const auto behalten = [](const QString &grund) {
            return QStringList{u"Hinweise=Dateifehler!\n"_s + grund, u"PaarAnzahl=3"_s,
                               u"Anzahl= 3"_s, u"Zeile1=Haus|house"_s, u"Sprache1=Deutsch"_s};
        };
        const QString gross = u"Die Datei „kaputt.txt“ ist größer als 16 MiB und wird nicht "
                              u"geladen."_s;
        const QString sonder = u"„kaputt.txt“ ist keine gewöhnliche Datei."_s;
        QTest::newRow("verschwunden")
            << QByteArray() << u"entfernt"_s
            << behalten(u"Die Datei „kaputt.txt“ ist im Ordner „ORDNER“ nicht vorhanden."_s);
        QTest::newRow("Ordner") << QByteArray() << u"ordner"_s
                                << behalten(u"„kaputt.txt“ ist ein Ordner, keine Datei."_s);
        QTest::newRow("10001 Paare")
            << paare(10001, "x") << u"datei"_s
            << behalten(u"Die Datei „kaputt.txt“ enthält mehr als 10000 Wortpaare."_s);
        QTest::newRow("FIFO") << QByteArray() << u"fifo"_s << behalten(sonder);
        // A device node made in the folder, like /dev/zero: a load that got past the
        // type check reaches nothing of the machine's.
        QTest::newRow("Verweis auf ein Gerät wie /dev/zero")
            << QByteArray() << u"verweis:zero"_s << behalten(sonder);
        // A read error in the middle of a load.
        QTest::newRow("Lesefehler")
            << QByteArray() << u"verweis:/proc/self/mem"_s
            << behalten(u"Die Datei „kaputt.txt“ konnte nicht gelesen werden."_s);
        QTest::newRow("über der Größengrenze")
            << QByteArray() << u"leer:%1"_s.arg(GroessteDatei + 1) << behalten(gross);
        QTest::newRow("2,5 GB") << QByteArray() << u"leer:2500000000"_s << behalten(gross);
        QTest::newRow("50 MB ohne Zeilenende")
            << QByteArray(50 * 1024 * 1024, 'a') << u"datei"_s << behalten(gross);
        QTest::newRow("Bild") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)
                              << u"datei"_s
                              << behalten(u"Die Datei „kaputt.txt“ ist keine Vokabeldatei."_s);
        // One word of the whole file is longer than a box takes.
        QTest::newRow("an der Größengrenze ohne Zeilenende")
            << QByteArray(GroessteDatei, 'a') << u"datei"_s
            << behalten(u"Die Datei „kaputt.txt“ wird nicht geladen, Zeile 1: ein Wort ist länger "
                        u"als 100000 Zeichen."_s);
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
        // Between the choice and "OK" the file goes away, or something takes its place.
        const QString pfad = t.ordner.filePath(u"kaputt.txt"_s);
        if (art != u"datei"_s)
            t.schritt(u"entfernen=kaputt.txt"_s);
        if (art == u"ordner"_s)
            QVERIFY(QDir(t.ordner.path()).mkdir(u"kaputt.txt"_s));
        if (art == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        if (art == u"verweis:zero"_s) {
            if (geteuid() != 0)
                QSKIP("making a device node needs root");
            const QByteArray knoten = QFile::encodeName(t.ordner.filePath(u"zero"_s));
            if (::mknod(knoten.constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
                QSKIP("cannot make a device node here");
        }
        if (art.startsWith(u"verweis:"_s)) {
            const QString ziel = art.section(u':', 1);
            QVERIFY(QFile::link(ziel.startsWith(u'/') ? ziel : t.ordner.filePath(ziel), pfad));
        }
        if (art.startsWith(u"leer:"_s)) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(art.section(u':', 1).toLongLong()));
        }
        QElapsedTimer uhr;
        uhr.start();
        t.schritt(u"Datei"_s);
        qInfo("load took %lld ms", uhr.elapsed());
        t.pruefen(erwartet);
        // Whatever happened, the model is consistent.
        const int anzahl = t.trainer.Tabelle().PaarAnzahl();
        QVERIFY(anzahl >= 0 && anzahl <= 10000);
        QVERIFY(t.meldungen.hinweise.isEmpty() ||
                (t.meldungen.hinweise.size() == 1 &&
                 t.meldungen.hinweise.first().startsWith(u"Dateifehler!\n"_s)));
        if (t.meldungen.hinweise.isEmpty())
            QCOMPARE(t.lesen(u"Anzahl"_s), Zahlformat::AlsTextMitVorzeichenstelle(anzahl));
        else
            QCOMPARE(anzahl, 3);
    }

    // Memory that runs out in a load or a save says so, keeps the
    // vocabulary and the file, and never aborts.
    void speicherErschoepft_data()
    {
        QTest::addColumn<bool>("laden");      // load the file at the size limit, or save it
        QTest::addColumn<bool>("adressraum"); // a tight address space, or no large blocks
        QTest::newRow("Laden, Adressraum begrenzt") << true << true;
        QTest::newRow("Laden, keine großen Blöcke") << true << false;
        // Blocks freed by the load would serve a save in a tight address space.
        QTest::newRow("Speichern, keine großen Blöcke") << false << false;
    }
    void speicherErschoepft()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit allows");
#else
        QFETCH(bool, laden);
        QFETCH(bool, adressraum);
        Treiber t;
        // 10000 pairs of long words, just under the size limit.
        const int laenge = int(GroessteDatei / 20000) - 4;
        QByteArray gross = "Deutsch\r\nEnglisch\r\n";
        for (int r = 1; r <= 10000; ++r)
            gross += QByteArray(laenge, 'w') + "\r\n" + QByteArray(laenge, 't') + "\r\n";
        t.datei(u"gross.txt"_s, gross);
        t.schritte(
            {laden ? u"laden=drei.txt"_s : u"laden=gross.txt"_s, u"Laden"_s, u"File1=gross.txt"_s});
        if (!laden)
            t.schritte({u"Speichern"_s, u"Name1=drei.txt"_s, u"Ja"_s});
        const int anzahl = t.trainer.Tabelle().PaarAnzahl();
        gross.clear();
        gross.squeeze();

        // Room for 4 MB more than the program holds now: less than the file needs.
        const auto knapp = [adressraum] {
            alarm(60); // an abort can hang in the test's crash handler
            if (!adressraum) {
                grosseBloeckeAb = 1024 * 1024;
                return;
            }
            QFile statm(u"/proc/self/statm"_s);
            if (!statm.open(QIODevice::ReadOnly))
                _exit(2);
            const rlim_t jetzt =
                statm.readAll().split(' ').value(0).toULongLong() * rlim_t(sysconf(_SC_PAGESIZE));
            std::vector<void *> ballast;
            ballast.reserve(1 << 16);
            const rlimit grenze{jetzt + 64 * 1024 * 1024, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &grenze) != 0)
                _exit(2);
            // Fill what is left, heap freed by earlier loads included, and give back a
            // little: the address space is nearly full.
            while (ballast.size() < ballast.capacity())
                if (void *block = std::malloc(64 * 1024))
                    ballast.push_back(block);
                else
                    break;
            for (int i = 0; i < 64 && !ballast.empty(); ++i) {
                std::free(ballast.back());
                ballast.pop_back();
            }
        };
        const auto versuchen = [&] {
            t.schritt(laden ? u"Datei"_s : u"Name1_KeyPress=13"_s);
            const QString meldung =
                laden ? u"Dateifehler!\nDer Arbeitsspeicher reicht nicht, um die Datei "
                        u"„gross.txt“ zu laden."_s
                      : u"Dateifehler!\nDer Arbeitsspeicher reicht nicht, um die Datei "
                        u"„drei.txt“ zu schreiben."_s;
            return t.meldungen.hinweise == QStringList{meldung} &&
                   t.trainer.Tabelle().PaarAnzahl() == anzahl &&
                   t.trainer.Tabelle().Zelle(0, 0) == u"Deutsch"_s;
        };
        QCOMPARE(imKindprozess(knapp, versuchen), 0);
        t.pruefen({u"Geändert="_s});
        QCOMPARE(eintraege(t.ordner.path()),
                 (QStringList{u"drei.txt"_s, u"eins.txt"_s, u"gross.txt"_s, u"leer.txt"_s,
                              u"ohne_ende.txt"_s, u"utf8.txt"_s, u"zuviel.txt"_s, u"zwei.txt"_s}));
#endif
    }

    // The limit to the byte: a typed pair that makes the file exactly 16 MiB goes in, one
    // byte more is refused and leaves the vocabulary as it was.
    void uebernehmenAufsByte_data()
    {
        QTest::addColumn<int>("ueber"); // bytes over the limit, 0 at it
        QTest::newRow("genau an der Grenze") << 0;
        QTest::newRow("ein Byte darüber") << 1;
    }
    void uebernehmenAufsByte()
    {
        QFETCH(int, ueber);
        Treiber t;
        // The names and 83 pairs of the longest words: 16600338 bytes.
        QByteArray datei = "D\r\nE\r\n";
        for (int r = 1; r <= 83; ++r)
            datei +=
                QByteArray(GroessteZelle, 'w') + "\r\n" + QByteArray(GroessteZelle, 't') + "\r\n";
        QCOMPARE(datei.size(), 16600338);
        t.datei(u"gross.txt"_s, datei);
        // The new pair and its two line ends fill the rest, and `ueber` bytes more.
        const qsizetype rest = GroessteDatei - datei.size() - 4 + ueber;
        t.schritte({u"laden=gross.txt"_s, u"Eingeben"_s, u"Text1="_s + QString(GroessteZelle, u'k'),
                    u"Text2="_s + QString(rest - GroessteZelle, u'c'), u"Übernehmen"_s});
        if (ueber > 0) {
            t.pruefen({u"PaarAnzahl=83"_s, u"Ungespeichert=nein"_s,
                       u"Hinweise=Mit diesem Wortpaar würde die Vokabeldatei größer als 16 MiB. "
                       u"Das Wortpaar wurde nicht übernommen."_s});
            return;
        }
        t.pruefen({u"PaarAnzahl=84"_s, u"Hinweise="_s});
        t.schritte({u"Speichern"_s, u"Name1=gross.txt"_s, u"Datei"_s});
        t.pruefen({u"Hinweise="_s, u"Ungespeichert=nein"_s});
        QCOMPARE(QFileInfo(t.ordner.filePath(u"gross.txt"_s)).size(), GroessteDatei);
    }

    // "Übernehmen" refuses a pair after which the vocabulary's file would pass the size
    // limit, and keeps the vocabulary; a pair that fits still goes in.
    void uebernehmenBisZurDateigrenze()
    {
        Treiber t;
        // 9000 pairs of long words: the file is 1000 bytes short of the limit.
        const qint64 laenge = (GroessteDatei - 1000 - 19) / 9000 / 2 - 2;
        QByteArray gross = "Deutsch\r\nEnglisch\r\n";
        for (int r = 1; r <= 9000; ++r)
            gross += QByteArray(laenge, 'w') + "\r\n" + QByteArray(laenge, 't') + "\r\n";
        QVERIFY(gross.size() <= GroessteDatei - 1000);
        t.datei(u"gross.txt"_s, gross);
        t.schritte({u"laden=gross.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s,
                    u"Text2="_s + QString(2000, u'c'), u"Übernehmen"_s});
        t.pruefen({u"PaarAnzahl=9000"_s, u"Ungespeichert=nein"_s,
                   u"Hinweise=Mit diesem Wortpaar würde die Vokabeldatei größer als 16 MiB. Das "
                   u"Wortpaar wurde nicht übernommen."_s,
                   u"Text1=Katze"_s});
        t.schritte(
            {u"Text2=cat"_s, u"Übernehmen"_s, u"Speichern"_s, u"Name1=gross.txt"_s, u"Datei"_s});
        t.pruefen({u"PaarAnzahl=9001"_s, u"Zeile9001=Katze|cat"_s, u"Ungespeichert=nein"_s});
        QVERIFY(t.inhalt(u"gross.txt"_s).endsWith("Katze\r\ncat\r\n"));

        // An edit in the word list counts the pair it replaces, not one more.
        const qsizetype hinweise = t.meldungen.hinweise.size();
        QVERIFY(t.trainer.ZelleAendern(1, 1, QString(laenge, u'u')));
        QCOMPARE(t.meldungen.hinweise.size(), hinweise);
        QVERIFY(!t.trainer.ZelleAendern(1, 1, QString(laenge + 2000, u'u')));
        QCOMPARE(t.meldungen.hinweise.size(), hinweise + 1);
        QCOMPARE(t.trainer.Tabelle().Zelle(1, 1), QString(laenge, u'u'));
    }

    void unlesbareDatei()
    {
        Treiber t;
        t.schritte({u"laden=drei.txt"_s, u"Laden"_s, u"File1=eins.txt"_s});
        QVERIFY(QFile::setPermissions(t.ordner.filePath(u"eins.txt"_s), {}));
        const auto laden = [&t] {
            t.schritt(u"Datei"_s);
            return t.meldungen.hinweise ==
                       QStringList{u"Dateifehler!\nQuelvarn darf die Datei „eins.txt“ nicht "
                                   u"lesen."_s} &&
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
