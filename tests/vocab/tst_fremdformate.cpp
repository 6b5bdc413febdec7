// Other trainers' formats: the corpus as those programs write it, broken variants of
// it, round trips, and the choice by extension.
#include "vocab/vokabelcsv.h"
#include "vocab/vokabeldatei.h"
#include "vocab/vokabelkvtml.h"

#include "bench/formen.h"
#include "kindprozess.h"
#include "tabellentext.h"
#include "wecker.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>
#include <sys/mman.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Vokabelformat)
Q_DECLARE_METATYPE(Ladefehler)

namespace {

QByteArray korpus(const QString &name)
{
    QFile f(QString::fromUtf8(KORPUS_ORDNER) + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt: " + name.toUtf8() + '>');
}

// A table that no reader would produce, to see that a failed read leaves it alone.
VokabelTabelle vorher()
{
    return TabelleAusZeilen({u"Alt1|Alt2"_s, u"bleibt|stays"_s});
}

QByteArray paareCsv(int paare, const QByteArray &trenner)
{
    QByteArray b = "#separator:" + trenner + "\n";
    for (int r = 1; r <= paare; ++r)
        b += "w" + QByteArray::number(r) + (trenner == "tab" ? "\t" : ",") + "t" +
             QByteArray::number(r) + "\n";
    return b;
}

QByteArray paareKvtml2(int paare)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\"><entries>\n";
    for (int r = 1; r <= paare; ++r)
        b += "<entry id=\"" + QByteArray::number(r) + "\"><translation id=\"0\"><text>w" +
             QByteArray::number(r) + "</text></translation><translation id=\"1\"><text>t" +
             QByteArray::number(r) + "</text></translation></entry>\n";
    return b + "</entries></kvtml>\n";
}

QByteArray paareKvtml1(int paare)
{
    QByteArray b = "<?xml version=\"1.0\"?>\n<kvtml>\n";
    for (int r = 1; r <= paare; ++r)
        b += "<e><o>w" + QByteArray::number(r) + "</o><t>t" + QByteArray::number(r) + "</t></e>\n";
    return b + "</kvtml>\n";
}

// The expected rows of a generated file of `paare` pairs.
QStringList paarZeilen(int paare)
{
    QStringList z{u"Sprache 1|Sprache 2"_s};
    for (int r = 1; r <= paare; ++r)
        z << u"w%1|t%1"_s.arg(r);
    return z;
}

// The bytes without the last occurrence of `teil`, which must be there.
QByteArray ohne(QByteArray bytes, const QByteArray &teil)
{
    const qsizetype i = bytes.lastIndexOf(teil);
    if (i < 0)
        qFatal("nicht in den Bytes: %s", teil.constData());
    return bytes.remove(i, teil.size());
}

QByteArray utf16(const QString &text, QStringConverter::Encoding kodierung)
{
    QStringEncoder enc(kodierung, QStringConverter::Flag::WriteBom);
    return enc.encode(text);
}

constexpr qsizetype MiB = 1024 * 1024;

// Seconds after which a read that has not ended counts as hanging: five times what a
// file made to be costly takes in a Debug build on a busy machine, and far below what a
// reader quadratic in it takes. AddressSanitizer slows the readers' own loops tenfold.
// How fast each ends is `make bench`'s to say (bench_quelvarn, Form/…).
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned Alarm = 100;
#else
constexpr unsigned Alarm = 10;
#endif

using formen::wiederholt;

// The start tag of an element `name` with `n` attributes a0="" a1="" and so on.
QByteArray mitAttributen(const QByteArray &name, int n)
{
    QByteArray b = '<' + name;
    for (int i = 0; i < n; ++i)
        b += " a" + QByteArray::number(i) + "=\"\"";
    return b + '>';
}

// Reads the bytes with the reader of the format the name chooses: true, or false and why
// the reader failed. The reader itself, not the load, so that a check of the load before
// it cannot answer for it.
bool fremdLesen(const QString &name, QByteArrayView bytes, VokabelTabelle &t, Lesefehler &fehler)
{
    if (FormatNachName(name) == Vokabelformat::Kvtml)
        return KvtmlLesen(bytes, t, &fehler);
    return CsvLesen(bytes, t, FormatNachName(name) == Vokabelformat::Tsv, &fehler);
}

// A field of /proc/self/status in KiB: "VmRSS" the resident memory, "VmHWM" its peak.
qint64 statusKib(const QByteArray &feld)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(QByteArray(feld + ':')))
            return zeile.mid(feld.size() + 1).simplified().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

class TestFremdformate : public QObject
{
    Q_OBJECT

private slots:
    // A reader that hangs fails its row within seconds, not at CTest's timeout. A row of
    // pathologischeDateien reads its file twice, first in a child with its own alarm.
    void init() { WeckerStellen(3 * Alarm); }
    void cleanup() { WeckerAus(); }

