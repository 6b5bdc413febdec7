#include "dokument/vokabeldokument.h"

#include "vocab/dateizugriff.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A document of named languages with pairs "w1|t1" .. "wn|tn", saved.
void Fuellen(Vokabeldokument &d, int anzahl)
{
    d.Benennen(u"Deutsch"_s, u"Englisch"_s);
    for (int i = 1; i <= anzahl; ++i)
        d.PaarAnfuegen(u"w%1"_s.arg(i), u"t%1"_s.arg(i));
}

QString Woerter(const Vokabeldokument &d)
{
    QStringList w;
    for (int z = 1; z <= d.PaarAnzahl(); ++z)
        w << d.Tabelle().Zelle(0, z);
    return w.join(u',');
}

// Every signal of the document in the order it came, with its rows, and what the table
// held at that moment: "-(2,3)" announced with the rows still there, "x(2,3)" done.
class Mitschrift : public QObject
{
public:
    explicit Mitschrift(const Vokabeldokument &d) : m_d(d)
    {
        using D = Vokabeldokument;
        connect(&d, &D::paareWerdenEingefuegt, this, [this](int a, int b) { neu(u"+?"_s, a, b); });
        connect(&d, &D::paareEingefuegt, this, [this](int a, int b) { neu(u"+"_s, a, b); });
        connect(&d, &D::paareWerdenEntfernt, this, [this](int a, int b) { neu(u"-?"_s, a, b); });
        connect(&d, &D::paareEntfernt, this, [this](int a, int b) { neu(u"-"_s, a, b); });
        connect(&d, &D::zelleGeaendert, this, [this](int a, int b) { neu(u"z"_s, a, b); });
        connect(&d, &D::wirdZurueckgesetzt, this, [this] { zeilen << u"reset?"_s; });
        connect(&d, &D::zurueckgesetzt, this, [this] { zeilen << u"reset"_s; });
        connect(&d, &D::ungespeichertGeaendert, this,
                [this](bool g) { zeilen << (g ? u"ungespeichert"_s : u"gespeichert"_s); });
    }
    QStringList zeilen;

private:
    void neu(const QString &was, int a, int b)
    {
        zeilen << u"%1(%2,%3) %4"_s.arg(was).arg(a).arg(b).arg(Woerter(m_d));
    }
    const Vokabeldokument &m_d;
};

} // namespace

