/*
 * Tests VokabelTabelle, a two-column table of text cells. Row 0 holds the two language names and
 * rows 1 to PaarAnzahl hold word pairs, up to 10000 pairs. Each test builds tables either cell by
 * cell through gefuellt or from CRLF-separated bytes through geladen and BytesLesen. It then
 * requires both kinds to compare equal and to encode to the same bytes with Kodieren. Other tests
 * check that writes outside the table are dropped, that counts are clamped, and that removing a
 * row shifts the later rows up.
 */
#include "vocab/vokabeltabelle.h"

#include "vocab/eigenesformat.h"

#include <QTest>

#include "tabellentext.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A table with `anzahl` pairs "a<r>"/"b<r>" in rows 1..anzahl.
VokabelTabelle gefuellt(int anzahl)
{
    VokabelTabelle t;
    t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
    // Rows are appended in order, so for anzahl 3 the rows are Deutsch/Englisch, a1/b1, a2/b2,
    // a3/b3.
    for (int r = 1; r <= anzahl; ++r)
        t.PaarHinzufuegen(u"a%1"_s.arg(r), u"b%1"_s.arg(r));
    return t;
}

// The same pairs as gefuellt(), loaded from a file's bytes.
VokabelTabelle geladen(int anzahl)
{
    // Cells alternate column 0, then column 1, each ended by CRLF, starting with the names; for
    // anzahl 1 the bytes are "Deutsch\r\nEnglisch\r\na1\r\nb1\r\n".
    QByteArray bytes = "Deutsch\r\nEnglisch\r\n";
    for (int r = 1; r <= anzahl; ++r)
        bytes += "a" + QByteArray::number(r) + "\r\nb" + QByteArray::number(r) + "\r\n";
    VokabelTabelle t;
    // qFatal aborts the whole run, since every caller depends on the loaded table.
    if (!BytesLesen(bytes, t))
        qFatal("load failed");
    return t;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that QFETCH reads in the
// test of the same name.
class TestVokabelTabelle : public QObject
{
    Q_OBJECT

private slots:
    void neueTabelleIstLeer()
    {
        VokabelTabelle t;
        QCOMPARE(t.PaarAnzahl(), 0);
        // Any row from 0 to 10000 of a fresh table reads as an empty string in both columns.
        for (int zeile : {0, 1, 5000, 10000})
            QVERIFY(t.Zelle(0, zeile).isEmpty() && t.Zelle(1, zeile).isEmpty());
    }

    void zellenAusserhalbGibtEsNicht()
    {
        VokabelTabelle t;
        // Row 10001, column 2 and row -1 lie outside the table, so these writes are dropped and
        // the table still equals a fresh one.
        t.SetzeZelle(0, 10001, u"x"_s);
        t.SetzeZelle(2, 1, u"x"_s);
        t.SetzeZelle(0, -1, u"x"_s);
        QVERIFY(t.Zelle(0, 10001).isEmpty());
        QVERIFY(t.Zelle(2, 1).isEmpty());
        QCOMPARE(t, VokabelTabelle());
    }

    void zellenBehaltenTextUnveraendert()
    {
        VokabelTabelle t;
        // Spaces, a tab and a euro sign are kept as given, with no trimming.
        const QString text = u"  Haus \t€ "_s;
        t.SetzeZelle(1, 10000, text);
        QCOMPARE(t.Zelle(1, 10000), text);
    }

    void hinzufuegenBisZurGrenze()
    {
        // 9999 pairs plus one reaches the cap of 10000; the next add must return false and leave
        // the table equal to the copy vorher.
        VokabelTabelle t = gefuellt(9999);
        QVERIFY(t.PaarHinzufuegen(u"letztes"_s, u"last"_s));
        QCOMPARE(t.PaarAnzahl(), 10000);
        QCOMPARE(t.Zelle(0, 10000), u"letztes"_s);
        QCOMPARE(t.Zelle(1, 10000), u"last"_s);

        const VokabelTabelle vorher = t;
        QVERIFY(!t.PaarHinzufuegen(u"zuviel"_s, u"too much"_s));
        QCOMPARE(t, vorher);
    }

    void setzePaarAnzahlBleibtImBereich_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("erwartet");
        // SetzePaarAnzahl clamps to 0..10000, so 10001 and 40000 give 10000 and -1 gives 0.
        QTest::newRow("null") << 0 << 0;
        QTest::newRow("mitte") << 123 << 123;
        QTest::newRow("voll") << 10000 << 10000;
        QTest::newRow("darueber") << 10001 << 10000;
        QTest::newRow("weit darueber") << 40000 << 10000;
        QTest::newRow("negativ") << -1 << 0;
    }
    void setzePaarAnzahlBleibtImBereich()
    {
        QFETCH(int, n);
        QFETCH(int, erwartet);
        VokabelTabelle t;
        t.SetzePaarAnzahl(n);
        QCOMPARE(t.PaarAnzahl(), erwartet);
    }

    void entfernen_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("nachLetzter"); // text in the row past the last pair
        QTest::addColumn<int>("zeile");
        QTest::addColumn<bool>("entfernt");
        QTest::addColumn<QStringList>("spalte0"); // rows 1..anzahl+1 afterwards

        // Removing row 3 of 5 shifts a4 and a5 up one row, leaving rows 5 and 6 empty.
        QTest::newRow("3 von 5") << 5 << QString() << 3 << true
                                 << QStringList{u"a1"_s, u"a2"_s,   u"a4"_s,
                                                u"a5"_s, QString(), QString()};
        QTest::newRow("das einzige")
            << 1 << QString() << 1 << true << QStringList{QString(), QString()};
        QTest::newRow("erstes") << 3 << QString() << 1 << true
                                << QStringList{u"a2"_s, u"a3"_s, QString(), QString()};
        QTest::newRow("letztes") << 3 << QString() << 3 << true
                                 << QStringList{u"a1"_s, u"a2"_s, QString(), QString()};
        // Text left past the vocabulary by a load moves into the freed last row.
        QTest::newRow("rest nach dem letzten")
            << 2 << u"rest"_s << 1 << true << QStringList{u"a2"_s, u"rest"_s, u"rest"_s};
        // Row 0 holds the names and is never removed; rows outside 1..anzahl, and any row of an
        // empty table, return false and change nothing.
        QTest::newRow("zeile 0") << 3 << QString() << 0 << false
                                 << QStringList{u"a1"_s, u"a2"_s, u"a3"_s, QString()};
        QTest::newRow("hinter dem letzten")
            << 3 << QString() << 4 << false << QStringList{u"a1"_s, u"a2"_s, u"a3"_s, QString()};
        QTest::newRow("negativ") << 3 << QString() << -2 << false
                                 << QStringList{u"a1"_s, u"a2"_s, u"a3"_s, QString()};
        QTest::newRow("leere tabelle") << 0 << QString() << 1 << false << QStringList{QString()};
    }
    void entfernen()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, nachLetzter);
        QFETCH(int, zeile);
        QFETCH(bool, entfernt);
        QFETCH(QStringList, spalte0);

        VokabelTabelle t = gefuellt(anzahl);
        // With nachLetzter empty this writes an empty cell, which leaves the table equal to one
        // without the write.
        t.SetzeZelle(0, anzahl + 1, nachLetzter);
        QCOMPARE(t.PaarEntfernen(zeile), entfernt);
        QCOMPARE(t.PaarAnzahl(), entfernt ? anzahl - 1 : anzahl);
        // Removing a pair never moves the names in row 0.
        QCOMPARE(t.Zelle(0, 0), u"Deutsch"_s);
        QCOMPARE(t.Zelle(1, 0), u"Englisch"_s);
        for (int i = 0; i < spalte0.size(); ++i) {
            QCOMPARE(t.Zelle(0, i + 1), spalte0.at(i));
            // Column 1 moves with column 0; the leftover text was only in column 0.
            const QString erwartet1 =
                spalte0.at(i).startsWith(u'a') ? u"b"_s + spalte0.at(i).mid(1) : QString();
            QCOMPARE(t.Zelle(1, i + 1), erwartet1);
        }
    }

    void entfernenAusVollerTabelle_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::newRow("letztes") << 10000;
        QTest::newRow("erstes") << 1;
    }
    void entfernenAusVollerTabelle()
    {
        QFETCH(int, zeile);
        // Removing from a full table frees row 10000 in both columns; removing row 1 moves a10000
        // into row 9999 and b2 into row 1.
        VokabelTabelle t = gefuellt(10000);
        QVERIFY(t.PaarEntfernen(zeile));
        QCOMPARE(t.PaarAnzahl(), 9999);
        QVERIFY(t.Zelle(0, 10000).isEmpty());
        QVERIFY(t.Zelle(1, 10000).isEmpty());
        QCOMPARE(t.Zelle(0, 9999), zeile == 10000 ? u"a9999"_s : u"a10000"_s);
        QCOMPARE(t.Zelle(1, 1), zeile == 1 ? u"b2"_s : u"b1"_s);
    }

    void zeilenLeeren_data()
    {
        QTest::addColumn<int>("bisZeile");
        QTest::newRow("nur namen") << 0;
        QTest::newRow("zwei") << 2;
        QTest::newRow("alle") << 10000;
        QTest::newRow("darueber hinaus") << 20000;
        QTest::newRow("negativ") << -1;
    }
    void zeilenLeeren()
    {
        QFETCH(int, bisZeile);
        VokabelTabelle t = gefuellt(5);
        t.ZeilenLeeren(bisZeile);
        for (int zeile = 0; zeile <= 5; ++zeile) {
            // ZeilenLeeren(n) empties rows 0..n, names included; with n = 2, rows 0 to 2 are empty
            // and rows 3 to 5 keep their text, while -1 empties none.
            const bool leer = zeile <= bisZeile;
            QCOMPARE(t.Zelle(0, zeile).isEmpty(), leer);
            QCOMPARE(t.Zelle(1, zeile).isEmpty(), leer);
        }
        QCOMPARE(t.PaarAnzahl(), 5); // the count is the caller's business
    }

    void allesLeeren()
    {
        VokabelTabelle t = gefuellt(10000);
        // ZeilenLeeren leaves the count alone, so the count is reset separately before comparing
        // with a fresh table.
        t.AllesLeeren();
        t.SetzePaarAnzahl(0);
        QCOMPARE(t, VokabelTabelle());
    }

    // Rows past the highest one written are not stored, and must still act as empty
    // rows of the full table.
    void nichtGespeicherteZeilenSindLeer()
    {
        VokabelTabelle a;
        a.SetzeZelle(0, 500, u"x"_s);
        QVERIFY(a != VokabelTabelle());
        // Writing an empty string back makes the table equal to a fresh one again, and equality
        // holds in both directions.
        a.SetzeZelle(0, 500, QString());
        QCOMPARE(a, VokabelTabelle());
        QCOMPARE(VokabelTabelle(), a);

        // A count past the stored rows: removing shifts empty rows.
        VokabelTabelle b;
        b.SetzeZelle(1, 2, u"b2"_s);
        b.SetzePaarAnzahl(5);
        // Trace: b2 sits in row 2 with count 5; removing row 1 moves b2 to row 1 and gives count
        // 4, then removing the empty row 4 gives count 3.
        QVERIFY(b.PaarEntfernen(1));
        QVERIFY(b.PaarEntfernen(4));
        VokabelTabelle erwartet;
        erwartet.SetzeZelle(1, 1, u"b2"_s);
        erwartet.SetzePaarAnzahl(3);
        QCOMPARE(b, erwartet);

        // Emptying the first rows keeps the later ones; emptying all, then writing again.
        VokabelTabelle c = gefuellt(10);
        // Rows 0 to 4 are emptied, so a5 in row 5 survives.
        c.ZeilenLeeren(4);
        QCOMPARE(c.Zelle(0, 5), u"a5"_s);
        QCOMPARE(c.Zelle(1, 4), QString());
        c.ZeilenLeeren(10000);
        // After every row is emptied, writing to the last row still works.
        c.SetzeZelle(1, 10000, u"z"_s);
        QCOMPARE(c.Zelle(1, 10000), u"z"_s);
        QCOMPARE(c.Zelle(0, 10), QString());
    }

    // A loaded table acts as one filled cell by cell in every way.
    void geladeneTabelleWieGefuellte_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::newRow("leer") << 0;
        QTest::newRow("ein Paar") << 1;
        QTest::newRow("voll") << 10000;
    }
    void geladeneTabelleWieGefuellte()
    {
        QFETCH(int, anzahl);
        const VokabelTabelle t = geladen(anzahl);
        // Equal tables that also encode to equal Windows-1252 bytes leave no visible difference
        // between loading and filling.
        QCOMPARE(t, gefuellt(anzahl));
        QCOMPARE(Kodieren(t, Kodierung::Windows1252),
                 Kodieren(gefuellt(anzahl), Kodierung::Windows1252));
    }

    // Cells of many lengths, long ones between short ones.
    void zellenJederLaenge()
    {
        QByteArray bytes;
        VokabelTabelle erwartet;
        for (int r = 0; r <= 60; ++r) {
            // Row r's column 0 cell holds r*50+1 copies of one letter, from 1 character in row 0
            // to 3001 in row 60; column 1 holds the row number.
            const QByteArray lang(r * 50 + 1, char('a' + r % 26));
            bytes += lang + "\r\n" + QByteArray::number(r) + "\r\n";
            erwartet.SetzeZelle(0, r, QString::fromLatin1(lang));
            erwartet.SetzeZelle(1, r, QString::number(r));
        }
        // Row 0 takes the names' place, so the 61 rows read give 60 pairs.
        erwartet.SetzePaarAnzahl(60);
        VokabelTabelle t;
        QVERIFY(BytesLesen(bytes, t));
        QCOMPARE(t, erwartet);
        // Encoding must give back exactly the bytes that were read.
        QCOMPARE(Kodieren(t, Kodierung::Windows1252), bytes);
    }

    // Changing a cell, or a copy of one, touches no other cell.
    void zelleAendern()
    {
        VokabelTabelle t = geladen(3);
        // The returned QString can be changed without touching the table.
        QString kopie = t.Zelle(0, 2);
        kopie += u"-länger-als-vorher"_s;
        QCOMPARE(t.Zelle(0, 2), u"a2"_s);
        // The new text is built from the very cell it replaces.
        t.SetzeZelle(0, 2, QString(t.Zelle(0, 2) + u"x"_s));
        t.SetzeZelle(1, 1, u"ein ganz neuer, viel längerer Text"_s);
        VokabelTabelle erwartet = gefuellt(3);
        erwartet.SetzeZelle(0, 2, u"a2x"_s);
        erwartet.SetzeZelle(1, 1, u"ein ganz neuer, viel längerer Text"_s);
        QCOMPARE(t, erwartet);
        QCOMPARE(kopie, u"a2-länger-als-vorher"_s);
    }

    // A cell written from a view into the same table, whose text the write moves.
    void zelleAusDerTabelleSelbst()
    {
        VokabelTabelle t = geladen(3);
        // No room to spare: every longer column moves.
        t.Verdichten();
        // Row 1 column 0 becomes a3, and row 3 column 0 then becomes Englisch.
        t.SetzeZelle(0, 1, t.Ansicht(0, 3));
        t.SetzeZelle(0, 3, t.Ansicht(1, 0));
        // Inserting b3/b2 at row 1 shifts the rest down to a3/b1, a2/b2, Englisch/b3; the append
        // then reads row 1 column 0, now b3, giving Deutsch/b3.
        QVERIFY(t.PaarEinfuegen(1, t.Ansicht(1, 3), t.Ansicht(1, 2)));
        QVERIFY(t.PaarHinzufuegen(t.Ansicht(0, 0), t.Ansicht(0, 1)));
        VokabelTabelle erwartet;
        erwartet.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        for (const auto &[a, b] : {std::pair(u"b3"_s, u"b2"_s),
                                   {u"a3"_s, u"b1"_s},
                                   {u"a2"_s, u"b2"_s},
                                   {u"Englisch"_s, u"b3"_s},
                                   {u"Deutsch"_s, u"b3"_s}})
            erwartet.PaarHinzufuegen(a, b);
        QCOMPARE(t, erwartet);
    }

    // A cell taken out of the table outlives it, and changing it changes no other.
    void zelleUeberlebtTabelle()
    {
        QString erste, letzte;
        {
            // The cells read here must stay valid after t is destroyed at the closing brace.
            const VokabelTabelle t = geladen(100);
            erste = t.Zelle(0, 1);
            letzte = t.Zelle(1, 100);
        }
        QCOMPARE(erste, u"a1"_s);
        QCOMPARE(letzte, u"b100"_s);
        // "a1" plus "0123456789" is "a10123456789", and replacing its first character gives
        // "A10123456789".
        erste += u"0123456789"_s;
        erste.replace(0, 1, u"A"_s);
        QCOMPARE(erste, u"A10123456789"_s);
        QCOMPARE(letzte, u"b100"_s);
        erste.clear();
        QCOMPARE(letzte.toLatin1(), "b100");
    }

    // Removing and emptying rows in a loaded table moves loaded, set and empty cells alike.
    void entfernenInGeladenerTabelle()
    {
        VokabelTabelle t = geladen(10000);
        VokabelTabelle erwartet = gefuellt(10000);
        // The same steps run on a loaded and a filled table; PaarEntfernen(PaarAnzahl()) removes
        // whatever pair is last at that moment.
        for (VokabelTabelle *x : {&t, &erwartet}) {
            x->SetzeZelle(0, 5, u"eigen"_s);
            x->PaarEntfernen(1);
            x->PaarEntfernen(4);
            x->PaarEntfernen(x->PaarAnzahl());
            x->PaarEntfernen(5000);
            x->PaarHinzufuegen(u"neu"_s, u"new"_s);
            x->ZeilenLeeren(2);
        }
        QCOMPARE(t, erwartet);
    }

    // Copies share the text; a change to one is seen in no other, and a moved table
    // keeps its cells.
    void kopierenUndVerschieben()
    {
        // Holding the table in a unique_ptr lets the moved-from object be destroyed before
        // verschoben is checked.
        auto t = std::make_unique<VokabelTabelle>(geladen(10));
        VokabelTabelle kopie = *t;
        kopie.SetzeZelle(0, 1, u"anders"_s);
        QCOMPARE(t->Zelle(0, 1), u"a1"_s);
        VokabelTabelle verschoben = std::move(*t);
        t.reset();
        QCOMPARE(verschoben, gefuellt(10));
        QCOMPARE(kopie.Zelle(0, 1), u"anders"_s);
        QCOMPARE(kopie.Zelle(1, 10), u"b10"_s);
        // Loading again into a table that holds the old text replaces every cell.
        QVERIFY(BytesLesen("x\r\ny\r\n", verschoben));
        QCOMPARE(verschoben.Zelle(0, 1), QString());
        QCOMPARE(verschoben.Zelle(0, 0), u"x"_s);
        QCOMPARE(kopie.Zelle(1, 10), u"b10"_s);
    }
};

// The Q_OBJECT class is declared in this .cpp, so its moc output is included here for the test
// runner to link.
QTEST_GUILESS_MAIN(TestVokabelTabelle)
#include "tst_vokabeltabelle.moc"
