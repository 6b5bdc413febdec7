// Other trainers' files through the file panel: listing, loading, and the question
// before a save replaces one.
#include "treiber.h"

namespace {

// A CSV or TSV file has columns to lose; a KVTML file lessons, grades and languages.
const QString Frage = u"Quelvarn | Die Datei „%1“ ist schon vorhanden. Quelvarn speichert nur die "
                      u"Wortpaare; %2 gehen verloren. Möchten Sie sie ersetzen?"_s;
// Loss text put into Frage as %2 when the target is a CSV or TSV file. The tests below choose it
// for every name that does not end in ".kvtml".
const QString Spalten = u"weitere Spalten"_s;
// Loss text for a ".kvtml" target. The choice is made by a case-sensitive endsWith, so "W.TSV"
// gets Spalten, which is the text a TSV file expects anyway.
const QString Lektionen = u"Lektionen, Noten und weitere Sprachen"_s;

// The header lines set the separator and the two column names, and those names become the language
// names. The second pair is quoted because its German word holds a comma, and it must load as
// "Brot, das" with the comma kept.
const QByteArray Csv = "#separator:comma\r\n#columns:Deutsch,Spanisch\r\nHaus,casa\r\n"
                       "\"Brot, das\",pan\r\n";
// A minimal KVTML document. The two identifiers give the language names and the one entry gives
// Haus/casa. The lesson container is what makes a save over this file warn about Lektionen.
const QByteArray Kvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\"><identifiers>"
    "<identifier id=\"0\"><name>Deutsch</name></identifier><identifier id=\"1\"><name>Italienisch"
    "</name></identifier></identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>Haus"
    "</text></translation><translation id=\"1\"><text>casa</text></translation></entry></entries>"
    "<lessons><container><name>L1</name><entry id=\"0\"/></container></lessons></kvtml>\n";

} // namespace

// Tests other trainers' files (CSV, TSV, KVTML) through the file panel: which names it lists, what
// loading yields or refuses, which characters a save refuses, and the question asked before an
// existing file is replaced.
class TestFremddateien : public QObject
{
    Q_OBJECT

private slots:
    void dateilisteZeigtFremdeFormate()
    {
        Treiber t;
        // Each name tests one edge. Upper- and mixed-case extensions are listed. "d.xml", a ".csv"
        // that is not the last extension, and "csv" without a dot are not listed. The content is
        // never loaded.
        for (const QString &name :
             {u"a.CSV"_s, u"b.tsv"_s, u"c.Kvtml"_s, u"d.xml"_s, u"e.csv.bak"_s, u"fcsv"_s})
            t.datei(name, "x");
        // A folder whose name ends in ".kvtml" must not show up as a file.
        QVERIFY(QDir(t.ordner.path()).mkdir(u"ordner.kvtml"_s));
        t.schritt(u"Laden"_s);
        // In name order, the three matching foreign files join the driver's own .txt files, and
        // nothing else from the loop appears.
        t.pruefen({u"Dateien=a.CSV,b.tsv,c.Kvtml,drei.txt,eins.txt,leer.txt,ohne_ende.txt,"
                   u"utf8.txt,zuviel.txt,zwei.txt"_s});
    }