class TestVokabeldokument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pair keeps its identity through edits and through the insertion and removal of
    // other rows; a removed pair has no row, and its id goes to no other pair.
    void paarIdUeberlebtAenderungen()
    {
        Vokabeldokument d;
        Fuellen(d, 5);
        const PaarId vier = d.Id(4);
        const PaarId zwei = d.Id(2);
        QVERIFY(vier.Gueltig());
        QVERIFY(vier != zwei);
        QCOMPARE(d.Zeile(vier), 4);

        QVERIFY(d.ZelleSetzen(4, 1, u"vier"_s));
        QCOMPARE(d.Id(4), vier);
        QCOMPARE(d.PaareEntfernen({1, 2}), 2);
        QCOMPARE(d.Zeile(vier), 2);
        QCOMPARE(d.Wort(vier, 1), u"vier"_s);
        QCOMPARE(d.Zeile(zwei), 0);
        QCOMPARE(d.Wort(zwei, 0), QString());
        const PaarId neu = d.PaarAnfuegen(u"a"_s, u"b"_s);
        QVERIFY(neu != zwei && neu != vier);
        QCOMPARE(d.Zeile(neu), 4);
        QCOMPARE(d.Zeile(vier), 2);
        QCOMPARE(d.Id(0), PaarId());
        QCOMPARE(d.Id(5), PaarId());

        // A load gives every pair a new identity: none of the old ones is found again.
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"v.txt"_s);
        QVERIFY(d.Speichern(pfad).ok());
        QVERIFY(d.Laden(pfad).ok());
        QCOMPARE(d.PaarAnzahl(), 4);
        QCOMPARE(d.Zeile(vier), 0);
        QVERIFY(d.Id(2) != vier);
    }

    // Removed rows go in runs of neighbours, from the last up, each announced while its
    // rows are still there, so that a view can follow with beginRemoveRows.
    void entfernenInLaeufen_data()
    {
        QTest::addColumn<QList<int>>("zeilen");
        QTest::addColumn<QStringList>("signale");
        QTest::newRow("eine") << QList<int>{3}
                              << QStringList{u"-?(3,3) w1,w2,w3,w4,w5"_s, u"-(3,3) w1,w2,w4,w5"_s};
        QTest::newRow("zwei Läufe, ungeordnet, doppelt")
            << QList<int>{5, 2, 3, 2}
            << QStringList{u"-?(5,5) w1,w2,w3,w4,w5"_s, u"-(5,5) w1,w2,w3,w4"_s,
                           u"-?(2,3) w1,w2,w3,w4"_s, u"-(2,3) w1,w4"_s};
        QTest::newRow("außerhalb zählt nicht")
            << QList<int>{0, 6, -1, 1}
            << QStringList{u"-?(1,1) w1,w2,w3,w4,w5"_s, u"-(1,1) w2,w3,w4,w5"_s};
    }
    void entfernenInLaeufen()
    {
        QFETCH(QList<int>, zeilen);
        QFETCH(QStringList, signale);
        Vokabeldokument d;
        Fuellen(d, 5);
        QTemporaryDir ordner;
        QVERIFY(d.Speichern(ordner.filePath(u"v.txt"_s)).ok());
        Mitschrift m(d);
        d.PaareEntfernen(zeilen);
        QCOMPARE(m.zeilen, signale + QStringList{u"ungespeichert"_s});
    }

    // Nothing out of range, and nothing unchanged, is announced or counts as a change.
    void nichtsGeaendert()
    {
        Vokabeldokument d;
        Fuellen(d, 2);
        QTemporaryDir ordner;
        QVERIFY(d.Speichern(ordner.filePath(u"v.txt"_s)).ok());
        Mitschrift m(d);
        QVERIFY(!d.ZelleSetzen(3, 0, u"x"_s));
        QVERIFY(!d.ZelleSetzen(0, 0, u"x"_s));
        QVERIFY(!d.ZelleSetzen(1, 2, u"x"_s));
        QVERIFY(d.ZelleSetzen(1, 0, u"w1"_s));
        QCOMPARE(d.PaareEntfernen({0, 3}), 0);
        QCOMPARE(m.zeilen, QStringList());
        QVERIFY(!d.Geaendert());
        QCOMPARE(Woerter(d), u"w1,w2"_s);
    }

    // The unsaved flag follows each change and each save, load and "Neu", and says so
    // only when it changes. A pair appended empty and dropped at once changed nothing.
    void ungespeichert()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"v.txt"_s);
        Vokabeldokument d;
        Fuellen(d, 2);
        QVERIFY(d.Geaendert());
        Mitschrift m(d);
        QVERIFY(d.Speichern(pfad).ok());
        QCOMPARE(d.Pfad(), QFileInfo(pfad).canonicalFilePath());
        QVERIFY(d.ZurueckGleich());

        const PaarId leer = d.PaarAnfuegen({}, {});
        QCOMPARE(d.PaareEntfernen({d.Zeile(leer)}), 1);
        QVERIFY(!d.Geaendert());

        d.PaarAnfuegen(u"a"_s, u"b"_s);
        d.PaarAnfuegen(u"c"_s, u"d"_s);
        QVERIFY(d.Laden(pfad).ok());
        d.Leeren();
        QVERIFY(d.Pfad().isEmpty());
        QVERIFY(!d.HatSprachen());
        QCOMPARE(m.zeilen,
                 (QStringList{u"gespeichert"_s, u"+?(3,3) w1,w2"_s, u"+(3,3) w1,w2,"_s,
                              u"ungespeichert"_s, u"-?(3,3) w1,w2,"_s, u"-(3,3) w1,w2"_s,
                              u"gespeichert"_s, u"+?(3,3) w1,w2"_s, u"+(3,3) w1,w2,a"_s,
                              u"ungespeichert"_s, u"+?(4,4) w1,w2,a"_s, u"+(4,4) w1,w2,a,c"_s,
                              u"reset?"_s, u"reset"_s, u"gespeichert"_s, u"reset?"_s, u"reset"_s}));

        // A pair appended empty that is then filled is a change of its own.
        d.Benennen(u"a"_s, u"b"_s);
        QVERIFY(d.Speichern(pfad).ok());
        const PaarId gefuellt = d.PaarAnfuegen({}, {});
        QVERIFY(d.ZelleSetzen(d.Zeile(gefuellt), 0, u"x"_s));
        QVERIFY(d.ZelleSetzen(d.Zeile(gefuellt), 0, QString()));
        d.PaareEntfernen({d.Zeile(gefuellt)});
        QVERIFY(d.Geaendert());
    }

    // The unsaved mark never dies: whatever the history went through, the next edit marks
    // the vocabulary unsaved. Each row a sequence that once left the history with no
    // clean point.
    void ungespeichertBleibtLebendig_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<bool>("danach"); // unsaved before the last edit
        QTest::newRow("leeres Paar als CSV gespeichert, gelöscht, anderes geladen")
            << QStringList{u"neues"_s, u"csv"_s, u"löschen"_s, u"laden"_s} << false;
        QTest::newRow("leeres Paar als CSV gespeichert, gelöscht")
            << QStringList{u"neues"_s, u"csv"_s, u"löschen"_s} << false;
        QTest::newRow("gespeichert, rückgängig, anderes geladen")
            << QStringList{u"ändern"_s, u"csv"_s, u"rückgängig"_s, u"laden"_s} << false;
        QTest::newRow("gespeichert, rückgängig, geändert")
            << QStringList{u"ändern"_s, u"csv"_s, u"rückgängig"_s, u"ändern"_s} << true;
    }
    void ungespeichertBleibtLebendig()
    {
        QFETCH(QStringList, schritte);
        QFETCH(bool, danach);
        QTemporaryDir ordner;
        const QString txt = ordner.filePath(u"v.txt"_s);
        Vokabeldokument d;
        Fuellen(d, 2);
        QVERIFY(d.Speichern(txt).ok());
        QVERIFY(d.Laden(txt).ok());
        PaarId leer;
        int aenderung = 0;
        for (const QString &schritt : schritte) {
            if (schritt == u"neues"_s)
                leer = d.PaarAnfuegen({}, {});
            else if (schritt == u"csv"_s)
                QVERIFY(d.Speichern(ordner.filePath(u"v.csv"_s)).ok());
            else if (schritt == u"löschen"_s)
                QCOMPARE(d.PaareEntfernen({d.Zeile(leer)}), 1);
            else if (schritt == u"laden"_s)
                QVERIFY(d.Laden(txt).ok());
            else if (schritt == u"ändern"_s)
                QVERIFY(d.ZelleSetzen(1, 0, u"x%1"_s.arg(++aenderung)));
            else if (schritt == u"rückgängig"_s)
                d.Rueckgaengig();
        }
        QCOMPARE(d.Geaendert(), danach);
        QSignalSpy mark(&d, &Vokabeldokument::ungespeichertGeaendert);
        QVERIFY(d.ZelleSetzen(2, 1, u"neu"_s));
        QVERIFY(d.Geaendert());
        QCOMPARE(mark.size(), danach ? 0 : 1);
        // Loading again leaves no mark behind.
        QVERIFY(d.Laden(txt).ok());
        QVERIFY(!d.Geaendert());
    }

    // The count of pairs that can be asked follows every change, once it was worked out.
    void fragbareAnzahl_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("geladen") << u"laden"_s << 3;
        QTest::newRow("übernommen") << u"anfügen"_s << 3;
        QTest::newRow("Löschen rückgängig") << u"löschen rückgängig"_s << 2;
        QTest::newRow("halb gemacht") << u"halb"_s << 1;
        QTest::newRow("wieder ganz") << u"ganz"_s << 2;
    }
    void fragbareAnzahl()
    {
        QFETCH(QString, schritt);
        QFETCH(int, anzahl);
        QTemporaryDir ordner;
        const QString drei = ordner.filePath(u"drei.txt"_s);
        {
            Vokabeldokument d;
            Fuellen(d, 3);
            QVERIFY(d.Speichern(drei).ok());
        }
        Vokabeldokument d;
        Fuellen(d, 2);
        if (schritt == u"ganz"_s)
            QVERIFY(d.ZelleSetzen(1, 1, QString()));
        QCOMPARE(d.FragbareAnzahl(), schritt == u"ganz"_s ? 1 : 2);
        if (schritt == u"laden"_s) {
            QVERIFY(d.Laden(drei).ok());
        } else if (schritt == u"anfügen"_s) {
            d.PaarAnfuegen(u"a"_s, u"b"_s);
        } else if (schritt == u"löschen rückgängig"_s) {
            QCOMPARE(d.PaareEntfernen({1}), 1);
            QCOMPARE(d.FragbareAnzahl(), 1);
            d.Rueckgaengig();
        } else if (schritt == u"halb"_s) {
            QVERIFY(d.ZelleSetzen(2, 0, QString()));
        } else if (schritt == u"ganz"_s) {
            QVERIFY(d.ZelleSetzen(1, 1, u"t1"_s));
        }
        QCOMPARE(d.FragbareAnzahl(), anzahl);
    }

    // At the limit of pairs a pair appended is refused whole: no id, no step to undo.
    void grenzeDerPaare()
    {
        Vokabeldokument d;
        Fuellen(d, VokabelTabelle::MaxPaare);
        const QString schritt = d.RueckgaengigText();
        QVERIFY(!d.PaarAnfuegen({}, {}).Gueltig());
        QVERIFY(!d.PaarAnfuegen(u"a"_s, u"b"_s).Gueltig());
        QCOMPARE(d.PaarAnzahl(), VokabelTabelle::MaxPaare);
        QCOMPARE(d.RueckgaengigText(), schritt);
    }

    // A failed load keeps the vocabulary and its file as they were.
    void fehlgeschlagenesLadenAendertNichts()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"v.txt"_s);
        Vokabeldokument d;
        Fuellen(d, 2);
        QVERIFY(d.Speichern(pfad).ok());
        const PaarId eins = d.Id(1);
        Mitschrift m(d);
        QCOMPARE(d.Laden(ordner.filePath(u"fehlt.txt"_s)).fehler, Ladefehler::NichtGefunden);
        QCOMPARE(m.zeilen, QStringList());
        QCOMPARE(d.Id(1), eins);
        QCOMPARE(d.Pfad(), QFileInfo(pfad).canonicalFilePath());
    }

    // Whether one more pair still fits is asked in the format of the file in hand: a CSV
    // file doubles each quote, which the own format keeps as one byte.
    void passtImFormatDerDatei_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("passt");
        QTest::newRow("eigenes Format") << u"v.txt"_s << true;
        QTest::newRow("CSV") << u"v.csv"_s << false;
    }
    void passtImFormatDerDatei()
    {
        QFETCH(QString, name);
        QFETCH(bool, passt);
        Vokabeldokument d;
        d.Benennen(u"A"_s, u"B"_s);
        const QString zitat(1000, u'"');
        for (int i = 0; i < 4150; ++i)
            d.PaarAnfuegen(zitat, zitat);
        QTemporaryDir ordner;
        QVERIFY(d.Speichern(ordner.filePath(name)).ok());
        const QString gross(50000, u'"');
        QCOMPARE(d.Passt(0, gross, gross), passt);
        // The same pair in place of one that is there adds less.
        QVERIFY(d.Passt(1, zitat, zitat));
        QVERIFY(d.Passt(0, u"a"_s, u"b"_s));
    }
};

QTEST_GUILESS_MAIN(TestVokabeldokument)
#include "tst_vokabeldokument.moc"