    void formatNachName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Vokabelformat>("format");
        QTest::newRow("csv") << u"w.csv"_s << Vokabelformat::Csv;
        QTest::newRow("CSV") << u"W.CSV"_s << Vokabelformat::Csv;
        QTest::newRow("Tsv") << u"ordner/w.Tsv"_s << Vokabelformat::Tsv;
        QTest::newRow("KVTML") << u"w.KVTML"_s << Vokabelformat::Kvtml;
        QTest::newRow("txt") << u"w.txt"_s << Vokabelformat::Eigenes;
        QTest::newRow("csv dann txt") << u"w.csv.txt"_s << Vokabelformat::Eigenes;
        QTest::newRow("ohne Punkt") << u"csv"_s << Vokabelformat::Eigenes;
        QTest::newRow("xml") << u"w.xml"_s << Vokabelformat::Eigenes;
        QTest::newRow("ohne Endung") << u"abc"_s << Vokabelformat::Eigenes;
        QTest::newRow("csv-Ordner") << u"w.csv/x"_s << Vokabelformat::Eigenes;
    }
    void formatNachName()
    {
        QFETCH(QString, name);
        QFETCH(Vokabelformat, format);
        QCOMPARE(FormatNachName(name), format);
    }

    // Each row: bytes as a program writes them (or a broken variant), the name that
    // chooses the format, and the rows expected; no rows means the read fails.
    void lesen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("erwartet");

        const QByteArray anki = korpus(u"anki-export.tsv"_s);
        QTest::newRow("Anki-Export") << u"a.tsv"_s << anki
                                     << QStringList{u"Deutsch|Englisch"_s,
                                                    u"Haus|house"_s,
                                                    u"Straße|street road"_s,
                                                    u"Bäume & Sträucher|trees & bushes"_s,
                                                    u"Er sagte \"Hallo\"|he said \"hello\""_s,
                                                    u"Grüß Gott|"_s};
        QTest::newRow("Anki-Export, offenes Anführungszeichen")
            << u"a.tsv"_s << ohne(anki, "</div>\"") << QStringList();
        QTest::newRow("Anki-Export als .csv: Kopf gibt den Trenner")
            << u"a.csv"_s << anki.left(anki.indexOf("q7Lm2"))
            << QStringList{u"Deutsch|Englisch"_s, u"Haus|house"_s};
        QTest::newRow("Anki ohne #columns, ohne HTML")
            << u"a.txt.tsv"_s << "#separator:Tab\n#html:false\n<b>fett</b>\t&amp;\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"<b>fett</b>|&amp;"_s};
        QTest::newRow("Anki, Trenner als Zeichen")
            << u"a.csv"_s << "#separator:|\n#columns:Eins|Zwei\na|b,c\n"_ba
            << QStringList{u"Eins|Zwei"_s, u"a|b,c"_s};
        QTest::newRow("Anki, Trenner mit Blank und Großschreibung")
            << u"a.csv"_s << "#separator: Semicolon\r\n#deck:Alles\r\na;b,c\r\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a|b,c"_s};
        // Semicolon and comma on every line: without the header the semicolon wins.
        QTest::newRow("Anki, Komma mit Blanks um den Namen")
            << u"a.csv"_s << "#separator: comma \r\na;b,c\r\nd;e,f\r\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a;b|c"_s, u"d;e|f"_s};
        QTest::newRow("Anki, HTML mit Absätzen, Liste und Zahl mit Nullen")
            << u"a.tsv"_s
            << "#separator:tab\n#html:true\n<p>eins</p><p>zwei</p>\t<ul><li>one</li><li>two</li>"
               "</ul>\nM&#00000228;dchen\tgirl\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"eins zwei|one two"_s, u"Mädchen|girl"_s};

        const QByteArray libre = korpus(u"libreoffice.csv"_s);
        QTest::newRow("LibreOffice, Semikolon, Windows-1252")
            << u"l.csv"_s << libre
            << QStringList{u"Sprache 1|Sprache 2"_s,
                           u"Deutsch|Französisch"_s,
                           u"Haus|maison"_s,
                           u"Guten Tag; Herr|Bonjour; Monsieur"_s,
                           u"zwei Zeilen|deux lignes"_s,
                           u"Er sagte \"ja\"|Il a dit \"oui\""_s,
                           u"Käse|fromage"_s,
                           u"€ Euro|euro"_s};
        QTest::newRow("LibreOffice, offenes Anführungszeichen")
            << u"l.csv"_s << ohne(libre, "\"\"\";") << QStringList();

        const QByteArray komma = korpus(u"komma.csv"_s);
        QTest::newRow("Komma, UTF-8 mit Marke")
            << u"k.csv"_s << komma
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus, das|house"_s, u"Baum|tree, the"_s,
                           u"a,b,c|x, y, z"_s, u"Äpfel|apples"_s};
        QTest::newRow("Komma, offenes Anführungszeichen")
            << u"k.csv"_s << ohne(komma, "z\"") << QStringList();
        QTest::newRow("Komma, ungültiges UTF-8 nach der Marke")
            << u"k.csv"_s << komma + "\xC3(" << QStringList();

        const QByteArray kvtml2 = korpus(u"kvtml2-lektionen.kvtml"_s);
        QTest::newRow("KVTML 2, Lektionen, Noten, drei Sprachen")
            << u"v.kvtml"_s << kvtml2
            << QStringList{u"Deutsch|Englisch"_s, u"Haus|house"_s, u"gehen|to go"_s,
                           u"Fisch <Tier>|"_s, u"Straße|street road"_s};
        QTest::newRow("KVTML 2 ohne </kvtml>")
            << u"v.kvtml"_s << ohne(kvtml2, "</kvtml>") << QStringList();
        QTest::newRow("KVTML 2 ohne ein </entry>")
            << u"v.kvtml"_s << ohne(kvtml2, "</entry>") << QStringList();
        QTest::newRow("KVTML 2, Fehler nach den Einträgen")
            << u"v.kvtml"_s << ohne(kvtml2, "</wordtypes>") << QStringList();
        QTest::newRow("KVTML 2, offenes Attribut")
            << u"v.kvtml"_s << ohne(kvtml2, "7\">") << QStringList();
        // Of the two languages read, an entry needs text in one: one with only a third
        // language, or with blanks only, is no pair.
        QTest::newRow("KVTML 2, Eintrag nur in einer dritten Sprache")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><entries>"
               "<entry id=\"0\"><translation id=\"2\"><text>maison</text></translation></entry>"
               "<entry id=\"1\"><translation id=\"0\"><text>Haus</text></translation>"
               "<translation id=\"1\"><text>house</text></translation></entry>"
               "</entries></kvtml>"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus|house"_s};
        QTest::newRow("KVTML 2, Eintrag nur mit Blanks")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><entries>"
               "<entry><translation id=\"0\"><text>Haus</text></translation>"
               "<translation id=\"1\"><text>house</text></translation></entry>"
               "<entry><translation id=\"0\"><text> </text></translation>"
               "<translation id=\"1\"><text>\t\n </text></translation></entry>"
               "</entries></kvtml>"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus|house"_s};
        // An identifier or translation whose id is missing or no number belongs to no
        // language read; it is not taken as the first.
        QTest::newRow("KVTML 2, Sprache und Übersetzung ohne Nummer")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><identifiers>"
               "<identifier><name>Falsch</name></identifier>"
               "<identifier id=\"0\"><name>Deutsch</name></identifier>"
               "<identifier id=\"1\"><name>Englisch</name></identifier></identifiers>"
               "<entries><entry><translation><text>falsch</text></translation>"
               "<translation id=\"0\"><text>Haus</text></translation>"
               "<translation id=\"1\"><text>house</text></translation></entry>"
               "<entry><translation><text>nur ohne Nummer</text></translation></entry>"
               "</entries></kvtml>"_ba
            << QStringList{u"Deutsch|Englisch"_s, u"Haus|house"_s};
        QTest::newRow("KVTML 2, Nummer, die keine Zahl ist")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><identifiers>"
               "<identifier id=\"x\"><name>Falsch</name></identifier>"
               "<identifier id=\"0\"><name>Deutsch</name></identifier></identifiers>"
               "<entries><entry><translation id=\"\"><text>leer</text></translation>"
               "<translation id=\"1a\"><text>falsch</text></translation>"
               "<translation id=\"0\"><text>Haus</text></translation>"
               "<translation id=\"1\"><text>house</text></translation></entry>"
               "<entry><translation id=\"eins\"><text>nur ohne Zahl</text></translation></entry>"
               "</entries></kvtml>"_ba
            << QStringList{u"Deutsch|Sprache 2"_s, u"Haus|house"_s};
        // The first name and the first text count; later ones are not read.
        QTest::newRow("KVTML 2, zweiter Name einer Sprache")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><identifiers>"
               "<identifier id=\"0\"><name>Deutsch</name><name>Zweitname</name></identifier>"
               "<identifier id=\"1\"><name>Englisch</name></identifier>"
               "<identifier id=\"0\"><name>Noch einer</name></identifier></identifiers>"
               "<entries><entry><translation id=\"0\"><text>Haus</text></translation>"
               "<translation id=\"1\"><text>house</text></translation></entry>"
               "</entries></kvtml>"_ba
            << QStringList{u"Deutsch|Englisch"_s, u"Haus|house"_s};
        QTest::newRow("KVTML 2, zweiter Text einer Übersetzung")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><entries><entry>"
               "<translation id=\"0\"><text>Haus</text><text>Gebäude</text></translation>"
               "<translation id=\"1\"><text>house</text></translation>"
               "<translation id=\"1\"><text>building</text></translation>"
               "</entry></entries></kvtml>"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus|house"_s};
        // Markup inside a word is read through, and what follows it still loads.
        QTest::newRow("KVTML 2, Auszeichnung im Wort")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><identifiers>"
               "<identifier id=\"0\"><name>Deu<b>tsch</b></name></identifier></identifiers>"
               "<entries><entry><translation id=\"0\"><text>Ha<b>u<i>s</i></b></text>"
               "</translation><translation id=\"1\"><text><i>ho</i>use</text></translation>"
               "</entry><entry><translation id=\"0\"><text>Baum</text></translation>"
               "<translation id=\"1\"><text>tree</text></translation></entry>"
               "</entries></kvtml>"_ba
            << QStringList{u"Deutsch|Sprache 2"_s, u"Haus|house"_s, u"Baum|tree"_s};

        const QByteArray kvtml1 = korpus(u"kvtml1.kvtml"_s);
        QTest::newRow("KVTML 1") << u"v.kvtml"_s << kvtml1
                                 << QStringList{u"Deutsch|Latein"_s, u"Haus|domus"_s,
                                                u"Hund & Katze|canis & feles"_s, u"Tür|porta"_s};
        QTest::newRow("KVTML 1 ohne ein </e>")
            << u"v.kvtml"_s << ohne(kvtml1, "</e>") << QStringList();
        QTest::newRow("KVTML 1, Eintrag nur mit Blanks")
            << u"v.kvtml"_s << "<kvtml><e><o> </o><t>\t</t></e><e><o>a</o><t>b</t></e></kvtml>"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a|b"_s};
        // The first <o> and the first <t> of an entry are its pair.
        QTest::newRow("KVTML 1, mehrere <t>: die erste ist die Übersetzung")
            << u"v.kvtml"_s
            << "<kvtml><e><o l=\"Deutsch\">Haus</o><t l=\"Englisch\">house</t>"
               "<t l=\"Französisch\">maison</t></e>"
               "<e><o>Baum</o><o>Strauch</o><t>tree</t><t>arbre</t></e></kvtml>"_ba
            << QStringList{u"Deutsch|Englisch"_s, u"Haus|house"_s, u"Baum|tree"_s};
        QTest::newRow("KVTML 1, das erste l= nennt die Sprache")
            << u"v.kvtml"_s
            << "<kvtml><e><o>Hund</o><t>dog</t></e>"
               "<e><o l=\"Deutsch\">Haus</o><t l=\"Englisch\">house</t></e>"
               "<e><o l=\"Latein\">domus</o><t l=\"Italienisch\">casa</t></e></kvtml>"_ba
            << QStringList{u"Deutsch|Englisch"_s, u"Hund|dog"_s, u"Haus|house"_s, u"domus|casa"_s};
        QTest::newRow("KVTML 1, Auszeichnung im Wort")
            << u"v.kvtml"_s
            << "<kvtml><e><o>Ha<b>u</b>s</o><t>house</t></e><e><o>Baum</o><t>tree</t></e>"
               "</kvtml>"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus|house"_s, u"Baum|tree"_s};

        QTest::newRow("XML, aber kein KVTML")
            << u"v.kvtml"_s << "<?xml version=\"1.0\"?><html><e><o>a</o><t>b</t></e></html>"_ba
            << QStringList();
        QTest::newRow("leere .kvtml") << u"v.kvtml"_s << QByteArray() << QStringList();
        // Every such file has a DOCTYPE; an entity it does not declare is then no
        // error of the parser, and its characters would be missing from the word.
        QTest::newRow("KVTML 2, unbekannte Entität im Text")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"
               "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\">"
               "<text>M&auml;dchen</text></translation><translation id=\"1\"><text>girl</text>"
               "</translation></entry></entries></kvtml>"_ba
            << QStringList();
        QTest::newRow("KVTML 2, unbekannte Entität im Namen")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml SYSTEM \"kvtml2.dtd\"><kvtml version=\"2.0\"><identifiers>"
               "<identifier id=\"0\"><name>Fran&ccedil;ais</name></identifier></identifiers>"
               "<entries><entry><translation id=\"0\"><text>a</text></translation>"
               "</entry></entries></kvtml>"_ba
            << QStringList();
        QTest::newRow("KVTML 1, unbekannte Entität")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml SYSTEM \"kvtml.dtd\"><kvtml><e><o>a&nbsp;b</o><t>c</t></e></kvtml>"_ba
            << QStringList();
        // A declared entity fails too: no such program declares one, and each reference
        // would expand it.
        QTest::newRow("KVTML 1, erklärte Entität")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml [<!ENTITY ae \"\xC3\xA4\">]><kvtml><e><o>M&ae;dchen</o><t>girl</t>"
               "</e></kvtml>"_ba
            << QStringList();
        QTest::newRow("KVTML, unbekannte Kodierung")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\" encoding=\"x-gibt-es-nicht\"?><kvtml><e><o>a</o></e></kvtml>"_ba
            << QStringList();
        QTest::newRow("KVTML, ungültiges UTF-8")
            << u"v.kvtml"_s << "<?xml version=\"1.0\"?><kvtml><e><o>\xC3(</o></e></kvtml>"_ba
            << QStringList();

        for (int paare : {10000, 10001}) {
            const QStringList erwartet = paare == 10000 ? paarZeilen(paare) : QStringList();
            QTest::addRow("CSV, %d Paare", paare)
                << u"p.csv"_s << paareCsv(paare, "comma") << erwartet;
            QTest::addRow("TSV, %d Paare", paare)
                << u"p.tsv"_s << paareCsv(paare, "tab") << erwartet;
            QTest::addRow("KVTML 2, %d Paare", paare)
                << u"p.kvtml"_s << paareKvtml2(paare) << erwartet;
            QTest::addRow("KVTML 1, %d Paare", paare)
                << u"p.kvtml"_s << paareKvtml1(paare) << erwartet;
        }

        // Encodings.
        const QString text = u"#columns:Deutsch,Griechisch\r\nÄrger,θυμός\r\n"_s;
        const QStringList griechisch{u"Deutsch|Griechisch"_s, u"Ärger|θυμός"_s};
        QTest::newRow("UTF-16 LE mit Marke")
            << u"g.csv"_s << utf16(text, QStringConverter::Utf16LE) << griechisch;
        QTest::newRow("UTF-16 BE mit Marke")
            << u"g.csv"_s << utf16(text, QStringConverter::Utf16BE) << griechisch;
        QTest::newRow("UTF-16, ein Byte zu viel")
            << u"g.csv"_s << utf16(text, QStringConverter::Utf16LE) + 'x' << QStringList();
        QTest::newRow("UTF-16, halbes Surrogatpaar") << u"g.csv"_s
                                                     << "\xFF\xFE"
                                                        "a\0,\0\x3D\xD8\n\0"_ba
                                                     << QStringList();
        QTest::newRow("UTF-8 ohne Marke") << u"g.csv"_s << text.toUtf8() << griechisch;
        QTest::newRow("zweite Marke bleibt Text")
            << u"g.csv"_s
            << "\xEF\xBB\xBF\xEF\xBB\xBF"
               "a,b\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"\uFEFFa|b"_s};

        // Records and separators.
        QTest::newRow("Tab vor Semikolon und Komma")
            << u"t.csv"_s << "a;1\tb,2\nc;3\td,4\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a;1|b,2"_s, u"c;3|d,4"_s};
        QTest::newRow("Trenner auf den meisten Zeilen")
            << u"t.csv"_s << "Haus,Dach;house\nBaum;tree\nHund;dog\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus,Dach|house"_s, u"Baum|tree"_s,
                           u"Hund|dog"_s};
        QTest::newRow("Trenner in Anführungszeichen zählt nicht")
            << u"t.csv"_s << "\"a;b\",c\n\"d;e\",f\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a;b|c"_s, u"d;e|f"_s};
        QTest::newRow("Trenner in Anführungszeichen nach einem Komma zählt nicht")
            << u"t.csv"_s << "Haus,\"Dach; Giebel\"\nBaum,\"Ast; Zweig\"\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus|Dach; Giebel"_s, u"Baum|Ast; Zweig"_s};
        QTest::newRow("eine Spalte")
            << u"t.csv"_s << "Haus\nBaum"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Haus|"_s, u"Baum|"_s};
        QTest::newRow("nur CR, leere Zeilen, leere Paare")
            << u"t.csv"_s << "a,b\r\r\n,\r ,  \rc,\r,d"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a|b"_s, u"c|"_s, u"|d"_s};
        QTest::newRow("# nur vor dem ersten Datensatz ein Kopf")
            << u"t.csv"_s << "#Kommentar\na,b\n#c,d\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a|b"_s, u"#c|d"_s};
        QTest::newRow("Anführungszeichen mitten im Feld bleibt")
            << u"t.csv"_s << "a\"b,\"c\"d\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a\"b|cd"_s};
        QTest::newRow("Zeilenumbrüche im Feld, je ein Blank")
            << u"t.csv"_s << "\"a\r\nb\nc\rd\",e"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a b c d|e"_s};
        QTest::newRow("Sonderspalten ohne #columns")
            << u"t.tsv"_s << "#separator:tab\n#notetype column:1\n#deck column:3\nT\ta\tD\tb\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a|b"_s};
        QTest::newRow("Leerzeilen vor und zwischen den Kopfzeilen")
            << u"t.csv"_s << "\r\n\n#separator:;\n\n#columns:A;B\n\na,b;c\n"_ba
            << QStringList{u"A|B"_s, u"a,b|c"_s};
        // A quote inside a field is text to the reader; the separator is found the
        // same way, or every pair after an inch mark would lose its translation.
        QTest::newRow("Semikolon, Zollzeichen im Wort")
            << u"z.csv"_s << "Nagel 5\";nail 5 inch\nHaus;house\nBaum;tree\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Nagel 5\"|nail 5 inch"_s, u"Haus|house"_s,
                           u"Baum|tree"_s};
        QTest::newRow("Semikolon, Komma in Anführung, verdoppelte Anführung")
            << u"z.csv"_s << "\"a, \"\"b\"\", c\";d\n\"e,f\";g\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a, \"b\", c|d"_s, u"e,f|g"_s};
        // The ';' of a character reference is text: it never counts when the separator is
        // guessed, with or without HTML. An '&' that begins none leaves its ';' counted.
        QTest::newRow("Komma, Zeichenreferenz im Wort")
            << u"r.csv"_s << "Tom &amp; Jerry,Tom und Jerry\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Tom &amp; Jerry|Tom und Jerry"_s};
        QTest::newRow("Komma, Zeichenreferenz als HTML")
            << u"r.csv"_s << "#html:true\nTom &amp; Jerry,Tom und Jerry\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"Tom & Jerry|Tom und Jerry"_s};
        QTest::newRow("Komma, Zahlreferenzen")
            << u"r.csv"_s << "M&#228;dchen,girl\nB&#xE4;r,bear\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"M&#228;dchen|girl"_s, u"B&#xE4;r|bear"_s};
        QTest::newRow("keine Zeichenreferenz: & vor Blank, #, Ziffer")
            << u"r.csv"_s << "a & b;c,d\ne &#; f;g,h\ni &1; j;k,l\n"_ba
            << QStringList{u"Sprache 1|Sprache 2"_s, u"a & b|c,d"_s, u"e &#| f"_s, u"i &1| j"_s};
        // The separator comes from all of the first 100 lines, whatever ends them, and
        // from no later line: 50 with a comma and 50 with a semicolon make a tie, which
        // the semicolon wins; line 101 with a comma does not count.
        for (const QByteArray &ende : {"\n"_ba, "\r\n"_ba, "\r"_ba}) {
            QByteArray b;
            QStringList zeilen{u"Sprache 1|Sprache 2"_s};
            for (int i = 1; i <= 100; ++i) {
                b += (i <= 50 ? "a,b" : "c;d") + ende;
                zeilen << (i <= 50 ? u"a,b|"_s : u"c|d"_s);
            }
            QTest::addRow("Trenner aus 100 Zeilen, Zeilenende %s", ende.toHex().constData())
                << u"h.csv"_s << b + "e,f" + ende << zeilen + QStringList{u"e,f|"_s};
        }
        // With no separator in them, a .tsv reads at tabs, a .csv at commas.
        QByteArray ohneTrenner = QByteArray("x\r\n").repeated(100) + "a\tb,c\r\n";
        QStringList xe{u"Sprache 1|Sprache 2"_s};
        for (int i = 0; i < 100; ++i)
            xe << u"x|"_s;
        QTest::newRow("TSV ohne Tab in 100 Zeilen")
            << u"o.tsv"_s << ohneTrenner << xe + QStringList{u"a|b,c"_s};
        QTest::newRow("CSV ohne Trenner in 100 Zeilen")
            << u"o.csv"_s << ohneTrenner << xe + QStringList{u"a\tb|c"_s};
        QTest::newRow("leere Datei")
            << u"t.csv"_s << QByteArray() << QStringList{u"Sprache 1|Sprache 2"_s};
    }
    void lesen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, erwartet);
        VokabelTabelle t = vorher();
        const bool ok = NachFormatLesen(name, bytes, t).ok();
        if (erwartet.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY(t == vorher());
        } else {
            QVERIFY(ok);
            QCOMPARE(Zeilen(t), erwartet);
        }
    }

    void html_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("Tags") << u"<b>fett</b> und <i class=\"x\">schräg</i>"_s
                              << u"fett und schräg"_s;
        QTest::newRow("br") << u"eins<br>zwei<BR/>drei<br />vier"_s << u"eins zwei drei vier"_s;
        QTest::newRow("Blöcke") << u"<div>eins</div><div>zwei</div>"_s << u"eins zwei"_s;
        QTest::newRow("Absätze") << u"<p>eins</p><P class=\"b\">zwei</P>"_s << u"eins zwei"_s;
        QTest::newRow("Liste") << u"<ul><li>eins</li><LI>zwei</LI></ul>"_s << u"eins zwei"_s;
        QTest::newRow("Entitäten") << u"&lt;a&gt; &amp;&quot;&apos;&nbsp;x"_s << u"<a> &\"' x"_s;
        QTest::newRow("Zahlen") << u"&#228;&#xFC;&#x1F600;"_s << u"äü\U0001F600"_s;
        QTest::newRow("Zahlen mit Nullen") << u"&#00000228;&#x000FC;"_s << u"äü"_s;
        QTest::newRow("keine Entität") << u"a & b &foo; &#0; &#xD800; &#x110000;"_s
                                       << u"a & b &foo; &#0; &#xD800; &#x110000;"_s;
        QTest::newRow("kein Tag") << u"1 < 2 > 0"_s << u"1 < 2 > 0"_s;
        QTest::newRow("offener Tag") << u"a <b"_s << u"a <b"_s;
        QTest::newRow("Kommentar") << u"a<!-- x -->b"_s << u"ab"_s;
        QTest::newRow("Blanks am Rand") << u"<br> a <br>"_s << u"a"_s;
    }
    void html()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(HtmlAlsText(html), text);
    }

    // Write, then read: the same names and pairs, through files and the choice by name.
    void rundreise_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("zeilen");
        const QStringList schwierig{
            u"Deutsch, mit Komma|\"Englisch\""_s,
            u"Haus|house"_s,
            u"Straße, die|\"the\" street"_s,
            u"#Raute|# am Anfang"_s,
            u"\"zitiert\" und mehr|a\"b"_s,
            u"<b>kein Tag</b> &amp;|1 < 2"_s,
            u" Blank am Rand |\U0001F600 θυμός €"_s,
            u"nur links|"_s,
            u"|nur rechts"_s,
            u"Semikolon; hier|Tab\there"_s,
        };
        for (const QString &endung : {u"csv"_s, u"kvtml"_s}) {
            QTest::addRow("%s", qPrintable(endung)) << u"w."_s + endung << schwierig;
            QTest::addRow("%s, leer", qPrintable(endung))
                << u"w."_s + endung << QStringList{u"A|B"_s};
        }
        // Tabs become blanks in a tab-separated file; all else stays.
        QStringList tsv = schwierig;
        tsv.last() = u"Semikolon; hier|Tab here"_s;
        QTest::newRow("tsv") << u"w.tsv"_s << tsv;
        QTest::newRow("tsv, Tab im Namen")
            << u"w.tsv"_s << QStringList{u"De\tutsch|\"En\""_s, u"a|b"_s};
        QTest::newRow("CSV, 10000 Paare") << u"w.csv"_s << paarZeilen(10000);
        QTest::newRow("KVTML, 10000 Paare") << u"w.kvtml"_s << paarZeilen(10000);
    }
    void rundreise()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, zeilen);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(name);
        QVERIFY(DateiSchreiben(pfad, TabelleAusZeilen(zeilen)));
        VokabelTabelle zurueck;
        QVERIFY(DateiLesen(pfad, zurueck));
        QStringList erwartet = zeilen;
        // A tab in a name becomes a blank as in a cell.
        if (name.endsWith(u".tsv"_s))
            erwartet.first().replace(u'\t', u' ');
        QCOMPARE(Zeilen(zurueck), erwartet);
    }

    void geschriebeneDateien()
    {
        const VokabelTabelle t =
            TabelleAusZeilen({u"Deutsch|Englisch"_s, u"Käse, alt|old cheese"_s, u"#1|one"_s});
        QCOMPARE(CsvKodieren(t), "\xEF\xBB\xBF#separator:comma\r\n#columns:Deutsch,Englisch\r\n"
                                 "\"K\xC3\xA4se, alt\",old cheese\r\n\"#1\",one\r\n"_ba);
        QCOMPARE(TsvKodieren(t), "#separator:tab\n#columns:Deutsch\tEnglisch\n"
                                 "K\xC3\xA4se, alt\told cheese\n\"#1\"\tone\n"_ba);

        // Another program lists only entries that belong to a lesson.
        const QString xml = QString::fromUtf8(KvtmlKodieren(t, u"Lektion <1>"_s));
        QVERIFY(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s));
        QVERIFY(xml.contains(u"<kvtml version=\"2.0\">"_s));
        QVERIFY(xml.contains(u"<identifier id=\"1\">\n   <name>Englisch</name>"_s));
        QVERIFY(xml.contains(u"<translation id=\"0\">\n    <text>Käse, alt</text>"_s));
        QVERIFY(xml.contains(u"<lessons>\n  <container>\n   <name>Lektion &lt;1&gt;</name>"_s));
        QVERIFY(xml.contains(u"<entry id=\"0\"/>\n   <entry id=\"1\"/>\n  </container>"_s));
        // Lessons that are not in practice are not asked.
        QVERIFY(
            xml.contains(u"<name>Lektion &lt;1&gt;</name>\n   <inpractice>true</inpractice>"_s));
        QCOMPARE(xml.count(u"<entry "_s), 4);
    }

    void kvtmlLektionHeisstWieDieDatei()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"Meine Wörter.Kvtml"_s);
        QVERIFY(DateiSchreiben(pfad, TabelleAusZeilen({u"A|B"_s, u"a|b"_s})));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll())
                    .contains(u"<container>\n   <name>Meine Wörter</name>"_s));
    }

    // Characters XML cannot hold would make the file unreadable.
    void kvtmlOhneUnerlaubteZeichen()
    {
        const VokabelTabelle t = TabelleAusZeilen({u"A\x01|B"_s, u"a\x1F"
                                                                 u"b|\uFFFE"_s});
        VokabelTabelle zurueck;
        QVERIFY(KvtmlLesen(KvtmlKodieren(t, u"x"_s), zurueck));
        QCOMPARE(Zeilen(zurueck), (QStringList{u"A\uFFFD|B"_s, u"a\uFFFDb|\uFFFD"_s}));
    }

    // A pair without text on either side is no pair; no writer writes it. Readers skip
    // such a pair too, so the file's bytes show it.
    void leerePaareWerdenNichtGeschrieben_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : {u"w.csv"_s, u"w.tsv"_s, u"w.kvtml"_s})
            QTest::newRow(qPrintable(name)) << name;
    }
    void leerePaareWerdenNichtGeschrieben()
    {
        QFETCH(QString, name);
        const VokabelTabelle t =
            TabelleAusZeilen({u"A|B"_s, u"a|b"_s, u" | "_s, u"|"_s, u"c|d"_s, u"\t|  "_s});
        VokabelTabelle zurueck;
        QVERIFY(NachFormatLesen(name, NachFormatKodieren(name, t, Kodierung::Utf8), zurueck).ok());
        QCOMPARE(Zeilen(zurueck), (QStringList{u"A|B"_s, u"a|b"_s, u"c|d"_s}));

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(name);
        QVERIFY(DateiSchreiben(pfad, t));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const VokabelTabelle ohneLeere = TabelleAusZeilen({u"A|B"_s, u"a|b"_s, u"c|d"_s});
        QCOMPARE(f.readAll(), NachFormatKodieren(name, ohneLeere, Kodierung::Utf8));
    }

    // A broken file names the line of its fault where the reader knows it.
    void lesefehlerNenntDieZeile()
    {
        VokabelTabelle t;
        Lesefehler fehler;
        QVERIFY(!KvtmlLesen("<?xml version=\"1.0\"?>\n<kvtml>\n<e><o>Haus</t>\n</kvtml>\n", t,
                            &fehler));
        QCOMPARE(fehler.ursache, Ladefehler::Formatfehler);
        QCOMPARE(fehler.zeile, 3);
    }

    // The limits the readers set, and the line they name of a file they refuse: each row
    // with a line fails with it, each row without loads the rows given.
    void grenzenUndZeilen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList ab{u"Sprache 1|Sprache 2"_s, u"a|b"_s};
        const QByteArray eintrag = "<e><o>a</o><t>b</t></e>";

        // A quote never closed: the line it opens on.
        QTest::newRow("CSV, Anführung offen nach den Kopfzeilen")
            << u"t.csv"_s << "#separator:comma\n#columns:A,B\na,b\nc,\"d\ne,f\r\ng,h\n"_ba << 4
            << QStringList();
        QTest::newRow("CSV, Anführung offen nach CR LF und CR")
            << u"t.csv"_s << "a,b\r\nc,d\r\re,\"f\n"_ba << 4 << QStringList();
        QTest::newRow("CSV, Anführung offen nach einem Feld über zwei Zeilen")
            << u"t.csv"_s << "a,\"b\nc\"\nd,\"e"_ba << 3 << QStringList();
        QTest::newRow("TSV, Anführung offen in Zeile 1")
            << u"t.tsv"_s << "\"a\tb\nc\td\n"_ba << 1 << QStringList();

        // Columns that hold no field of the note: each at most once, four at most.
        QTest::newRow("TSV, vier Sonderspalten")
            << u"t.tsv"_s
            << "#separator:tab\n#guid column:1\n#notetype column:2\n#deck column:3\n"
               "#tags column:6\nG\tT\tD\ta\tb\tX\n"_ba
            << 0 << ab;
        QTest::newRow("CSV, eine Sonderspalte fünfmal")
            << u"t.csv"_s << QByteArray("#deck column:1\n").repeated(5) + "D,a,b\n"
            << 0 << ab;
        QTest::newRow("CSV, fünf Sonderspalten")
            << u"t.csv"_s
            << "#separator:comma\n#guid column:1\n#notetype column:2\n#deck column:3\n"
               "#tags column:4\n\n#deck column:5\nG,T,D,X,Y,a,b\n"_ba
            << 7 << QStringList();

        // Whatever follows the last entry is read too: broken markup, or anything after
        // the root, fails the file with its line. So it does after 10000 pairs, where one
        // more entry makes too many only in a file that is otherwise sound.
        QTest::newRow("KVTML, Text nach </kvtml>")
            << u"v.kvtml"_s << "<kvtml>\n" + eintrag + "\n</kvtml>\nRest\n"
            << 4 << QStringList();
        QTest::newRow("KVTML, Element nach </kvtml>")
            << u"v.kvtml"_s << "<kvtml>\n" + eintrag + "\n</kvtml>\n\n<kvtml/>" << 5
            << QStringList();
        QTest::newRow("KVTML 1, kaputt nach dem letzten Eintrag")
            << u"v.kvtml"_s << "<kvtml>\n" + eintrag + "\n<x>\n</kvtml>\n"
            << 4 << QStringList();
        QTest::newRow("KVTML 2, kaputt nach den Einträgen")
            << u"v.kvtml"_s
            << "<kvtml version=\"2.0\"><entries>\n<entry><translation id=\"0\"><text>a</text>"
               "</translation><translation id=\"1\"><text>b</text></translation></entry>\n"
               "</entries>\n<lessons><container></lessons>\n</kvtml>\n"_ba
            << 4 << QStringList();
        QTest::newRow("KVTML 1, 10000 Paare, kaputter 10001.")
            << u"v.kvtml"_s << ohne(paareKvtml1(10001), "</e>") << 10004 << QStringList();
        QTest::newRow("KVTML 2, 10000 Paare, kaputter 10001.")
            << u"v.kvtml"_s << ohne(paareKvtml2(10001), "</entry>") << 10004 << QStringList();
        QTest::newRow("KVTML 1, 10001 Paare, kaputt danach")
            << u"v.kvtml"_s << ohne(paareKvtml1(10001), "</kvtml>") + "<e>" << 10005
            << QStringList();

        // Attributes of an element: 64 at most.
        QTest::newRow("KVTML, 64 Attribute")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\"?>\n<kvtml>" + mitAttributen("e", 64) +
                   "<o>a</o><t>b</t></e></kvtml>"
            << 0 << ab;
        QTest::newRow("KVTML, 65 Attribute")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\"?>\n<kvtml>" + mitAttributen("e", 65) +
                   "<o>a</o><t>b</t></e></kvtml>"
            << 2 << QStringList();
        QTest::newRow("KVTML, 65 Attribute in UTF-16")
            << u"v.kvtml"_s
            << utf16(QString::fromUtf8("<?xml version=\"1.0\"?>\n<kvtml>" + mitAttributen("e", 65) +
                                       "<o>a</o><t>b</t></e></kvtml>"),
                     QStringConverter::Utf16LE)
            << 2 << QStringList();
        // '=' and '>' in values, and markup in comments, CDATA sections and processing
        // instructions, are no markup.
        QTest::newRow("KVTML, = und > in Werten") << u"v.kvtml"_s
                                                  << "<kvtml><e><o a=\"" + QByteArray(100, '=') +
                                                         "\" b='>=>' c=\"'='\">a</o>"
                                                         "<t>b</t></e></kvtml>"
                                                  << 0 << ab;
        QTest::newRow("KVTML, Auszeichnung in Kommentar, CDATA und Anweisung")
            << u"v.kvtml"_s
            << "<kvtml><!-- <!ENTITY x \"y\"> " + mitAttributen("a", 100) +
                   " --><?pi <!ATTLIST x?><e><o><![CDATA[<!ENTITY z \"w\">]]></o><t>b</t></e>"
                   "</kvtml>"
            << 0 << QStringList{u"Sprache 1|Sprache 2"_s, u"<!ENTITY z \"w\">|b"_s};

        // Depth: 256 elements open at most; an empty element opens none.
        QTest::newRow("KVTML, Tiefe 256")
            << u"v.kvtml"_s
            << "<kvtml>\n" + QByteArray("<a>\n").repeated(255) + QByteArray("</a>").repeated(255) +
                   eintrag + "</kvtml>"
            << 0 << ab;
        QTest::newRow("KVTML, Tiefe 257")
            << u"v.kvtml"_s
            << "<kvtml>\n" + QByteArray("<a>\n").repeated(256) + QByteArray("</a>").repeated(256) +
                   eintrag + "</kvtml>"
            << 257 << QStringList();
        QTest::newRow("KVTML, 300 leere Elemente")
            << u"v.kvtml"_s
            << "<kvtml>" + QByteArray("<a/><a b=\"x\"/>").repeated(150) + eintrag + "</kvtml>" << 0
            << ab;
        QTest::newRow("KVTML, / im Wert schließt kein Element")
            << u"v.kvtml"_s
            << "<kvtml>\n" + QByteArray("<a b=\"/\">\n").repeated(256) +
                   QByteArray("</a>").repeated(256) + eintrag + "</kvtml>"
            << 257 << QStringList();

        // The DTD: every markup declaration fails, with its line; comments and processing
        // instructions in it do not, nor a quoted identifier's '>' and '['.
        QTest::newRow("KVTML, DTD nur mit Kommentar und Anweisung")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml SYSTEM \"a>b[c\" [<!-- <!ENTITY --><?pi <!NOTATION?>]>"
               "<kvtml>" +
                   eintrag + "</kvtml>"
            << 0 << ab;
        QTest::newRow("KVTML, DTD mit Element")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml [\n<!ELEMENT kvtml ANY>]><kvtml>" + eintrag + "</kvtml>" << 2
            << QStringList();
        QTest::newRow("KVTML, DTD mit Notation")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml [<!-- a -->\n\n<!NOTATION n SYSTEM \"a>b[c\">]><kvtml>" + eintrag +
                   "</kvtml>"
            << 3 << QStringList();
        QTest::newRow("KVTML, Entität nach > und [ in Anführung")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml SYSTEM \"a[b>\" [<!ENTITY x \"y\">]><kvtml>" + eintrag + "</kvtml>"
            << 1 << QStringList();
        QTest::newRow("KVTML, Parameter-Entität")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml [\n<!ENTITY % p \"<!ELEMENT kvtml ANY>\">\n%p;\n]><kvtml>" +
                   eintrag + "</kvtml>"
            << 2 << QStringList();
        QTest::newRow("KVTML, Attributvorgabe")
            << u"v.kvtml"_s
            << "<!DOCTYPE kvtml [\r\n<!ATTLIST o l CDATA \"Deutsch\">\r\n]><kvtml>" + eintrag +
                   "</kvtml>"
            << 2 << QStringList();
        QTest::newRow("KVTML, erklärt als Latin-1")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><kvtml><e><o>\xE4</o><t>b</t></e>"
               "</kvtml>"_ba
            << 0 << QStringList{u"Sprache 1|Sprache 2"_s, u"ä|b"_s};
    }
    void grenzenUndZeilen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, zeile);
        QFETCH(QStringList, erwartet);
        VokabelTabelle t = vorher();
        Lesefehler fehler;
        const bool ok = fremdLesen(name, bytes, t, fehler);
        if (zeile > 0) {
            QVERIFY(!ok);
            QCOMPARE(fehler.ursache, Ladefehler::Formatfehler);
            QCOMPARE(fehler.zeile, zeile);
            QVERIFY(t == vorher());
        } else {
            QVERIFY(ok);
            QCOMPARE(Zeilen(t), erwartet);
        }
    }

    // Files made to cost a reader time or memory out of proportion to their size: each
    // loads or fails before the Alarm, and needs at most seven times the file and 4 MiB
    // besides the bytes it is given (GroessteDatei). Each row: the file, the cause of its
    // failure or Keiner, the line named, the rows it loads.
    void pathologischeDateien_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Ladefehler>("fehler");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("erwartet");
        const auto laedt = Ladefehler::Keiner;
        const auto format = Ladefehler::Formatfehler;
        const auto zuLang = Ladefehler::WortZuLang;
        const QString namen = u"Sprache 1|Sprache 2"_s;
        constexpr qsizetype KiB = 1024;

        // An '&' opens a reference only with a ';' within 10 characters. Words longer than
        // a cell holds are read as far as the reader's rules go, then refused.
        QByteArray b = FormMachen("csv_html_und", 64 * KiB);
        QTest::newRow("CSV, HTML, ein Feld aus &, 64 KiB")
            << u"a.csv"_s << b << laedt << 0
            << QStringList{namen, u"a|"_s + QString(b.count('&'), u'&')};
        QTest::newRow("CSV, HTML, ein Feld aus &, 1 MiB")
            << u"a.csv"_s << FormMachen("csv_html_und", MiB) << zuLang << 2 << QStringList();
        b = FormMachen("csv_html_crlf", 256 * KiB);
        QTest::newRow("CSV, HTML, a&#13;&#10; wiederholt, 256 KiB")
            << u"a.csv"_s << b << laedt << 0
            << QStringList{namen, u"x|"_s + u"a "_s.repeated(b.count("&#10;")).chopped(1)};
        QTest::newRow("CSV, HTML, a&#13;&#10; wiederholt, 4 MiB")
            << u"a.csv"_s << FormMachen("csv_html_crlf", 4 * MiB) << zuLang << 3 << QStringList();
        b = FormMachen("kvtml_crlf", 256 * KiB);
        QTest::newRow("KVTML, a&#13;&#10; wiederholt, 256 KiB")
            << u"v.kvtml"_s << b << laedt << 0
            << QStringList{namen, u"a "_s.repeated(b.count("&#10;")) + u"|x"_s};
        QTest::newRow("KVTML, a&#13;&#10; wiederholt, 4 MiB")
            << u"v.kvtml"_s << FormMachen("kvtml_crlf", 4 * MiB) << zuLang << 1 << QStringList();
        // 24000 references to 4000 characters were a word of 98 million from 100 KB.
        QTest::newRow("KVTML, Entität von 4000 Zeichen, Verweise bis 1 MiB")
            << u"v.kvtml"_s << FormMachen("kvtml_entitaet", MiB) << format << 3 << QStringList();
        QTest::newRow("KVTML, Entität SYSTEM, nicht aus der Datei")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [<!ENTITY x SYSTEM "
               "\"file:///etc/passwd\">]>\n<kvtml><e><o>Haus&x;</o><t>house</t></e>"
               "<e><o>&x;</o><t>b</t></e></kvtml>\n"_ba
            << format << 2 << QStringList();
        QTest::newRow("KVTML, Entität PUBLIC, nicht aus der Datei")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
               "\"http://edu.kde.org/kvtml/kvtml2.dtd\" [\n<!ENTITY x PUBLIC \"-//x//y\" "
               "\"http://example.org/x\">]>\n<kvtml><e><o>Haus&x;</o><t>house</t></e></kvtml>\n"_ba
            << format << 3 << QStringList();
        // The parser compares each attribute with every other.
        QTest::newRow("KVTML, 200000 Attribute")
            << u"v.kvtml"_s
            << "<?xml version=\"1.0\"?>\n<kvtml>\n" + mitAttributen("e", 200000) +
                   "<o>a</o><t>b</t></e></kvtml>\n"
            << format << 3 << QStringList();
        // UTF-7 writes '=' and '"' in other bytes than ASCII's.
        b = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><kvtml><e";
        for (int i = 0; i < 200000; ++i)
            b += " a" + QByteArray::number(i) + "+AD0AIgAi-";
        QTest::newRow("KVTML in UTF-7, 200000 Attribute")
            << u"v.kvtml"_s << b + "><o>a</o><t>b</t></e></kvtml>" << format << 1 << QStringList();
        // A declaration in ASCII that names UTF-16: the parser reads on in UTF-16 at
        // twice the declaration's length in bytes, where a check of the bytes in UTF-16
        // from their start would still be in the comment that the bytes before open.
        const QString nachErklaerung = u"<kvtml>"_s +
                                       QString::fromLatin1(mitAttributen("e", 200000)) +
                                       u"<o>--></o><t>b</t></e></kvtml>"_s;
        b = "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\n" +
            utf16(u"<!--"_s.leftJustified(20), QStringConverter::Utf16LE).sliced(2) +
            utf16(nachErklaerung, QStringConverter::Utf16LE).sliced(2);
        QTest::newRow("KVTML, UTF-16 nach einer Erklärung in ASCII, 200000 Attribute")
            << u"v.kvtml"_s << b << format << 1 << QStringList();
        // The parser checks each element against each default.
        QByteArray dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n";
        for (int i = 0; i < 16000; ++i)
            dtd += "<!ATTLIST e a" + QByteArray::number(i) + " CDATA \"x\">\n";
        // The parser keeps each declaration of a notation: 9.7 times the file.
        for (const qsizetype groesse : {MiB, 16 * MiB})
            QTest::addRow("KVTML, Notationen, %lld MiB", qlonglong(groesse / MiB))
                << u"v.kvtml"_s << FormMachen("kvtml_notationen", groesse) << format << 3
                << QStringList();
        QTest::newRow("KVTML, 16000 Attributvorgaben, 1 MiB")
            << u"v.kvtml"_s << wiederholt(dtd + "]>\n<kvtml>", "<e/>", "</kvtml>\n", MiB) << format
            << 3 << QStringList();
        // The parser keeps each open element, about 240 bytes a level.
        QTest::newRow("KVTML, verschachtelt, 4 MiB")
            << u"v.kvtml"_s << FormMachen("kvtml_verschachtelt", 4 * MiB) << format << 257
            << QStringList();
        // Resolving a namespace searched every declaration in scope, for each element.
        QTest::newRow("KVTML, 16256 Namensräume in 254 Ebenen, 4 MiB")
            << u"v.kvtml"_s << FormMachen("kvtml_namensraeume", 4 * MiB) << laedt << 0
            << QStringList{namen, u"a|b"_s};
        // Anki writes four at most, and each once.
        b.clear();
        for (int n = 1; b.size() < 6 * MiB; ++n)
            b += "#deck column:" + QByteArray::number(n) + '\n';
        QTest::newRow("CSV, #deck column:1, 2, 3 … bis 6 MiB") << u"a.csv"_s << b + "a,b\n"
                                                               << format << 5 << QStringList();
        // A reader keeps only the two fields it uses.
        QTest::newRow("CSV, 16 MiB Kommas") << u"a.csv"_s << FormMachen("csv_kommas", 16 * MiB)
                                            << laedt << 0 << QStringList{namen, u"a|b"_s, u"c|d"_s};
        // A word as long as the file, with a line break: the one-line rule works in place.
        b = FormMachen("kvtml_wort", 64 * KiB);
        QTest::newRow("KVTML, ein Wort von 64 KiB mit Zeilenumbruch")
            << u"v.kvtml"_s << b << laedt << 0
            << QStringList{namen, QString(b.count('w'), u'w') + u" |x"_s};
        QTest::newRow("KVTML, ein Wort von 16 MiB mit Zeilenumbruch")
            << u"v.kvtml"_s << FormMachen("kvtml_wort", 16 * MiB) << zuLang << 1 << QStringList();
        b = FormMachen("csv_html_wort", 64 * KiB);
        QTest::newRow("CSV, HTML, ein Wort von 64 KiB mit Zeilenumbruch")
            << u"a.csv"_s << b << laedt << 0
            << QStringList{namen, u"a|"_s + QString(b.count('w'), u'w')};
        QTest::newRow("CSV, HTML, ein Wort von 16 MiB mit Zeilenumbruch")
            << u"a.csv"_s << FormMachen("csv_html_wort", 16 * MiB) << zuLang << 3 << QStringList();
    }
    void pathologischeDateien()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Ladefehler, fehler);
        QFETCH(int, zeile);
        QFETCH(QStringList, erwartet);

        // Measured in a child, whose peak memory is its own, and which a reader that hangs
        // or expands without end cannot keep from ending.
        struct Messung
        {
            qint64 kib = -1;
        };
        void *geteilt = ::mmap(nullptr, sizeof(Messung), PROT_READ | PROT_WRITE,
                               MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        QVERIFY(geteilt != MAP_FAILED);
        auto *messung = new (geteilt) Messung;
        const auto begrenzen = [] {
            alarm(Alarm);
            QFile statm(u"/proc/self/statm"_s);
            if (!statm.open(QIODevice::ReadOnly))
                _exit(2);
            const rlim_t jetzt =
                statm.readAll().split(' ').value(0).toULongLong() * rlim_t(sysconf(_SC_PAGESIZE));
            const rlimit grenze{jetzt + (rlim_t(2) << 30), RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &grenze) != 0)
                _exit(2);
        };
        const int ende = imKindprozess(begrenzen, [&] {
            // Memory earlier rows freed would count as free of charge when used again;
            // once it is given back, the peak starts from what is left.
            malloc_trim(0);
            QFile spitze(u"/proc/self/clear_refs"_s);
            if (!spitze.open(QIODevice::WriteOnly) || spitze.write("5") != 1)
                return false;
            spitze.close();
            const qint64 vorher = statusKib("VmHWM");
            if (vorher < 0)
                return false;
            VokabelTabelle t;
            Lesefehler fehler;
            fremdLesen(name, bytes, t, fehler);
            messung->kib = statusKib("VmHWM") - vorher;
            return true;
        });
        [[maybe_unused]] const Messung gemessen = *messung; // not measured under ASan
        ::munmap(geteilt, sizeof(Messung));
        QVERIFY2(ende == 0, qPrintable(u"no end within %1 s, more than 2 GiB, or no /proc/self "
                                       u"to measure in"_s.arg(Alarm)));
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps freed blocks in quarantine, and a shadow of each byte.
        const qint64 grenzeKib = (7 * bytes.size() + 4 * MiB) / 1024;
        QVERIFY2(
            gemessen.kib >= 0 && gemessen.kib <= grenzeKib,
            qPrintable(u"%1 KiB at the peak, %2 KiB allowed"_s.arg(gemessen.kib).arg(grenzeKib)));