    void laden_data()
    {
        // Adds the two QStringList columns that laden() fetches as schritte and erwartet.
        szenarioSpalten();
        // The quoted field keeps its comma, so pair 2 reads "Brot, das|pan". "Anzahl" carries a
        // leading space, while "PaarAnzahl" is the bare count.
        QTest::newRow("CSV") << QStringList{u"laden=w.csv"_s}
                             << QStringList{u"Hinweise="_s,         u"Sprache1=Deutsch"_s,
                                            u"Sprache2=Spanisch"_s, u"Anzahl= 2"_s,
                                            u"PaarAnzahl=2"_s,      u"Zeile2=Brot, das|pan"_s};
        // Italienisch can only come from the identifier with id 1, so it shows that the second
        // language name was read.
        QTest::newRow("KVTML") << QStringList{u"laden=w.kvtml"_s}
                               << QStringList{u"Hinweise="_s, u"Sprache2=Italienisch"_s,
                                              u"Anzahl= 1"_s, u"Zeile1=Haus|casa"_s};
        // A failed import leaves the vocabulary there was, and its labels.
        QTest::newRow("kaputtes KVTML")
            << QStringList{u"laden=drei.txt"_s, u"laden=kaputt.kvtml"_s}
            << QStringList{u"Hinweise=Dateifehler!\nDie Datei „kaputt.kvtml“ ist keine gültige "
                           u"KVTML-Datei: Fehler in Zeile 2."_s,
                           u"Sprache1=Deutsch"_s,
                           u"Sprache2=Englisch"_s,
                           u"Anzahl= 3"_s,
                           u"PaarAnzahl=3"_s,
                           u"Zeile1=Haus|house"_s,
                           u"Zeile3=Hund|dog"_s};
        QTest::newRow("CSV mit offenem Anführungszeichen")
            << QStringList{u"laden=drei.txt"_s, u"laden=kaputt.csv"_s}
            << QStringList{u"Hinweise=Dateifehler!\nDie Datei „kaputt.csv“ ist keine gültige "
                           u"CSV-Datei: Fehler in Zeile 2."_s,
                           u"Anzahl= 3"_s, u"Zeile2=Baum|tree"_s};
        // One entry over the limit refuses the whole file. The three earlier pairs and their names
        // remain.
        QTest::newRow("KVTML mit 10001 Paaren")
            << QStringList{u"laden=drei.txt"_s, u"laden=zuviel.kvtml"_s}
            << QStringList{u"Hinweise=Dateifehler!\nDie Datei „zuviel.kvtml“ enthält mehr als "
                           u"10000 Wortpaare."_s,
                           u"Anzahl= 3"_s, u"PaarAnzahl=3"_s, u"Sprache2=Englisch"_s};
        // A pair that lacks a side loads, yet the own format cannot hold it as the last
        // pair: saving there is refused, names the pair, and leaves all as it was.
        QTest::newRow("Paar ohne Übersetzung: nicht als .txt")
            << QStringList{u"laden=halb.csv"_s, u"Speichern"_s, u"Name1=neu.txt"_s, u"Datei"_s}
            << QStringList{u"Hinweise=Dateifehler!\nDas Wortpaar 2 („Katze“ – „“) ginge in der "
                           u"Vokabeldatei „neu.txt“ verloren, weil ihm eine Seite fehlt; als "
                           u".csv, .tsv oder .kvtml bleibt es erhalten."_s,
                           u"Geändert="_s, u"PaarAnzahl=2"_s, u"Zeile2=Katze|"_s,
                           u"LadeFrame.Visible=ja"_s};
        // The same half pair saves as TSV without a hint, and "Geändert" then names the new file.
        QTest::newRow("Paar ohne Übersetzung: als .tsv")
            << QStringList{u"laden=halb.csv"_s, u"Speichern"_s, u"Name1=neu.tsv"_s, u"Datei"_s}
            << QStringList{u"Hinweise="_s, u"Geändert=neu.tsv"_s};
        // Names come with the file, so pairs can be entered at once.
        QTest::newRow("ohne Sprachnamen, dann Eingabe")
            << QStringList{u"laden=ohne-namen.tsv"_s, u"Eingeben"_s, u"Text1=Tür"_s,
                           u"Text2=door"_s, u"Übernehmen"_s}
            << QStringList{u"Hinweise="_s, u"Sprache1=Sprache 1"_s, u"Sprache2=Sprache 2"_s,
                           u"PaarAnzahl=2"_s, u"Zeile2=Tür|door"_s};
    }
    void laden()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, erwartet);
        Treiber t;
        // datei puts these bytes into the driver's folder, where a "laden=" step finds them by
        // name.
        t.datei(u"w.csv"_s, Csv);
        t.datei(u"w.kvtml"_s, Kvtml);
        t.datei(u"kaputt.kvtml"_s, Kvtml.left(Kvtml.size() - 10));
        t.datei(u"kaputt.csv"_s, "a,b\n\"c,d\n");
        // There are no header lines, so no names come with the file. The row "ohne Sprachnamen"
        // expects the placeholders "Sprache 1" and "Sprache 2".
        t.datei(u"ohne-namen.tsv"_s, "Haus\thouse\n");
        // The second pair has an empty translation. Such a half pair loads, but it cannot be the
        // last pair of a .txt save.
        t.datei(u"halb.csv"_s, "Haus,house\nKatze,\n");
        QByteArray zuviel = "<kvtml>";
        // 10001 entries, one past the limit named in the expected error.
        for (int r = 1; r <= 10001; ++r)
            zuviel += "<e><o>w</o><t>t</t></e>";
        t.datei(u"zuviel.kvtml"_s, zuviel + "</kvtml>");
        // Plays the row's steps in order, then compares each "name=value" expectation.
        t.schritte(schritte);
        t.pruefen(erwartet);
    }

    // Saving over another trainer's file asks, even right after loading it; "Nein"
    // writes nothing.
    void ueberschreibenFragtVorher_data()
    {
        QTest::addColumn<QString>("name");
        // A "Ja" or "Nein" step is given before the save whose question it answers.
        QTest::addColumn<QStringList>("schritte");
        // Whether exactly one overwrite question is expected.
        QTest::addColumn<bool>("gefragt");
        // Whether the file's bytes are expected to change.
        QTest::addColumn<bool>("geschrieben");
        // Saving back to the file just loaded still asks, and "Nein" leaves it byte for byte.
        QTest::newRow("geladene CSV, Nein")
            << u"w.csv"_s << QStringList{u"laden=w.csv"_s, u"Nein"_s} << true << false;
        QTest::newRow("geladene CSV, Ja")
            << u"w.csv"_s << QStringList{u"laden=w.csv"_s, u"Ja"_s} << true << true;
        QTest::newRow("andere KVTML, Nein")
            << u"w.kvtml"_s << QStringList{u"laden=drei.txt"_s, u"Nein"_s} << true << false;
        QTest::newRow("andere KVTML, Ja")
            << u"w.kvtml"_s << QStringList{u"laden=drei.txt"_s, u"Ja"_s} << true << true;
        // An upper-case extension is still taken as a foreign format, so the save asks.
        QTest::newRow("TSV in Großbuchstaben, Nein")
            << u"W.TSV"_s << QStringList{u"laden=drei.txt"_s, u"Nein"_s} << true << false;
        // A KVTML file that does not yet exist is written without a question.
        QTest::newRow("neue KVTML")
            << u"neu.kvtml"_s << QStringList{u"laden=drei.txt"_s} << false << true;
    }
    void ueberschreibenFragtVorher()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, schritte);
        QFETCH(bool, gefragt);
        QFETCH(bool, geschrieben);
        Treiber t;
        t.datei(u"w.csv"_s, Csv);
        t.datei(u"w.kvtml"_s, Kvtml);
        t.datei(u"W.TSV"_s, "a\tb\n");
        // A snapshot taken before any step, so "geschrieben" is judged by any change in the bytes.
        const QByteArray vorher = t.inhalt(name);
        t.schritte(schritte);
        // Saves through the name box with Enter (key 13) instead of the OK button.
        t.schritte({u"Speichern"_s, u"Name1="_s + name, u"Name1_KeyPress=13"_s});

        const QString verlust = name.endsWith(u".kvtml"_s) ? Lektionen : Spalten;
        QCOMPARE(t.meldungen.fragen,
                 gefragt ? QStringList{Frage.arg(name, verlust)} : QStringList());
        // No hint either way: a declined overwrite is not reported as an error.
        QCOMPARE(t.meldungen.hinweise, QStringList());
        QCOMPARE(t.inhalt(name) != vorher, geschrieben);
        // After "Nein" the file panel stays open and the main panel hidden, so another name can be
        // chosen.
        if (!geschrieben)
            t.pruefen({u"LadeFrame.Visible=ja"_s, u"HauptFrame.Visible=nein"_s});
        if (geschrieben) {
            // What was written reads back as what the trainer holds.
            VokabelTabelle zurueck;
            // DateiLesen parses the written file into a fresh table. Its equality with the
            // trainer's table shows that the save lost no pair.
            QVERIFY(DateiLesen(t.ordner.filePath(name), zurueck));
            QVERIFY(zurueck == t.trainer.Tabelle());
        }
    }

    // A word a format cannot hold refuses the save in that format with the true cause,
    // naming the pair or name with the character made visible; nothing is written.
    void speichernNenntDenGrund_data()
    {
        szenarioSpalten();
        const QString nul(QChar(0));
        // A high surrogate without its low half, which is not a valid character on its own.
        const QString halb(QChar(0xD800));
        const QString fehler = u"Hinweise=Dateifehler!\n"_s;
        // ZelleAendern puts "Ba", NUL, "um" into row 2, column 0. The message shows the NUL as
        // U+2400, the visible symbol for NUL. "Geändert" stays empty because nothing was written.
        QTest::newRow("NUL im Wort, CSV")
            << QStringList{u"laden=drei.txt"_s, u"ZelleAendern=2,0,Ba"_s + nul + u"um"_s,
                           u"Speichern"_s, u"Name1=neu.csv"_s, u"Datei"_s}
            << QStringList{fehler + u"Das Wortpaar 2 („Ba\u2400um“ – „tree“) enthält ein "
                                    u"Steuerzeichen, das die CSV-Datei „neu.csv“ nicht "
                                    u"aufnehmen kann."_s,
                           u"Geändert="_s};
        // The own .txt format refuses the same control character, and the message names that
        // format instead.
        QTest::newRow("NUL im Wort, eigenes Format")
            << QStringList{u"laden=drei.txt"_s, u"ZelleAendern=2,0,Ba"_s + nul + u"um"_s,
                           u"Speichern"_s, u"Name1=neu.txt"_s, u"Datei"_s}
            << QStringList{fehler + u"Das Wortpaar 2 („Ba\u2400um“ – „tree“) enthält ein "
                                    u"Steuerzeichen, das die Vokabeldatei „neu.txt“ nicht "
                                    u"aufnehmen kann."_s,
                           u"Geändert="_s};
        // The lone surrogate in row 1, column 1 shows as U+FFFD and is called an invalid
        // character, not a control character.
        QTest::newRow("halbes Surrogatpaar, KVTML")
            << QStringList{u"laden=drei.txt"_s, u"ZelleAendern=1,1,hou"_s + halb + u"se"_s,
                           u"Speichern"_s, u"Name1=neu.kvtml"_s, u"Datei"_s}
            << QStringList{fehler + u"Das Wortpaar 1 („Haus“ – „hou\uFFFDse“) enthält ein "
                                    u"ungültiges Zeichen, das die KVTML-Datei „neu.kvtml“ nicht "
                                    u"aufnehmen kann."_s,
                           u"Geändert="_s};
        // Language names are checked as well. "Ja" answers the question before Neu, OK2 takes the
        // names, and the save by Enter is refused with the language named.
        QTest::newRow("NUL im Namen, TSV")
            << QStringList{u"Ja"_s,
                           u"Neu"_s,
                           u"Sprachenname1=Deu"_s + nul + u"tsch"_s,
                           u"Sprachenname2=Englisch"_s,
                           u"OK2"_s,
                           u"Speichern"_s,
                           u"Name1=neu.tsv"_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{fehler + u"Der Name der Sprache „Deu\u2400tsch“ enthält ein "
                                    u"Steuerzeichen, das die TSV-Datei „neu.tsv“ nicht "
                                    u"aufnehmen kann."_s,
                           u"Geändert="_s};
    }
    // Plays each row built by speichernNenntDenGrund_data.
    void speichernNenntDenGrund() { szenario(); }

    // Another program's file saved once is still another program's file: saving to it a
    // second time asks again, with the warning, and "Nein" writes nothing.
    void zweitesSpeichernFragtWieder_data()
    {
        QTest::addColumn<QString>("name");
        // One row for each foreign extension, named after the file.
        for (const QString &name : {u"neu.csv"_s, u"neu.tsv"_s, u"neu.kvtml"_s})
            QTest::newRow(qPrintable(name)) << name;
    }
    void zweitesSpeichernFragtWieder()
    {
        QFETCH(QString, name);
        Treiber t;
        t.schritte(
            {u"laden=drei.txt"_s, u"Speichern"_s, u"Name1="_s + name, u"Name1_KeyPress=13"_s});
        // The first save creates the file, so nothing is asked.
        QCOMPARE(t.meldungen.fragen, QStringList());
        const QByteArray erstes = t.inhalt(name);
        // A fourth pair makes the second save differ from the first. An unchanged file can then
        // only mean that nothing was written.
        t.schritte({u"Eingeben"_s, u"Text1=Katze"_s, u"Text2=cat"_s, u"Übernehmen"_s,
                    u"Speichern"_s, u"Name1="_s + name, u"Name1_KeyPress=13"_s});
        // The question comes back, although this session wrote the file itself.
        QCOMPARE(t.meldungen.fragen,
                 QStringList{Frage.arg(name, name.endsWith(u".kvtml"_s) ? Lektionen : Spalten)});
        QCOMPARE(t.inhalt(name), erstes);
        // "Nein" cancels only the save: the new pair stays in memory and no hint appears.
        t.pruefen({u"Hinweise="_s, u"PaarAnzahl=4"_s});
    }

    void speichernImFremdformat()
    {
        Treiber t;
        // Both saves use the OK button "Datei". Neither target exists yet, so neither asks.
        t.schritte({u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=aus.csv"_s, u"Datei"_s,
                    u"Speichern"_s, u"Name1=aus.kvtml"_s, u"Datei"_s});
        // The CSV starts with the UTF-8 byte order mark and ends every line with CR LF. Its
        // headers take the separator and the language names.
        QCOMPARE(t.inhalt(u"aus.csv"_s), "\xEF\xBB\xBF#separator:comma\r\n#columns:Deutsch,"
                                         "Englisch\r\nHaus,house\r\nBaum,tree\r\nHund,dog\r\n"_ba);
        // Only the file's base name "aus" in a name element is checked, not the rest of the
        // layout.
        QVERIFY(t.inhalt(u"aus.kvtml"_s).contains("<name>aus</name>"));
        t.pruefen({u"Hinweise="_s, u"Fragen="_s});

        // Loaded from such a file, a save in the own format gives the own format's bytes.
        t.schritte({u"laden=aus.kvtml"_s, u"Speichern"_s, u"Name1=zurueck.txt"_s, u"Datei"_s});
        // The round trip through KVTML keeps everything the own format holds: the bytes equal
        // drei.txt's.
        QCOMPARE(t.inhalt(u"zurueck.txt"_s), t.inhalt(u"drei.txt"_s));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so these tests need no window system.
QTEST_GUILESS_MAIN(TestFremddateien)
#include "tst_fremddateien.moc"
