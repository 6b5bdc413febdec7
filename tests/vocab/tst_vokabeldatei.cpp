/*
 * Tests reading and writing vocabulary files in the program's own line format and several other
 * formats. They cover encoding detection and choice, line-end rules, the 10000-pair limit, the
 * file and cell size limits, failure reports, and saves that leave the previous file untouched
 * when anything goes wrong. Helpers in the anonymous namespace build byte files and tables, and
 * they let two tests swap the sync and read calls through SyncAufruf and LeseAufruf, sharing
 * counters with those fakes through file-level globals. Tests that lower process limits or must
 * survive a hang run their work through imKindprozess and check the result it returns. Tests that
 * mount file systems or make device nodes skip themselves when not run as root.
 */
#include "vocab/dateizugriff.h"
#include "vocab/eigenesformat.h"
#include "vocab/vokabeldatei.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "erzeugtedatei.h"
#include "kindprozess.h"
#include "tabellentext.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <vector>

using namespace Qt::StringLiterals;

// Registers the project's enums with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry them in data tables.
Q_DECLARE_METATYPE(Kodierung)
Q_DECLARE_METATYPE(Ladefehler)
Q_DECLARE_METATYPE(Speicherfehler)
Q_DECLARE_METATYPE(Verlust)

namespace {

// Returns the marker "<fehlt>" when the file cannot be opened, so a comparison can tell a missing
// file from an empty one.
QByteArray lesenDatei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// True only if the file opens for writing and every byte is written; a short write counts as
// failure.
bool schreibeDatei(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Names, then pairs "w<r>"/"t<r>" for r = 1..paare, every line ended by CR LF.
QByteArray paarDatei(int paare, bool letztesZeilenende = true)
{
    // For paare = 2 the result is "Deutsch\r\nEnglisch\r\nw1\r\nt1\r\nw2\r\nt2\r\n", which is six
    // lines and three records.
    QByteArray b = "Deutsch\r\nEnglisch\r\n";
    for (int r = 1; r <= paare; ++r)
        b += "w" + QByteArray::number(r) + "\r\nt" + QByteArray::number(r) + "\r\n";
    // Chopping two bytes removes only the final CR LF, so the last word "t<paare>" ends the file
    // without a line end.
    if (!letztesZeilenende)
        b.chop(2);
    return b;
}

VokabelTabelle tabelleAusZellen(const QStringList &zellen)
{
    // zellen: rows 0.. as column 0, column 1, column 0, ...; the count is the last row.
    VokabelTabelle t;
    for (int i = 0; i < zellen.size(); ++i)
        t.SetzeZelle(i % 2, i / 2, zellen.at(i));
    // The count leaves out the names row: four cells give rows 0 and 1 and a count of 1, and two
    // cells give a count of 0.
    t.SetzePaarAnzahl(int(zellen.size() / 2) - 1);
    return t;
}

// Flattens the first `zeilen` rows in the same order tabelleAusZellen takes them, so the two can
// be compared directly.
QStringList zellenBis(const VokabelTabelle &t, int zeilen)
{
    QStringList z;
    for (int r = 0; r < zeilen; ++r)
        z << t.Zelle(0, r) << t.Zelle(1, r);
    return z;
}

QByteArray utf16(const QString &text, bool le)
{
    QStringEncoder enc(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    // Prepends the byte order mark that matches the chosen byte order, then the text encoded
    // without one.
    return (le ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff")) + QByteArray(enc.encode(text));
}

// A table whose Windows-1252 file has exactly `bytes` bytes (at least 10): 10000
// pairs when it is large enough, padded in the first name.
VokabelTabelle tabelleMitGroesse(qint64 bytes)
{
    VokabelTabelle t;
    t.SetzeZelle(1, 0, u"E"_s);
    // Worked example for bytes = 10: rest = 5, the first name becomes "DDDDD", and the file
    // "DDDDD\r\nE\r\n" has 5 + 2 + 1 + 2 = 10 bytes.
    qint64 rest = bytes - 5; // the second name and the four bytes of two line ends
    if (bytes > 1'000'000) {
        // Worked example for bytes = 2,000,005: rest = 2,000,000, laenge = 1,999,999 / 20000 - 2 =
        // 97, and the pairs take 10000 * 198 = 1,980,000 bytes.
        const int laenge = int((rest - 1) / 20000) - 2; // each pair: 2 cells + 4 bytes
        for (int r = 1; r <= 10000; ++r)
            t.PaarHinzufuegen(QString(laenge, u'w'), QString(laenge, u't'));
        rest -= qint64(10000) * (2 * laenge + 4);
    }
    // Whatever the pairs leave goes into the first name. In the 2,000,005 example that is 20,000
    // 'D's, and the total comes out at exactly 2,000,005.
    t.SetzeZelle(0, 0, QString(rest, u'D'));
    return t;
}

// The faked sync's results, one per call: an errno value, or 0 for a real sync.
QList<int> syncErgebnisse;
// Counts every call of the fake sync, so a test can check how often a save tried again.
int syncAufrufe = 0;

// Stands in for the sync function. Each call takes the next queued errno value; 0, or an empty
// queue, runs the real fdatasync. Any other value is reported as a failed call with errno set to
// it.
int syncAttrappe(int fd)
{
    ++syncAufrufe;
    const int fehler = syncErgebnisse.isEmpty() ? 0 : syncErgebnisse.takeFirst();
    if (fehler == 0)
        return ::fdatasync(fd);
    errno = fehler;
    return -1;
}

// A file that grows while it is read: after its bytes on disk the faked read gives 'a's
// until `wachsenBis` bytes have come in all.
qint64 wachsenBis = 0;
// Bytes handed out so far by wachsendLesen, both real and made up; a test reads it to see how far
// the load got.
qint64 geliefert = 0;

// Passes real reads through until the file's end. After that it fills the buffer with 'a's, no
// more than wachsenBis - geliefert of them, and returns 0 only once that total is reached.
ssize_t wachsendLesen(int fd, void *puffer, size_t anzahl)
{
    ssize_t n = ::read(fd, puffer, anzahl);
    if (n == 0) {
        n = ssize_t(std::min<qint64>(qint64(anzahl), wachsenBis - geliefert));
        std::memset(puffer, 'a', size_t(n));
    }
    if (n > 0)
        geliefert += n;
    return n;
}

// Uses lstat, so a symbolic link reports as a link and not as its target. A name that does not
// exist gives 0.
mode_t dateiart(const QString &pfad)
{
    struct stat info;
    return ::lstat(QFile::encodeName(pfad).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Lists hidden and system entries too, sorted by name, so a leftover temporary file, FIFO or
// socket shows up in a comparison.
QStringList eintraegeIn(const QString &ordner)
{
    return QDir(ordner).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Qt Test slots: for each slot with a matching _data slot, QTest runs the slot once per row that
// the _data slot adds, and QFETCH reads that row's columns.
class TestVokabelDatei : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the cells, the encoding asked for, the exact bytes expected, and the encoding
    // the writer reports it actually used.
    void schreiben_data()
    {
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Kodierung>("geschrieben");

        const auto w1252 = Kodierung::Windows1252;
        // An empty table still writes both empty names, each followed by CR LF.
        QTest::newRow("leer") << QStringList{QString(), QString()} << w1252
                              << QByteArray("\r\n\r\n") << w1252;
        QTest::newRow("ein paar") << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Haus"_s, u"house"_s}
                                  << w1252 << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n")
                                  << w1252;
        QTest::newRow("umlaute, eszett, euro")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Öl Maß"_s, u"oil 5 €"_s} << w1252
            << QByteArray("Deutsch\r\nEnglisch\r\n\xd6l Ma\xdf\r\noil 5 \x80\r\n") << w1252;
        // A character with no Windows-1252 byte makes the writer switch to UTF-8 with a BOM
        // instead of losing it.
        QTest::newRow("zeichen ausserhalb 1252 -> utf-8 mit bom")
            << QStringList{u"Deutsch"_s, u"Griechisch"_s, u"Alpha"_s, u"α"_s} << w1252
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nGriechisch\r\nAlpha\r\n\xce\xb1\r\n")
            << Kodierung::Utf8MitBom;
        // The cell's Windows-1252 bytes would form valid UTF-8, so a reader would take them as
        // UTF-8; the writer avoids that by using UTF-8 with a BOM.
        QTest::newRow("1252-text, der wie utf-8 aussieht")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"BÃ¤r"_s, u"bear"_s} << w1252
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nEnglisch\r\nB\xc3\x83\xc2\xa4r\r\nbear\r\n")
            << Kodierung::Utf8MitBom;
        // Characters that only the careful path writes, after a letter that starts a
        // UTF-8 sequence: that path, too, must notice that the bytes read as UTF-8.
        QTest::newRow("1252-text mit anfuehrungszeichen, der wie utf-8 aussieht")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Fuß“"_s, u"foot"_s} << w1252
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nEnglisch\r\nFu\xc3\x9f\xe2\x80\x9c\r\nfoot\r\n")
            << Kodierung::Utf8MitBom;
        QTest::newRow("1252-text mit gedankenstrich, der wie utf-8 aussieht")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Maß—Zahl"_s, u"measure"_s} << w1252
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nEnglisch\r\nMa\xc3\x9f\xe2\x80\x94Zahl\r\nmeasure\r\n")
            << Kodierung::Utf8MitBom;
        // In the code page these letters would begin the file with a UTF-8 BOM followed by valid
        // UTF-8, so the file is written as UTF-8 with a BOM.
        QTest::newRow("1252-text, der wie eine bom beginnt")
            << QStringList{u"ï»¿x"_s, u"y"_s} << w1252
            << QByteArray("\xef\xbb\xbf\xc3\xaf\xc2\xbb\xc2\xbfx\r\ny\r\n")
            << Kodierung::Utf8MitBom;
        // Here the byte after the BOM-like start is 0xE4 followed by CR, which is not valid UTF-8.
        // The file would read back as Windows-1252, so the code page is kept.
        QTest::newRow("1252-text, der wie eine bom und ein umlaut beginnt")
            << QStringList{u"ï»¿ä"_s, u"y"_s} << w1252 << QByteArray("\xef\xbb\xbf\xe4\r\ny\r\n")
            << w1252;
        // These bytes would look like a UTF-16 mark on a file of even length, so the writer leaves
        // the code page.
        QTest::newRow("1252-text, der wie eine utf-16-marke beginnt")
            << QStringList{u"ÿþx"_s, u"y"_s} << w1252
            << QByteArray("\xef\xbb\xbf\xc3\xbf\xc3\xbex\r\ny\r\n") << Kodierung::Utf8MitBom;
        // The same mark on a file of 7 bytes, an odd length, cannot be UTF-16, so the code page is
        // kept.
        QTest::newRow("1252-text mit utf-16-marke und ungerader laenge")
            << QStringList{u"þÿ"_s, u"y"_s} << w1252 << QByteArray("\xfe\xff\r\ny\r\n") << w1252;
        QTest::newRow("utf-16 le wie verlangt")
            << QStringList{u"Deutsch"_s, u"Griechisch"_s, u"Alpha"_s, u"α"_s}
            << Kodierung::Utf16LeMitBom << utf16(u"Deutsch\r\nGriechisch\r\nAlpha\r\nα\r\n"_s, true)
            << Kodierung::Utf16LeMitBom;
        // A leading U+FEFF in the first cell is written as a character after the real mark, and a
        // character outside the BMP goes out as a surrogate pair.
        QTest::newRow("utf-16 be wie verlangt, mit U+FEFF vorn")
            << QStringList{u"\uFEFFBär"_s, u"𝄞"_s} << Kodierung::Utf16BeMitBom
            << utf16(u"\uFEFFBär\r\n𝄞\r\n"_s, false) << Kodierung::Utf16BeMitBom;
        // Plain UTF-8 was asked for, but a cell starting with U+FEFF is written with a BOM in
        // front, because UTF-8 decoding drops one leading mark and the character would otherwise
        // be lost.
        QTest::newRow("utf-8-text, der mit U+FEFF beginnt")
            << QStringList{u"\uFEFFx"_s, u"y"_s} << Kodierung::Utf8
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\r\ny\r\n") << Kodierung::Utf8MitBom;
        QTest::newRow("utf-8 wie verlangt")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Bär"_s, u"bear"_s} << Kodierung::Utf8
            << QByteArray("Deutsch\r\nEnglisch\r\nB\xc3\xa4r\r\nbear\r\n") << Kodierung::Utf8;
        QTest::newRow("utf-8 mit bom wie verlangt")
            << QStringList{u"Deutsch"_s, u"Englisch"_s} << Kodierung::Utf8MitBom
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nEnglisch\r\n")
            << Kodierung::Utf8MitBom;
    }
    // Checks the encoder in memory, then the same bytes through a file, then a read back of every
    // row within the count.
    void schreiben()
    {
        QFETCH(QStringList, zellen);
        QFETCH(Kodierung, kodierung);
        QFETCH(QByteArray, bytes);
        QFETCH(Kodierung, geschrieben);

        const VokabelTabelle t = tabelleAusZellen(zellen);
        Kodierung tatsaechlich = Kodierung::Utf8;
        QCOMPARE(Kodieren(t, kodierung, &tatsaechlich), bytes);
        QCOMPARE(tatsaechlich, geschrieben);

        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(DateiSchreiben(pfad, t, kodierung));
        QCOMPARE(lesenDatei(pfad), bytes);
        VokabelTabelle zurueck;
        QVERIFY(DateiLesen(pfad, zurueck));
        // Compares one row at a time, names row included, so a failure points at the first row
        // that differs.
        for (int zeile = 0; zeile <= t.PaarAnzahl(); ++zeile)
            QCOMPARE(zellenBis(zurueck, zeile + 1).mid(2 * zeile),
                     zellenBis(t, zeile + 1).mid(2 * zeile));
    }

    // Only rows within the pair count are vocabulary: cells past it are neither written nor able
    // to force a change of encoding.
    void schreibenNurBisZurAnzahl()
    {
        VokabelTabelle t = tabelleAusZellen({u"D"_s, u"E"_s, u"a"_s, u"b"_s});
        t.SetzeZelle(0, 2, u"übrig"_s); // past the count: not part of the vocabulary
        t.SetzeZelle(1, 2, u"α"_s);     // and so no reason to leave the code page
        QCOMPARE(Kodieren(t, Kodierung::Windows1252), QByteArray("D\r\nE\r\na\r\nb\r\n"));
    }

    // Each row gives the file bytes, the pair count expected, the expected cells, and the encoding
    // the reader should report.
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QStringList>("zellen"); // rows 0.. as column 0, column 1, ...
        QTest::addColumn<Kodierung>("kodierung");

        const auto w1252 = Kodierung::Windows1252;
        const QStringList einPaar{u"Deutsch"_s, u"Englisch"_s, u"Haus"_s, u"house"_s};
        QTest::newRow("cr lf") << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n") << 1
                               << einPaar << w1252;
        // A CR alone ends a line just like CR LF.
        QTest::newRow("nur cr") << QByteArray("Deutsch\rEnglisch\rHaus\rhouse\r") << 1 << einPaar
                                << w1252;
        // An LF alone is no line end and is dropped, so all four words join into the first name
        // and the count is 0.
        QTest::newRow("nur lf") << QByteArray("Deutsch\nEnglisch\nHaus\nhouse\n") << 0
                                << QStringList{u"DeutschEnglischHaushouse"_s, QString()} << w1252;
        QTest::newRow("ohne letztes cr lf")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse") << 1 << einPaar << w1252;
        // A lone word after the last pair lands in column 0 of the next row but does not raise the
        // count.
        QTest::newRow("ungerade zeilenzahl")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\n") << 1
            << (einPaar + QStringList{u"Baum"_s, QString()}) << w1252;
        // An empty line is an empty cell, so every later word moves one place along: "house"
        // becomes the next row's first cell.
        QTest::newRow("leere zeile in der mitte")
            << QByteArray("D\r\nE\r\nHaus\r\n\r\nhouse\r\nBaum\r\ntree\r\n") << 2
            << QStringList{u"D"_s,     u"E"_s,    u"Haus"_s, QString(),
                           u"house"_s, u"Baum"_s, u"tree"_s, QString()}
            << w1252;
        QTest::newRow("leere namen")
            << QByteArray("\r\n\r\nHaus\r\nhouse\r\n") << 1
            << QStringList{QString(), QString(), u"Haus"_s, u"house"_s} << w1252;
        QTest::newRow("letztes paar halb leer")
            << QByteArray("D\r\nE\r\nHaus\r\nhouse\r\nBaum\r\n\r\n") << 1
            << QStringList{u"D"_s, u"E"_s, u"Haus"_s, u"house"_s, u"Baum"_s, QString()} << w1252;
        QTest::newRow("leere zeile vor dem letzten vollen paar")
            << QByteArray("D\r\nE\r\n\r\nhouse\r\nBaum\r\ntree\r\n") << 2
            << QStringList{u"D"_s, u"E"_s, QString(), u"house"_s, u"Baum"_s, u"tree"_s} << w1252;
        // No bytes at all give a count of 0, while two empty lines, the bytes an empty table is
        // saved as, read back with a count of 1.
        QTest::newRow("leere datei")
            << QByteArray() << 0 << QStringList{QString(), QString()} << w1252;
        QTest::newRow("nur zwei leere zeilen")
            << QByteArray("\r\n\r\n") << 1 << QStringList{QString(), QString()} << w1252;
        // LFs inside a line vanish, so "Ha\nus" reads as "Haus" and "ho\n\nuse" as "house".
        QTest::newRow("lf mitten im wort")
            << QByteArray("D\r\nE\r\nHa\nus\r\nho\n\nuse\r\n") << 1
            << QStringList{u"D"_s, u"E"_s, u"Haus"_s, u"house"_s} << w1252;
        QTest::newRow("windows-1252")
            << QByteArray("Deutsch\r\nEnglisch\r\nB\xe4r\r\nbear\r\n") << 1
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Bär"_s, u"bear"_s} << w1252;
        QTest::newRow("utf-8") << QByteArray("Deutsch\r\nEnglisch\r\nB\xc3\xa4r\r\nbear\r\n") << 1
                               << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Bär"_s, u"bear"_s}
                               << Kodierung::Utf8;
        QTest::newRow("utf-8 mit bom") << QByteArray("\xef\xbb\xbf"
                                                     "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n")
                                       << 1 << einPaar << Kodierung::Utf8MitBom;
        // A BOM followed by invalid UTF-8 makes the whole file Windows-1252, and the BOM's three
        // bytes become the first name's first characters.
        QTest::newRow("bom ueber 1252-text ist 1252")
            << QByteArray("\xef\xbb\xbf"
                          "B\xe4r\r\nbear\r\n")
            << 0 << QStringList{u"ï»¿Bär"_s, u"bear"_s} << w1252;
        QTest::newRow("utf-16 le") << utf16(u"Deutsch\r\nGriechisch\r\nAlpha\r\nα\r\n"_s, true) << 1
                                   << QStringList{u"Deutsch"_s, u"Griechisch"_s, u"Alpha"_s, u"α"_s}
                                   << Kodierung::Utf16LeMitBom;
        // The same line rules hold in UTF-16: "D\rE\nx\r\n" gives "D" and "Ex".
        QTest::newRow("utf-16 be, nur lf und cr")
            << utf16(u"D\rE\nx\r\nHaus\rhouse\r"_s, false) << 1
            << QStringList{u"D"_s, u"Ex"_s, u"Haus"_s, u"house"_s} << Kodierung::Utf16BeMitBom;
        // An odd length rules out UTF-16, so the mark's two bytes are read as code-page
        // characters.
        QTest::newRow("utf-16-marke mit ungerader laenge ist 1252")
            << QByteArray("\xff\xfe"
                          "a\r\nbc\r\n")
            << 0 << QStringList{u"ÿþa"_s, u"bc"_s} << w1252;
        // A lead byte followed by CR is invalid UTF-8, so the reader falls back to the code page
        // for the whole file.
        QTest::newRow("ungueltiges utf-8 ist 1252")
            << QByteArray("D\r\nE\r\n\xc3\r\n\xa4\xc3\r\n") << 1
            << QStringList{u"D"_s, u"E"_s, u"Ã"_s, u"¤Ã"_s} << w1252;
    }
    void lesen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, anzahl);
        QFETCH(QStringList, zellen);
        QFETCH(Kodierung, kodierung);

        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(schreibeDatei(pfad, bytes));
        VokabelTabelle t;
        // Names set beforehand must be replaced by the file's, showing that the load starts from
        // an empty table.
        t.SprachenSetzen(u"alt"_s, u"old"_s);
        Kodierung gelesen = Kodierung::Utf8;
        QVERIFY(DateiLesen(pfad, t, {}, &gelesen));
        QCOMPARE(t.PaarAnzahl(), anzahl);
        QCOMPARE(zellenBis(t, int(zellen.size() / 2)), zellen);
        QCOMPARE(gelesen, kodierung);
    }

    void rueckrufNachJedemDatensatz_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("aufrufe");
        // The callback gets a running count after each complete record of two lines. Here that is
        // the names, then pair 1 and pair 2: calls 1, 2 and 3.
        QTest::newRow("zwei paare") << paarDatei(2) << QList<int>{1, 2, 3};
        // A record whose last line has no CR LF gives no call.
        QTest::newRow("ohne letztes cr lf") << paarDatei(2, false) << QList<int>{1, 2};
        QTest::newRow("leer") << QByteArray() << QList<int>{};
        // LFs alone end no line, so this file completes no record and gives no call.
        QTest::newRow("nur lf") << QByteArray("a\nb\n") << QList<int>{};
    }
    void rueckrufNachJedemDatensatz()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, aufrufe);
        VokabelTabelle t;
        QList<int> gesehen;
        QVERIFY(BytesLesen(bytes, t, [&](int n) { gesehen << n; }));
        QCOMPARE(gesehen, aufrufe);
    }

    void grenzeVon10000Paaren_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("zeile10000"); // column 1 of the last row
        QTest::newRow("10000 mit letztem cr lf")
            << paarDatei(10000) << true << 10000 << u"t10000"_s;
        QTest::newRow("10000 ohne letztes cr lf")
            << paarDatei(10000, false) << true << 10000 << u"t10000"_s;
        QTest::newRow("9999") << paarDatei(9999) << true << 9999 << QString();
        // One pair too many makes the load fail, yet the table keeps the first 10000 pairs, the
        // last one included.
        QTest::newRow("10001") << paarDatei(10001) << false << 10000 << u"t10000"_s;
        // Even an empty record after the 10000th pair counts as one too many.
        QTest::newRow("10000 und ein leerer datensatz") << paarDatei(10000) + "\r\n\r\n"
                                                        << false << 10000 << u"t10000"_s;
        // 20002 CR LFs are 10001 empty records, and these load as 10000 pairs.
        QTest::newRow("10001 leere datensaetze")
            << QByteArray("\r\n").repeated(20002) << true << 10000 << QString();
    }
    void grenzeVon10000Paaren()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, erfolg);
        QFETCH(int, anzahl);
        QFETCH(QString, zeile10000);
        VokabelTabelle t;
        QCOMPARE(BytesLesen(bytes, t), erfolg);
        QCOMPARE(t.PaarAnzahl(), anzahl);
        QCOMPARE(t.Zelle(1, 10000), zeile10000);
    }

    void geschriebenesWirdGelesen_data()
    {
        QTest::addColumn<int>("paare");
        QTest::addColumn<QString>("besonders");
        QTest::newRow("leer") << 0 << QString();
        QTest::newRow("drei") << 3 << u"Straße"_s;
        // "€" has a byte in Windows-1252, so a full table stays in the code page; the omega row
        // forces UTF-8, and both must survive a write and read unchanged.
        QTest::newRow("voll") << 10000 << u"€uro"_s;
        QTest::newRow("voll, utf-8") << 10000 << u"ωmega"_s;
    }
    void geschriebenesWirdGelesen()
    {
        QFETCH(int, paare);
        QFETCH(QString, besonders);
        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        for (int r = 1; r <= paare; ++r)
            t.PaarHinzufuegen(QString(besonders + QString::number(r)), u"w%1"_s.arg(r));

        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(DateiSchreiben(pfad, t));
        VokabelTabelle gelesen;
        QVERIFY(DateiLesen(pfad, gelesen));
        QCOMPARE(gelesen, t);
    }

    void jedesByteUeberlebt_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QByteArray alle;
        // A NUL byte makes the file binary, which never loads.
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                alle += char(b);
        QTest::newRow("alle bytes ausser nul, cr und lf") << alle;
        QTest::newRow("undefinierte 1252-bytes") << QByteArray("\x81\x8d\x8f\x90\x9d");
        QTest::newRow("steuerzeichen") << QByteArray("a\x01"
                                                     "b\x1a\x7f");
        QTest::newRow("utf-8 ohne bom") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                      "e \xe2\x82\xac");
        QTest::newRow("bom ueber 1252") << QByteArray("\xef\xbb\xbf"
                                                      "B\xe4r");
        QTest::newRow("utf-16-marke bei ungerader laenge") << QByteArray("\xff\xfe"
                                                                         "a");
    }
    // Each byte sequence is the first name of an otherwise plain file. Loading it and saving in
    // the encoding the load reported must give back the identical bytes.
    void jedesByteUeberlebt()
    {
        QFETCH(QByteArray, zeile);
        const QByteArray datei = zeile + "\r\nx\r\nHaus\r\nhouse\r\n";
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(schreibeDatei(pfad, datei));
        VokabelTabelle t;
        Kodierung kodierung;
        QVERIFY(DateiLesen(pfad, t, {}, &kodierung));
        QCOMPARE(t.PaarAnzahl(), 1);
        const QString neu = dir.filePath(u"neu.txt"_s);
        QVERIFY(DateiSchreiben(neu, t, kodierung));
        QCOMPARE(lesenDatei(neu), datei);
    }

    // Text in the code page is mostly Latin-1, read and written by a fast path that must
    // give way to the careful one wherever a character or byte needs it, at any
    // position, in any cell.
    void codepageSchnellUndLangsam_data()
    {
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<bool>("achtBit");
        QTest::newRow("ASCII") << u"abc"_s << true;
        QTest::newRow("Latin-1") << u"Größe ½ ÿ"_s << true;
        QTest::newRow("Euro hinten") << u"Preis 5 €"_s << true;
        QTest::newRow("Euro vorn") << u"€ und ö"_s << true;
        QTest::newRow("undefiniertes Byte") << u"a\u0081b"_s << true;
        // The euro-like quote sits after 5000 ASCII letters, beyond the first 4096 characters.
        QTest::newRow("nach 4096 Zeichen") << QString(5000, u'a') + u"‚"_s << true;
        QTest::newRow("nicht darstellbar") << u"abcĀ"_s << false;
        // U+0080 has no byte in the code page, since 0x80 holds the euro sign, so the writer must
        // leave it.
        QTest::newRow("C1 ohne Byte") << u"ab\u0080"_s << false;
    }
    // The cell is used twice, as the second name and as the first word, so a character that needs
    // the careful path is tested in two cells.
    void codepageSchnellUndLangsam()
    {
        QFETCH(QString, zelle);
        QFETCH(bool, achtBit);
        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, zelle);
        t.PaarHinzufuegen(zelle, u"x"_s);
        Kodierung geschrieben;
        const QByteArray bytes = Kodieren(t, Kodierung::Windows1252, &geschrieben);
        // Windows-1252 is asked for; the writer reports whether it could keep it or had to switch
        // to UTF-8 with a BOM.
        QCOMPARE(geschrieben, achtBit ? Kodierung::Windows1252 : Kodierung::Utf8MitBom);
        if (achtBit) {
            QStringEncoder qt("windows-1252");
            const QByteArray erwartet = "Deutsch\r\n" + QByteArray(qt.encode(zelle)) + "\r\n" +
                                        QByteArray(qt.encode(zelle)) + "\r\nx\r\n";
            // Qt's codec has no byte for the five undefined ones, which ours keeps.
            if (!zelle.contains(QChar(0x81)))
                QCOMPARE(bytes, erwartet);
            QCOMPARE(Dekodieren(bytes, Kodierung::Windows1252),
                     u"Deutsch\r\n"_s + zelle + u"\r\n"_s + zelle + u"\r\nx\r\n"_s);
        }
        VokabelTabelle zurueck;
        // Whatever encoding was chosen, reading the bytes must give back the same table.
        QVERIFY(BytesLesen(bytes, zurueck));
        QCOMPARE(zurueck, t);
    }

    // The code page agrees with Qt's own windows-1252 codec on every byte and every
    // character of the Basic Multilingual Plane.
    void codepageWieQt()
    {
        // Every single byte is checked against Qt's windows-1252 decoder; a fresh decoder each
        // time keeps no state from the byte before.
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            QStringDecoder qt("windows-1252");
            QCOMPARE(Dekodieren(byte, Kodierung::Windows1252), qt.decode(byte));
        }
        VokabelTabelle t;
        t.SetzeZelle(1, 0, u"x"_s);
        // char16_t wraps from 0xFFFF to 0, which ends the loop after every BMP code unit except 0.
        for (char16_t u = 1; u != 0; ++u) {
            if (QChar::isSurrogate(u))
                continue;
            const QString zeichen(QChar{u});
            t.SetzeZelle(0, 0, zeichen);
            // A fresh encoder for each character, so hasError describes only this one.
            QStringEncoder qt("windows-1252");
            const QByteArray erwartet = qt.encode(zeichen);
            Kodierung geschrieben;
            const QByteArray bytes = Kodieren(t, Kodierung::Windows1252, &geschrieben);
            if (qt.hasError()) {
                QCOMPARE(geschrieben, Kodierung::Utf8MitBom);
            } else {
                QCOMPARE(geschrieben, Kodierung::Windows1252);
                QCOMPARE(bytes, erwartet + "\r\nx\r\n");
            }
        }
    }

    void ungueltigeNamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("leer") << QString();
        QTest::newRow("stern") << u"*.txt"_s;
        QTest::newRow("fragezeichen") << u"v?.txt"_s;
        QTest::newRow("ordner") << u"ordner.txt"_s;
        QTest::newRow("fehlende datei") << u"fehlt.txt"_s;
    }
    // The names are relative, so the current folder is moved into the temporary folder, where
    // "ordner.txt" is a folder.
    void ungueltigeNamen()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"ordner.txt"_s));
        const QString altesVerzeichnis = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        t.PaarHinzufuegen(u"Haus"_s, u"house"_s);
        VokabelTabelle gelesen = t;
        // Reading starts from a copy that holds a pair, so the emptying of the table shows.
        const bool lesen = DateiLesen(name, gelesen);
        // Reading empties the table before it looks at the name.
        const bool geleert = gelesen == VokabelTabelle();
        // Saving "fehlt.txt" would simply create it, so that case is only read.
        const bool schreiben = name == u"fehlt.txt"_s ? false : DateiSchreiben(name, t);
        const QStringList eintraege =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The old folder is restored before any check, because a failing QVERIFY returns from the
        // slot at once.
        QDir::setCurrent(altesVerzeichnis);

        QVERIFY(!lesen);
        QVERIFY(geleert);
        QVERIFY(!schreiben);
        // No save may leave a file or a temporary file behind: only the folder made above is
        // there.
        QCOMPARE(eintraege, QStringList{u"ordner.txt"_s});
    }

    void schreibenInFehlendenOrdner()
    {
        QTemporaryDir dir;
        VokabelTabelle t;
        // A save into a folder that does not exist fails, and it must not create that folder
        // either.
        QVERIFY(!DateiSchreiben(dir.filePath(u"fehlt/v.txt"_s), t));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"fehlt"_s)));
    }

    // A save that does not put every byte on disk fails and leaves the previous file
    // as it was, also when the whole file fits into the file device's buffer.
    void fehlgeschlagenesSpeichernLaesstAlteDatei_data()
    {
        QTest::addColumn<int>("grenze");
        QTest::addColumn<int>("groesse");
        QTest::addColumn<bool>("alteDatei");
        // A row for each file size limit, file size, and whether an old file exists. With these
        // values only sizes 10 and 3000 under the 4096-byte limit fit; every other row must fail.
        for (const int grenze : {0, 1, 4096})
            for (const int groesse : {10, 3000, 12000, 100000})
                for (const bool alt : {true, false})
                    QTest::addRow("grenze %d, %d bytes%s", grenze, groesse,
                                  alt ? ", ueber alte datei" : "")
                        << grenze << groesse << alt;
    }
    void fehlgeschlagenesSpeichernLaesstAlteDatei()
    {
        QFETCH(int, grenze);
        QFETCH(int, groesse);
        QFETCH(bool, alteDatei);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        const QByteArray alt = paarDatei(50);
        if (alteDatei)
            QVERIFY(schreibeDatei(pfad, alt));
        const VokabelTabelle neu = tabelleMitGroesse(groesse);
        // tabelleMitGroesse must give exactly the size the row asks for, or the limit comparison
        // below means nothing.
        QCOMPARE(Kodieren(neu, Kodierung::Windows1252).size(), groesse);

        // Permissions stop nothing for root: a file size limit does.
        const int ergebnis = imKindprozess([grenze] { dateigroesseBegrenzen(rlim_t(grenze)); },
                                           [&] { return DateiSchreiben(pfad, neu); });
        // Example: groesse 3000 and grenze 4096 fit, so the child is expected to report 0 and the
        // file holds the new bytes; groesse 12000 does not, so the child reports 1.
        const bool passt = groesse <= grenze;
        QCOMPARE(ergebnis, passt ? 0 : 1);
        if (passt)
            QCOMPARE(lesenDatei(pfad), Kodieren(neu, Kodierung::Windows1252));
        else
            QCOMPARE(lesenDatei(pfad), alteDatei ? alt : QByteArray("<fehlt>"));
        // A failed save leaves only the old file, or nothing when there was none, and never a
        // temporary file.
        QCOMPARE(eintraegeIn(dir.path()),
                 passt || alteDatei ? QStringList{u"v.txt"_s} : QStringList());
    }

    // A full disk: a small file system that the test mounts and fills itself.
    void volleDatentraeger_data()
    {
        QTest::addColumn<int>("freiKiB");
        QTest::addColumn<bool>("erfolg");
        QTest::newRow("0 KiB frei") << 0 << false;
        QTest::newRow("8 KiB frei") << 8 << false;
        QTest::newRow("genug frei") << 64 << true;
    }
    void volleDatentraeger()
    {
        QFETCH(int, freiKiB);
        QFETCH(bool, erfolg);
        // Mounting needs root; otherwise the row is skipped.
        if (geteuid() != 0)
            QSKIP("mounting a file system needs root");
        QTemporaryDir dir;
        const QByteArray punkt = QFile::encodeName(dir.path());
        // A 256 KiB tmpfs over the temporary folder gives a disk that the test can fill
        // completely.
        if (::mount("tmpfs", punkt.constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP(
                qPrintable(u"cannot mount a tmpfs: "_s + QString::fromLocal8Bit(strerror(errno))));
        // Detaches the mount on every way out of the slot, failed checks included, so that
        // QTemporaryDir can remove the folder.
        struct Aushaengen
        {
            QByteArray punkt;
            ~Aushaengen() { ::umount2(punkt.constData(), MNT_DETACH); }
        } aushaengen{punkt};

        // A vocabulary of 699 pairs (12 KB), saved over itself with one pair changed.
        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        for (int r = 1; r <= 699; ++r)
            t.PaarHinzufuegen(u"Wort%1"_s.arg(r, 4, 10, QChar(u'0')), u"word%1"_s.arg(r));
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(DateiSchreiben(pfad, t));
        const QByteArray alt = lesenDatei(pfad);
        // The file is over 12000 bytes, more than the 8 KiB left free in the second row, so that
        // save cannot fit.
        QVERIFY(alt.size() > 12000);
        t.SetzeZelle(1, 1, u"WORD1"_s);

        // Fill the rest, then free what the row asks for.
        QFile fueller(dir.filePath(u"fueller"_s));
        // Unbuffered, so each write reaches the file system at once and the loop stops at the
        // first short write.
        QVERIFY(fueller.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (fueller.write(block) == block.size()) {
        }
        // Shrinking the filler frees the row's KiB. For 0 the disk stays full; for 64 the 12 KB
        // file fits.
        QVERIFY(fueller.resize(qMax<qint64>(0, fueller.size() - qint64(freiKiB) * 1024)));
        fueller.close();

        const Speicherbericht bericht = DateiSpeichern(pfad, t);
        QCOMPARE(bericht.fehler,
                 erfolg ? Speicherfehler::Keiner : Speicherfehler::DatentraegerVoll);
        QCOMPARE(lesenDatei(pfad), erfolg ? Kodieren(t, Kodierung::Windows1252) : alt);
        // After the save, failed or not, only the filler and the vocabulary file are there.
        QCOMPARE(eintraegeIn(dir.path()), (QStringList{u"fueller"_s, u"v.txt"_s}));
    }

    // The sync before the rename: a file system that cannot sync says so with EINVAL,
    // which is no failure; an interrupted sync is tried again; any other error fails
    // the save and leaves the old file.
    void syncScheitert_data()
    {
        QTest::addColumn<QList<int>>("ergebnisse");
        QTest::addColumn<Speicherfehler>("ursache");
        const auto ok = Speicherfehler::Keiner;
        QTest::newRow("gelungen") << QList<int>{0} << ok;
        QTest::newRow("dateisystem ohne sync (EINVAL)") << QList<int>{EINVAL} << ok;
        QTest::newRow("ein-/ausgabefehler (EIO)")
            << QList<int>{EIO} << Speicherfehler::Schreibfehler;
        QTest::newRow("datentraeger voll (ENOSPC)")
            << QList<int>{ENOSPC} << Speicherfehler::DatentraegerVoll;
        QTest::newRow("unterbrochen, dann gelungen") << QList<int>{EINTR, EINTR, 0} << ok;
        QTest::newRow("unterbrochen, dann EIO")
            << QList<int>{EINTR, EIO} << Speicherfehler::Schreibfehler;
    }
    void syncScheitert()
    {
        QFETCH(QList<int>, ergebnisse);
        QFETCH(Speicherfehler, ursache);
        const bool erfolg = ursache == Speicherfehler::Keiner;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        const QByteArray alt = paarDatei(3);
        QVERIFY(schreibeDatei(pfad, alt));
        const VokabelTabelle neu = tabelleAusZellen({u"D"_s, u"E"_s, u"neu"_s, u"new"_s});

        // Puts the real fdatasync back however the slot ends, so a failed check cannot leave the
        // fake in place for later tests.
        struct Zuruecksetzen
        {
            ~Zuruecksetzen() { SyncAufruf = ::fdatasync; }
        } zuruecksetzen;
        SyncAufruf = syncAttrappe;
        syncErgebnisse = ergebnisse;
        syncAufrufe = 0;
        QCOMPARE(DateiSpeichern(pfad, neu).fehler, ursache);
        // The number of calls must match the queued results. For example, {EINTR, EINTR, 0} means
        // two retries and three calls in all.
        QCOMPARE(syncAufrufe, int(ergebnisse.size()));
        // On success the file holds the new table; on failure it still holds the three pairs
        // written first.
        QCOMPARE(lesenDatei(pfad), erfolg ? Kodieren(neu, Kodierung::Windows1252) : alt);
        QCOMPARE(eintraegeIn(dir.path()), QStringList{u"v.txt"_s});
    }

    // A file that grows past the size limit while it is read is refused, though its size
    // was below the limit when it was opened; one that grows to the limit is read whole.
    void dateiWaechstBeimLesen_data()
    {
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<Ladefehler>("fehler");
        QTest::newRow("bis zur Grenze") << GroessteDatei << Ladefehler::Keiner;
        QTest::newRow("ein Byte darüber") << GroessteDatei + 1 << Ladefehler::ZuGross;
        QTest::newRow("weit darüber") << 3 * GroessteDatei << Ladefehler::ZuGross;
    }
    void dateiWaechstBeimLesen()
    {
        QFETCH(qint64, groesse);
        QFETCH(Ladefehler, fehler);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(schreibeDatei(pfad, paarDatei(3)));
        struct Zuruecksetzen
        {
            ~Zuruecksetzen() { LeseAufruf = ::read; }
        } zuruecksetzen;
        // Reads now go through the fake, which makes the three-pair file seem to grow to `groesse`
        // bytes while it is read.
        LeseAufruf = wachsendLesen;
        wachsenBis = groesse;
        geliefert = 0;
        // Starts as a value that success must overwrite, so a success that left the cause
        // untouched would show.
        Ladefehler ursache = Ladefehler::Formatfehler;
        const std::optional<QByteArray> bytes = DateiBytesLesen(pfad, &ursache);
        QCOMPARE(ursache, fehler);
        QCOMPARE(bytes.has_value(), fehler == Ladefehler::Keiner);
        if (bytes) {
            // Success returns every byte up to the limit, with the real file at the front.
            QCOMPARE(bytes->size(), groesse);
            QVERIFY(bytes->startsWith(paarDatei(3)));
        }
        // What was read stops once it is known to be too large.
        QVERIFY(geliefert <= GroessteDatei + 1);
    }

    // The last step of a save, the rename over the old file, fails on a name that is a
    // mount point: the save says so, and only the old file is there.
    void umbenennenScheitert()
    {
        if (geteuid() != 0)
            QSKIP("mounting needs root");
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        const QByteArray alt = paarDatei(3);
        QVERIFY(schreibeDatei(pfad, alt));
        // The file mounted over itself: it reads and writes as before, yet cannot be
        // renamed over.
        const QByteArray punkt = QFile::encodeName(pfad);
        // A bind mount of the file onto itself: the name is now a mount point. Without root or
        // mount support the test is skipped.
        if (::mount(punkt.constData(), punkt.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP(qPrintable(u"cannot bind-mount a file: "_s +
                             QString::fromLocal8Bit(strerror(errno))));
        struct Aushaengen
        {
            QByteArray punkt;
            ~Aushaengen() { ::umount2(punkt.constData(), MNT_DETACH); }
        } aushaengen{punkt};

        // The failed rename must be reported as a write error, with the old bytes kept and no
        // temporary file left beside them.
        QCOMPARE(
            DateiSpeichern(pfad, tabelleAusZellen({u"D"_s, u"E"_s, u"neu"_s, u"new"_s})).fehler,
            Speicherfehler::Schreibfehler);
        QCOMPARE(lesenDatei(pfad), alt);
        QCOMPARE(eintraegeIn(dir.path()), QStringList{u"v.txt"_s});
    }

    // Every load and save closes what it opened: with a few dozen descriptors allowed,
    // thousands of them in one process still work, failed ones included.
    void jedeDateiWirdGeschlossen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("mal");
        QTest::newRow("laden") << u"laden"_s << 2000;
        QTest::newRow("laden mit lesefehler") << u"lesefehler"_s << 2000;
        QTest::newRow("speichern") << u"speichern"_s << 300;
    }
    void jedeDateiWirdGeschlossen()
    {
        QFETCH(QString, art);
        QFETCH(int, mal);
        QTemporaryDir dir;
        const VokabelTabelle t =
            tabelleAusZellen({u"Deutsch"_s, u"Englisch"_s, u"Haus"_s, u"house"_s});
        const QString pfad = dir.filePath(u"v.txt"_s);
        // Reading a process's memory at address 0 fails after the open succeeded.
        if (art == u"lesefehler"_s)
            QVERIFY(QFile::link(u"/proc/self/mem"_s, pfad));
        else
            QVERIFY(DateiSchreiben(pfad, t));
        const bool gelingt = art != u"lesefehler"_s;

        // Runs in the child before the work: 64 descriptors at most. _exit(2) marks a failure to
        // set that limit with a result other than 0.
        const auto wenigeDeskriptoren = [] {
            const rlimit grenze{64, 64};
            if (setrlimit(RLIMIT_NOFILE, &grenze) != 0)
                _exit(2);
        };
        // How many more descriptors the process can open; only under the low limit.
        const auto frei = [] {
            std::vector<int> offen;
            for (int fd; (fd = ::dup(STDERR_FILENO)) >= 0;)
                offen.push_back(fd);
            for (const int fd : offen)
                ::close(fd);
            return offen.size();
        };
        // Returns false at the first operation whose success differs from what is expected, or
        // whose loaded table differs from the one written.
        const auto vieleMale = [&] {
            const size_t vorher = frei();
            for (int i = 0; i < mal; ++i) {
                VokabelTabelle gelesen;
                const bool ok =
                    art == u"speichern"_s ? DateiSchreiben(pfad, t) : DateiLesen(pfad, gelesen);
                if (ok != gelingt || (ok && art != u"speichern"_s && gelesen != t))
                    return false;
            }
            // A leak that has used up every free descriptor no longer stops an
            // operation that needs only one at a time: count them.
            return frei() == vorher;
        };
        // The child must report 0: every operation behaved, and as many descriptors were free at
        // the end as at the start.
        QCOMPARE(imKindprozess(wenigeDeskriptoren, vieleMale), 0);
    }

    // Names that are, or point to, something other than a regular file: loading and
    // saving fail at once, read nothing and change nothing.
    void keineGewoehnlicheDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("fifo") << u"fifo"_s;
        QTest::newRow("verweis auf fifo") << u"verweis:fifo"_s;
        // Device nodes are made in the test's folder: a save that got through would
        // replace what the name points to, and that must never be the machine's own.
        QTest::newRow("verweis auf kopie von /dev/zero") << u"verweis:zero"_s;
        QTest::newRow("verweis auf kopie von /dev/urandom") << u"verweis:urandom"_s;
        QTest::newRow("kopie von /dev/zero") << u"geraet"_s;
        QTest::newRow("socket") << u"socket"_s;
        QTest::newRow("verweis auf ordner") << u"verweis:."_s;
    }
    void keineGewoehnlicheDatei()
    {
        QFETCH(QString, art);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        const QByteArray p = QFile::encodeName(pfad);
        // For "verweis:fifo" the target is "fifo". For kinds without a colon it is empty, and the
        // name itself is the special file.
        const QString ziel = art.section(u':', 1);
        int fifo = -1;
        int sock = -1;
        if (art == u"fifo"_s || ziel == u"fifo"_s) {
            const QString fifoPfad = ziel.isEmpty() ? pfad : dir.filePath(u"fifo"_s);
            QCOMPARE(::mkfifo(QFile::encodeName(fifoPfad).constData(), 0600), 0);
            // Data waiting in the FIFO, to see that nothing reads it.
            fifo = ::open(QFile::encodeName(fifoPfad).constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(fifo >= 0);
            QCOMPARE(::write(fifo, "abc", 3), ssize_t(3));
        }
        const QString zielPfad = ziel.isEmpty() ? QString() : dir.filePath(ziel);
        if (art == u"geraet"_s || ziel == u"zero"_s || ziel == u"urandom"_s) {
            if (geteuid() != 0)
                QSKIP("making a device node needs root");
            // The numbers of /dev/zero and /dev/urandom.
            const dev_t nummer = ziel == u"urandom"_s ? makedev(1, 9) : makedev(1, 5);
            const QString knoten = ziel.isEmpty() ? pfad : zielPfad;
            if (::mknod(QFile::encodeName(knoten).constData(), S_IFCHR | 0666, nummer) != 0)
                QSKIP("cannot make a device node here");
        }
        if (art.startsWith(u"verweis:"_s))
            QVERIFY(QFile::link(ziel == u"."_s ? ziel : zielPfad, pfad));
        if (art == u"socket"_s) {
            sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            // The path must fit with room for its terminating zero, which the zero-initialised
            // address already holds.
            QVERIFY(size_t(p.size()) < sizeof adresse.sun_path);
            std::memcpy(adresse.sun_path, p.constData(), size_t(p.size()));
            QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse), 0);
        }
        // File types and entries are noted before, so the checks after show that neither the load
        // nor the save replaced or added anything.
        const mode_t vorher = dateiart(pfad);
        const mode_t zielVorher = zielPfad.isEmpty() ? 0 : dateiart(zielPfad);
        const QStringList eintraegeVorher = eintraegeIn(dir.path());

        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        t.PaarHinzufuegen(u"Haus"_s, u"house"_s);
        // A hang ends the child: the test fails instead of waiting for ever.
        const auto fehlschlagen = [&] {
            QElapsedTimer uhr;
            uhr.start();
            VokabelTabelle gelesen;
            const bool nichts = !DateiLesen(pfad, gelesen) && !DateiSchreiben(pfad, t);
            return nichts && uhr.elapsed() < 2000;
        };
        // alarm(20) kills a child that blocks, for example on opening the FIFO. The two-second
        // bound also fails a call that waits but then returns.
        QCOMPARE(imKindprozess([] { alarm(20); }, fehlschlagen), 0);

        QCOMPARE(dateiart(pfad), vorher);
        if (!zielPfad.isEmpty())
            QCOMPARE(dateiart(zielPfad), zielVorher);
        QCOMPARE(eintraegeIn(dir.path()), eintraegeVorher);
        if (fifo >= 0) {
            char puffer[8] = {};
            // Exactly the three bytes written before are still waiting, so nothing read from the
            // FIFO.
            QCOMPARE(::read(fifo, puffer, sizeof puffer), ssize_t(3));
            ::close(fifo);
        }
        if (sock >= 0)
            ::close(sock);
    }

    // A load reports why it failed, the encoding read, and whether saving back under
    // the same name would give the file's bytes again.
    void ladebericht_data()
    {
        // Each row gives the name, how the file is made, its bytes, the expected failure and
        // encoding, and whether saving back would reproduce the file.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("art"); // how the file is made; empty: from `bytes`
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Ladefehler>("fehler");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::addColumn<bool>("zurueckGleich");
        const auto k1252 = Kodierung::Windows1252;
        const QByteArray drei = paarDatei(3);
        QTest::newRow("eigenes Format")
            << u"v.txt"_s << QString() << drei << Ladefehler::Keiner << k1252 << true;
        QTest::newRow("ohne letztes Zeilenende") << u"v.txt"_s << QString() << paarDatei(3, false)
                                                 << Ladefehler::Keiner << k1252 << true;
        // Saving adds the LF alone: more than the line end the last word lacked.
        QTest::newRow("letztes Zeilenende CR allein")
            << u"v.txt"_s << QString() << paarDatei(3, false) + "\r" << Ladefehler::Keiner << k1252
            << false;
        QTest::newRow("Zeilen mit LF allein")
            << u"v.txt"_s << QString() << QByteArray("D\nE\na\nb\n") << Ladefehler::Keiner << k1252
            << false;
        QTest::newRow("Wort nach dem letzten Paar") << u"v.txt"_s << QString() << drei + "Rest\r\n"
                                                    << Ladefehler::Keiner << k1252 << false;
        // Saving back would add the other name's line, or both lines; after one name and
        // its line end only the line end of the empty last one.
        QTest::newRow("ein Wort ohne Zeilenende") << u"v.txt"_s << QString() << QByteArray("Haus")
                                                  << Ladefehler::Keiner << k1252 << false;
        // Saving "Haus\r\n" back writes "Haus\r\n\r\n", which is the bytes plus one CR LF, and
        // still counts as the same.
        QTest::newRow("ein Wort mit Zeilenende")
            << u"v.txt"_s << QString() << QByteArray("Haus\r\n") << Ladefehler::Keiner << k1252
            << true;
        QTest::newRow("nichts") << u"v.txt"_s << QString() << QByteArray() << Ladefehler::Keiner
                                << k1252 << false;
        QTest::newRow("nur die Namen ohne letztes Zeilenende")
            << u"v.txt"_s << QString() << QByteArray("D\r\nE") << Ladefehler::Keiner << k1252
            << true;
        QTest::newRow("UTF-16") << u"v.txt"_s << QString() << utf16(u"D\r\nE\r\na\r\nb\r\n"_s, true)
                                << Ladefehler::Keiner << Kodierung::Utf16LeMitBom << true;
        QTest::newRow("CSV") << u"v.csv"_s << QString() << QByteArray("a,b\r\n")
                             << Ladefehler::Keiner << k1252 << false;
        QTest::newRow("zu viele Paare") << u"v.txt"_s << QString() << paarDatei(10001)
                                        << Ladefehler::ZuVielePaare << k1252 << false;
        QTest::newRow("CSV, offenes Anführungszeichen")
            << u"v.csv"_s << QString() << QByteArray("a,\"b\r\n") << Ladefehler::Formatfehler
            << k1252 << false;
        QTest::newRow("binär") << u"v.txt"_s << QString()
                               << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << Ladefehler::KeineVokabeldatei << k1252 << false;
        QTest::newRow("binär als CSV") << u"v.csv"_s << QString() << QByteArray("a,b\0\r\n", 6)
                                       << Ladefehler::KeineVokabeldatei << k1252 << false;
        QTest::newRow("UTF-16-Marke, ungerade, mit NUL")
            << u"v.txt"_s << QString()
            << QByteArray("\xff\xfe"
                          "a\0b\r\n",
                          7)
            << Ladefehler::KeineVokabeldatei << k1252 << false;
        QTest::newRow("UTF-16 mit NUL ist Text")
            << u"v.txt"_s << QString() << utf16(u"D\r\nE\r\n\0a\r\nb\r\n"_s, true)
            << Ladefehler::Keiner << Kodierung::Utf16LeMitBom << true;
        QTest::newRow("KVTML ohne Wurzel") << u"v.kvtml"_s << QString() << QByteArray("<x/>")
                                           << Ladefehler::Formatfehler << k1252 << false;
        QByteArray vieleCsv;
        for (int r = 0; r <= 10000; ++r)
            vieleCsv += "w,t\n";
        QTest::newRow("CSV, zu viele Paare")
            << u"v.csv"_s << QString() << vieleCsv << Ladefehler::ZuVielePaare << k1252 << false;
        QTest::newRow("fehlt") << u"v.txt"_s << u"fehlt"_s << QByteArray()
                               << Ladefehler::NichtGefunden << k1252 << false;
        QTest::newRow("Ordner fehlt") << u"fehlt/v.txt"_s << u"fehlt"_s << QByteArray()
                                      << Ladefehler::NichtGefunden << k1252 << false;
        // ENOTDIR: a regular file where the path needs a folder.
        QTest::newRow("Ordner ist eine Datei")
            << u"datei.txt/v.txt"_s << u"datei als ordner"_s << QByteArray()
            << Ladefehler::NichtGefunden << k1252 << false;
        QTest::newRow("Ordner") << u"v.txt"_s << u"ordner"_s << QByteArray()
                                << Ladefehler::KeinDateiname << k1252 << false;
        QTest::newRow("FIFO") << u"v.txt"_s << u"fifo"_s << QByteArray()
                              << Ladefehler::KeineGewoehnlicheDatei << k1252 << false;
        QTest::newRow("zu groß") << u"v.txt"_s << u"zu groß"_s << QByteArray()
                                 << Ladefehler::ZuGross << k1252 << false;
        QTest::newRow("kein Leserecht")
            << u"v.txt"_s << u"gesperrt"_s << drei << Ladefehler::KeinZugriff << k1252 << false;
    }
    void ladebericht()
    {
        QFETCH(QString, name);
        QFETCH(QString, art);
        QFETCH(QByteArray, bytes);
        QFETCH(Ladefehler, fehler);
        QFETCH(Kodierung, kodierung);
        QFETCH(bool, zurueckGleich);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(name);
        // Locked files are written first and their permissions removed afterwards.
        if (art.isEmpty() || art == u"gesperrt"_s)
            QVERIFY(schreibeDatei(pfad, bytes));
        if (art == u"gesperrt"_s) {
            // Root reads the file whatever its permissions, so this row is skipped for root.
            if (geteuid() == 0)
                QSKIP("root reads every file");
            QVERIFY(QFile::setPermissions(pfad, QFileDevice::Permissions()));
        }
        if (art == u"ordner"_s)
            QVERIFY(QDir(dir.path()).mkdir(name));
        if (art == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        if (art == u"zu groß"_s) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Resizing without writing makes the file one byte over the limit without using that
            // much disk.
            QVERIFY(f.resize(GroessteDatei + 1)); // sparse
        }
        if (art == u"datei als ordner"_s)
            QVERIFY(schreibeDatei(dir.filePath(name.section(u'/', 0, 0)), paarDatei(1)));

        VokabelTabelle t;
        const Ladebericht bericht = DateiLaden(pfad, t);
        QCOMPARE(bericht.fehler, fehler);
        QCOMPARE(bericht.ok(), fehler == Ladefehler::Keiner);
        QCOMPARE(bericht.kodierung, kodierung);
        QCOMPARE(bericht.zurueckGleich, zurueckGleich);
        if (!zurueckGleich || !bericht.ok())
            return;
        // Saving back gives the file, with at most the line end its last word lacked.
        QVERIFY(DateiSchreiben(pfad, t, bericht.kodierung));
        const QByteArray zurueck = lesenDatei(pfad);
        // Either the exact bytes come back, or the bytes with one CR LF added where the last word
        // lacked it.
        QVERIFY(zurueck == bytes || zurueck == bytes + "\r\n");
    }

    // A name for saving: blanks and dots typed at its end go, then a name whose extension
    // is none the program reads gets ".txt".
    void mitVokabelEndung_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("ohne Endung") << u"französisch"_s << u"französisch.txt"_s;
        QTest::newRow("Punkt in der Mitte") << u"Lektion 3.1"_s << u"Lektion 3.1.txt"_s;
        QTest::newRow(".csv") << u"k.csv"_s << u"k.csv"_s;
        // The extension in any case is one the program reads.
        QTest::newRow(".TXT") << u"Vokabeln.TXT"_s << u"Vokabeln.TXT"_s;
        QTest::newRow(".Txt") << u"w.Txt"_s << u"w.Txt"_s;
        QTest::newRow(".Kvtml") << u"w.Kvtml"_s << u"w.Kvtml"_s;
        QTest::newRow("Blank nach .csv") << u"k.csv "_s << u"k.csv"_s;
        QTest::newRow("Punkt nach .txt") << u"h.txt."_s << u"h.txt"_s;
        QTest::newRow("Punkte und Blanks nach .tsv") << u"t.tsv . ."_s << u"t.tsv"_s;
        QTest::newRow("Blank nach dem Namen") << u"neu "_s << u"neu.txt"_s;
        QTest::newRow("Blank am Anfang bleibt") << u" a.kvtml"_s << u" a.kvtml"_s;
        // Only the last path part counts: ".csv" in the folder name does not save "w." from
        // getting ".txt" once its trailing dot is gone.
        QTest::newRow("mit Ordner") << u"ordner.csv/w. "_s << u"ordner.csv/w.txt"_s;
    }
    void mitVokabelEndung()
    {
        QFETCH(QString, name);
        QFETCH(QString, ergebnis);
        QCOMPARE(MitVokabelEndung(name), ergebnis);
    }

    // A word longer than a box takes is refused on load in every format, with the line
    // where it begins, and the table stays as it was; one at the limit loads. Only the
    // characters a cell would hold count: not an LF the own format drops, not a field the
    // reader passes over, and HTML as its text.
    void wortZuLang_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("zeile"); // 0: loads
        const QByteArray w(GroessteZelle, 'w');
        const QByteArray lang(GroessteZelle + 1, 'w');
        // A word of exactly GroessteZelle characters is at the limit and loads.
        QTest::newRow("eigen, an der Grenze") << u"v.txt"_s << "D\r\nE\r\na\r\n" + w + "\r\n" << 0;
        QTest::newRow("eigen, Paar 2") << u"v.txt"_s << "D\r\nE\r\na\r\nb\r\nc\r\n" + lang + "\r\n"
                                       << 6;
        QTest::newRow("eigen, erster Name") << u"v.txt"_s << lang + "\r\nE\r\n" << 1;
        // The LF inside the word is dropped, which leaves exactly GroessteZelle characters and so
        // no error.
        QTest::newRow("eigen, LF im Wort zählt nicht")
            << u"v.txt"_s << "D\r\nE\r\n" + w.left(5) + "\n" + w.mid(5) + "\r\nx\r\n"
            << 0;
        QTest::newRow("eigen, UTF-16")
            << u"v.txt"_s
            << utf16(u"D\r\nE\r\n"_s + QString::fromLatin1(lang) + u"\r\nx\r\n"_s, true) << 3;
        QTest::newRow("CSV, Zeile 3") << u"v.csv"_s << "#separator:comma\na,b\nc," + lang + "\n"
                                      << 3;
        QTest::newRow("CSV, Feld über zwei Zeilen") << u"v.csv"_s << "a,b\n\"" + w + "\nx\",y\n"
                                                    << 2;
        // Each "&amp;" counts as the one character it stands for, giving GroessteZelle characters
        // and no error.
        QTest::newRow("CSV, HTML als Text an der Grenze")
            << u"v.csv"_s << "#html:true\na," + QByteArray("&amp;").repeated(GroessteZelle) + "\n"
            << 0;
        QTest::newRow("CSV, Name in #columns") << u"v.csv"_s << "#columns:" + lang + ",E\na,b\n"
                                               << 1;
        // The third column is never read, so its long word cannot be refused.
        QTest::newRow("TSV, ungelesene Spalte") << u"v.tsv"_s << "a\tb\t" + lang + "\n" << 0;
        QTest::newRow("KVTML 2, Text")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\">\n<entries>\n<entry><translation id=\"0\"><text>" + lang +
                   "</text></translation></entry></entries></kvtml>"
            << 3;
        QTest::newRow("KVTML 2, Name")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\">\n<identifiers>\n<identifier id=\"1\"><name>" + lang +
                   "</name></identifier></identifiers></kvtml>"
            << 3;
        QTest::newRow("KVTML 1, Sprache im Attribut")
            << u"v.kvtml"_s << "<kvtml>\n<e><o l=\"" + lang + "\">a</o><t>b</t></e></kvtml>" << 2;
    }
    void wortZuLang()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, zeile);
        // The table starts with content that a failed load from another format must leave as it
        // is.
        VokabelTabelle t = TabelleAusZeilen({u"Alt|alt"_s, u"bleibt|stays"_s});
        const Ladebericht bericht = NachFormatLesen(name, bytes, t);
        if (zeile == 0) {
            QCOMPARE(bericht.fehler, Ladefehler::Keiner);
            // A load within the limits must bring at least one pair.
            QVERIFY(t.PaarAnzahl() >= 1);
            return;
        }
        QCOMPARE(bericht.fehler, Ladefehler::WortZuLang);
        QCOMPARE(bericht.zeile, zeile);
        // Another program's reader leaves the table; the own format's load is into a fresh
        // one (DateiLaden, Vokabeldokument::Laden).
        if (FormatNachName(name) != Vokabelformat::Eigenes)
            QCOMPARE(Zeilen(t), (QStringList{u"Alt|alt"_s, u"bleibt|stays"_s}));
    }

    // A save says why it failed, and leaves what was there. A table the own format
    // cannot hold is refused before anything is written, naming its first lost row.
    void speicherbericht_data()
    {
        // Each row gives the name, what exists before the save, the table as "left|right" rows
        // with the names first, and the expected failure and row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("art"); // what is there before the save
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<Speicherfehler>("fehler");
        QTest::addColumn<int>("zeile");
        const QStringList drei{u"D|E"_s, u"a|b"_s, u"c|d"_s, u"e|f"_s};
        const auto ok = Speicherfehler::Keiner;
        const auto verloren = Speicherfehler::PaarNichtSpeicherbar;
        QTest::newRow("gespeichert") << u"v.txt"_s << QString() << drei << ok << 0;
        QTest::newRow("leere Tabelle") << u"v.txt"_s << QString() << QStringList{u"|"_s} << ok << 0;
        QTest::newRow("Paar mit leerer Seite in der Mitte")
            << u"v.txt"_s << QString() << QStringList{u"D|E"_s, u"a|"_s, u"c|d"_s} << ok << 0;
        QTest::newRow("letztes Paar ohne Übersetzung")
            << u"v.txt"_s << QString() << QStringList{u"D|E"_s, u"a|b"_s, u"Katze|"_s} << verloren
            << 2;
        // Rows 2 to 4 each have at least one empty side; the first lost row reported is 2.
        QTest::newRow("letzte Paare mit einer leeren Seite")
            << u"v.txt"_s << QString() << QStringList{u"D|E"_s, u"a|b"_s, u"|x"_s, u"y|"_s, u"|"_s}
            << verloren << 2;
        QTest::newRow("Zeilenumbruch im Wort")
            << u"v.txt"_s << QString() << QStringList{u"D|E"_s, u"a|b"_s, u"c\nc|d"_s} << verloren
            << 2;
        QTest::newRow("Zeilenumbruch im Namen")
            << u"v.txt"_s << QString() << QStringList{u"D\rX|E"_s, u"a|b"_s} << verloren << 0;
        // CSV keeps a half-empty pair, so the row the own format refuses saves here.
        QTest::newRow("CSV behält ein Paar ohne Übersetzung")
            << u"v.csv"_s << QString() << QStringList{u"D|E"_s, u"Katze|"_s} << ok << 0;
        QTest::newRow("Ordner fehlt")
            << u"fehlt/v.txt"_s << QString() << drei << Speicherfehler::OrdnerFehlt << 0;
        QTest::newRow("Ordner ist eine Datei") << u"datei.txt/v.txt"_s << u"datei als ordner"_s
                                               << drei << Speicherfehler::OrdnerFehlt << 0;
        QTest::newRow("Name eines Ordners")
            << u"v.txt"_s << u"ordner"_s << drei << Speicherfehler::KeinDateiname << 0;
        QTest::newRow("FIFO") << u"v.txt"_s << u"fifo"_s << drei
                              << Speicherfehler::KeineGewoehnlicheDatei << 0;
        QTest::newRow("schreibgeschützter Ordner")
            << u"v.txt"_s << u"nur lesen"_s << drei << Speicherfehler::KeinZugriff << 0;
    }
    void speicherbericht()
    {
        QFETCH(QString, name);
        QFETCH(QString, art);
        QFETCH(QStringList, zeilen);
        QFETCH(Speicherfehler, fehler);
        QFETCH(int, zeile);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(name);
        const QByteArray alt = paarDatei(1);
        // An old file exists unless the row makes something else or the name lies below a missing
        // or wrong folder.
        if (art.isEmpty() && !name.contains(u'/'))
            QVERIFY(schreibeDatei(pfad, alt));
        if (art == u"ordner"_s)
            QVERIFY(QDir(dir.path()).mkdir(name));
        if (art == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        if (art == u"datei als ordner"_s)
            QVERIFY(schreibeDatei(dir.filePath(name.section(u'/', 0, 0)), alt));
        // Unmounts only when a read-only mount was made, on every way out of the slot.
        struct Aushaengen
        {
            QByteArray punkt;
            ~Aushaengen()
            {
                if (!punkt.isEmpty())
                    ::umount2(punkt.constData(), MNT_DETACH);
            }
        } aushaengen;
        if (art == u"nur lesen"_s) {
            // Root writes into any folder: only a read-only file system stops it.
            const QByteArray punkt = QFile::encodeName(dir.path());
            if (geteuid() == 0) {
                if (::mount("tmpfs", punkt.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
                    QSKIP("cannot mount a read-only tmpfs");
                aushaengen.punkt = punkt;
            } else {
                // Other users are stopped by a folder without write permission.
                QVERIFY(QFile::setPermissions(dir.path(),
                                              QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            }
        }
        const QStringList vorher = eintraegeIn(dir.path());

        const VokabelTabelle t = TabelleAusZeilen(zeilen);
        const VokabelTabelle kopie = t;
        const Speicherbericht bericht = DateiSpeichern(pfad, t);
        QCOMPARE(bericht.fehler, fehler);
        QCOMPARE(bericht.zeile, zeile);
        // Saving must leave the table unchanged, even when it is refused.
        QCOMPARE(t, kopie);
        // Write permission comes back so the folder can be removed afterwards.
        if (art == u"nur lesen"_s && geteuid() != 0)
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        // After a successful save the file must load. For the own format, its names row and pairs
        // must match the table.
        if (bericht.ok()) {
            VokabelTabelle zurueck;
            QVERIFY(DateiLesen(pfad, zurueck));
            // Every word comes back; an empty table's file reads as one empty pair.
            if (name.endsWith(u".txt"_s))
                QCOMPARE(Zeilen(zurueck).first(t.PaarAnzahl() + 1), Zeilen(t));
            return;
        }
        // A failed save leaves the folder's entries as they were and the old file's bytes
        // untouched.
        QCOMPARE(eintraegeIn(dir.path()), vorher);
        if (art.isEmpty() && !name.contains(u'/'))
            QCOMPARE(lesenDatei(pfad), alt);
    }

    // Every format reads its bytes back before writing them: a word it would not give back
    // refuses the save, naming the first such row (0: the names), the cell and the cause,
    // and nothing is written. What a format changes on purpose (a line as one, a tab in a
    // tab-separated file, a pair empty on both sides) is no loss.
    void speichernLiestZurueck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<int>("zeile"); // -1: saved
        QTest::addColumn<int>("spalte");
        QTest::addColumn<Verlust>("verlust");
        const QString nul(QChar(0));
        const QString halb(QChar(0xD800));
        const auto w1252 = Kodierung::Windows1252;
        const auto steuer = Verlust::Steuerzeichen;
        const auto ungueltig = Verlust::UngueltigesZeichen;
        const auto keiner = Verlust::Keiner;
        // Each format gets a NUL, a lone high surrogate and a full surrogate pair: the first two
        // must be refused at the cell named, the last must save.
        for (const QString &name : {u"v.txt"_s, u"v.csv"_s, u"v.tsv"_s, u"v.kvtml"_s}) {
            const QByteArray n = name.toUtf8();
            QTest::addRow("%s, NUL in Paar 2", n.constData())
                << name << w1252 << QStringList{u"D|E"_s, u"a|b"_s, u"c"_s + nul + u"d|e"_s} << 2
                << 0 << steuer;
            QTest::addRow("%s, halbes Surrogatpaar", n.constData())
                << name << w1252 << QStringList{u"D|E"_s, u"a|b"_s + halb} << 1 << 1 << ungueltig;
            QTest::addRow("%s, NUL im zweiten Namen", n.constData())
                << name << w1252 << QStringList{u"D|E"_s + nul, u"a|b"_s} << 0 << 1 << steuer;
            QTest::addRow("%s, ganzes Surrogatpaar", n.constData())
                << name << w1252 << QStringList{u"D|E"_s, u"\U0001F600|b"_s} << -1 << -1 << keiner;
        }
        // UTF-16 holds every code unit.
        QTest::newRow("v.txt in UTF-16, NUL und halbes Surrogatpaar")
            << u"v.txt"_s << Kodierung::Utf16LeMitBom
            << QStringList{u"D|E"_s + nul, u"a"_s + halb + u"|b"_s} << -1 << -1 << keiner;
        // UTF-8 holds every valid character, but a NUL is still a control character that the own
        // format would not give back.
        QTest::newRow("v.txt in UTF-8, NUL")
            << u"v.txt"_s << Kodierung::Utf8 << QStringList{u"D|E"_s, u"a|b"_s + nul} << 1 << 1
            << steuer;
        // XML holds no other control character, and no U+FFFE or U+FFFF.
        QTest::newRow("v.kvtml, U+0001")
            << u"v.kvtml"_s << w1252 << QStringList{u"D|E"_s, u"a|b\x01"_s} << 1 << 1 << steuer;
        QTest::newRow("v.kvtml, U+FFFF")
            << u"v.kvtml"_s << w1252 << QStringList{u"D|E"_s, u"a|b"_s, u"\uFFFF|b"_s} << 2 << 0
            << ungueltig;
        QTest::newRow("v.kvtml, Tab bleibt")
            << u"v.kvtml"_s << w1252 << QStringList{u"D|E"_s, u"a\tb|c"_s} << -1 << -1 << keiner;
        QTest::newRow("v.csv, U+0001 und Tab bleiben")
            << u"v.csv"_s << w1252 << QStringList{u"D|E"_s, u"a\x01|b\tc"_s} << -1 << -1 << keiner;
        // What the formats change on purpose.
        QTest::newRow("v.tsv, Tab wird Blank")
            << u"v.tsv"_s << w1252 << QStringList{u"D\tX|E"_s, u"a\tb|c"_s} << -1 << -1 << keiner;
        QTest::newRow("v.csv, Zeilenumbruch wird Blank, leeres Paar fällt weg")
            << u"v.csv"_s << w1252 << QStringList{u"D\r\nX|E"_s, u" | "_s, u"a\nb|c"_s} << -1 << -1
            << keiner;
        QTest::newRow("v.kvtml, leere Namen")
            << u"v.kvtml"_s << w1252 << QStringList{u"|"_s, u"a|b"_s} << -1 << -1 << keiner;
        QTest::newRow("v.txt, Zeilenumbruch")
            << u"v.txt"_s << w1252 << QStringList{u"D|E"_s, u"a|b\rc"_s} << 1 << 1
            << Verlust::Zeilenumbruch;
        // A last pair missing one side cannot be stored. The row is 1, and the column is -1
        // because no single cell is at fault.
        QTest::newRow("v.txt, letztes Paar halb")
            << u"v.txt"_s << w1252 << QStringList{u"D|E"_s, u"a|"_s} << 1 << -1
            << Verlust::SeiteFehlt;
    }
    void speichernLiestZurueck()
    {
        QFETCH(QString, name);
        QFETCH(Kodierung, kodierung);
        QFETCH(QStringList, zeilen);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(Verlust, verlust);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(name);
        const VokabelTabelle t = TabelleAusZeilen(zeilen);
        const Speicherbericht bericht = DateiSpeichern(pfad, t, kodierung);
        // A negative row means the save must succeed and its file must load again.
        if (zeile < 0) {
            QCOMPARE(bericht.fehler, Speicherfehler::Keiner);
            VokabelTabelle zurueck;
            QVERIFY(DateiLesen(pfad, zurueck));
            return;
        }
        QCOMPARE(bericht.fehler, Speicherfehler::PaarNichtSpeicherbar);
        QCOMPARE(bericht.zeile, zeile);
        QCOMPARE(bericht.spalte, spalte);
        QCOMPARE(bericht.verlust, verlust);
        // A refused save writes nothing at all, not even a new file.
        QVERIFY(!QFile::exists(pfad));
    }

    // The size limit holds both ways: a file at the limit loads and a table at the
    // limit saves; one byte more is refused before anything is read or written.
    void groessenGrenze()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        // A table whose code-page file has exactly GroessteDatei bytes: it must save, keep that
        // size and read back equal.
        const VokabelTabelle anDerGrenze = tabelleMitGroesse(GroessteDatei);
        QVERIFY(DateiSchreiben(pfad, anDerGrenze));
        QCOMPARE(QFileInfo(pfad).size(), GroessteDatei);
        VokabelTabelle gelesen;
        QVERIFY(DateiLesen(pfad, gelesen));
        QCOMPARE(gelesen, anDerGrenze);

        // One byte more is refused, and neither the file at the limit nor a temporary file is
        // touched.
        const VokabelTabelle zuGross = tabelleMitGroesse(GroessteDatei + 1);
        QVERIFY(!DateiSchreiben(pfad, zuGross));
        QCOMPARE(QFileInfo(pfad).size(), GroessteDatei);
        QCOMPARE(eintraegeIn(dir.path()), QStringList{u"v.txt"_s});

        // Appending one byte on disk pushes the file over the limit; the load then fails and
        // leaves an empty table.
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::Append));
        QCOMPARE(f.write("x"), qint64(1));
        f.close();
        QVERIFY(!DateiLesen(pfad, gelesen));
        QCOMPARE(gelesen, VokabelTabelle());
    }

    // A huge file is refused at once, without reading it.
    void riesigeDateiSofortAbgelehnt()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 5 * 1024^3 / 2 is 2,684,354,560 bytes, made sparse by resizing, so it takes almost no
        // disk space.
        QVERIFY(f.resize(qint64(5) * 1024 * 1024 * 1024 / 2)); // sparse: no disk space
        f.close();
        QElapsedTimer uhr;
        uhr.start();
        VokabelTabelle t;
        QVERIFY(!DateiLesen(pfad, t));
        // Reading that much would take far longer than one second, so a quick failure shows the
        // size was checked first.
        QVERIFY2(uhr.elapsed() < 1000, "the file was read");
    }

    // The promise, over generated files in every encoding.
    void versprechen_data()
    {
        QTest::addColumn<int>("art");
        const char *namen[] = {
            "8 bit", "8 bit mit utf-8-marke", "utf-8", "utf-8 mit marke", "utf-16 le", "utf-16 be"};
        for (int a = 0; a < ErzeugtArten; ++a)
            QTest::newRow(namen[a]) << a;
    }
    void versprechen()
    {
        QFETCH(int, art);
        // A fixed seed for each kind makes every run produce the same files, so a failure can be
        // repeated.
        QRandomGenerator zufall(4242 + quint32(art));
        VokabelTabelle t;
        // A first cell that begins with a byte order mark (two: UTF-8 decoding drops
        // one), then random ones.
        for (const QByteArray &roh :
             {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\nx\ny\nz"),
              QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), QByteArray("\xFF\xFE\n\xFE\xFF")}) {
            // VersprechenVerletzt returns null when the promise holds, or text naming what was
            // broken, which becomes the failure message.
            const char *verletzt = VersprechenVerletzt(DateiErzeugen(roh, Erzeugt(art)), t);
            QVERIFY2(!verletzt, verletzt);
        }
        QTemporaryDir dir;
        for (int runde = 0; runde < 500; ++runde) {
            // Few line breaks or many, bytes of any value or mostly ASCII.
            QByteArray roh(zufall.bounded(1, 600), Qt::Uninitialized);
            const int umbrueche = zufall.bounded(2, 40);
            const bool ascii = zufall.bounded(2);
            for (char &c : roh) {
                const int z = zufall.bounded(256);
                // Example with umbrueche 10: z 0–9 gives LF, 10–19 gives CR, 20–199 gives ' ' + z
                // % 95 in ASCII mode, and the rest a random byte.
                c = z < umbrueche       ? '\n'
                    : z < 2 * umbrueche ? '\r'
                    : ascii && z < 200  ? char(' ' + z % 95)
                                        : char(zufall.bounded(256));
            }
            const ErzeugteDatei datei = DateiErzeugen(roh, Erzeugt(art));
            const char *verletzt = VersprechenVerletzt(datei, t);
            // The failure message carries the file's bytes in hex, so the case can be reproduced
            // without the generator.
            if (verletzt)
                QFAIL(qPrintable(u"%1 for %2"_s.arg(QString::fromLatin1(verletzt),
                                                    QString::fromLatin1(datei.bytes.toHex(' ')))));
            // Every 50th round, ten in all, goes through a real file too: load, save in the
            // encoding read, and expect the identical bytes.
            if (runde % 50 == 0) {
                // And through the disk, as the program does it.
                const QString pfad = dir.filePath(u"v.txt"_s);
                QVERIFY(schreibeDatei(pfad, datei.bytes));
                Kodierung k{};
                QVERIFY(DateiLesen(pfad, t, {}, &k));
                QVERIFY(DateiSchreiben(pfad, t, k));
                QCOMPARE(lesenDatei(pfad), datei.bytes);
            }
        }
    }
};

// Runs the test without a GUI application, since only file and text handling is tested.
QTEST_GUILESS_MAIN(TestVokabelDatei)
#include "tst_vokabeldatei.moc"