#endif

        VokabelTabelle t = vorher();
        Lesefehler gelesen;
        const bool ok = fremdLesen(name, bytes, t, gelesen);
        if (fehler == Ladefehler::Keiner) {
            QVERIFY(ok);
            QCOMPARE(t, TabelleAusZeilen(erwartet));
        } else {
            QVERIFY(!ok);
            QCOMPARE(gelesen.ursache, fehler);
            QCOMPARE(gelesen.zeile, zeile);
            QVERIFY(t == vorher());
        }
    }

    // The own format stays for every other name.
    void eigenesFormatFuerAndereNamen()
    {
        const VokabelTabelle t = TabelleAusZeilen({u"A|B"_s, u"a|b"_s});
        for (const QString &name : {u"w.txt"_s, u"w"_s, u"w.csv.bak"_s})
            QCOMPARE(NachFormatKodieren(name, t, Kodierung::Windows1252),
                     "A\r\nB\r\na\r\nb\r\n"_ba);
        VokabelTabelle gelesen;
        QVERIFY(NachFormatLesen(u"w.txt"_s, "a,b\r\nc,d\r\n", gelesen).ok());
        QCOMPARE(Zeilen(gelesen), QStringList{u"a,b|c,d"_s});
    }
};

QTEST_GUILESS_MAIN(TestFremdformate)
#include "tst_fremdformate.moc"
