/*
 * Tests the number and text helpers of Zahlformat: locale-bound conversion between doubles and
 * text, integers with a place kept for the sign, the lenient parser Wert, the texts for schedule
 * intervals, and German percentages and dates. Each check is a data-driven Qt test: a `_data` slot
 * adds named rows, and the matching slot reads them with QFETCH and compares with QCOMPARE.
 */
#include "trainer/zahlformat.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestZahlformat : public QObject
{
    Q_OBJECT

private slots:
    // Each row is built twice, once per locale, and only the decimal sign differs. 29.0 / 100 *
    // 100 and 57.0 / 100 * 100 are not exact in double arithmetic, yet they must print as whole
    // numbers.
    void alsText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        // Row names get the locale as a prefix, such as "de_DE null" and "C null", so the two
        // passes stay apart.
        for (const QString &loc : {u"de_DE"_s, u"C"_s}) {
            const bool de = loc == u"de_DE"_s;
            // addRow returns a reference to the new row. The lambda returns its address, so
            // `*row(...)` can stream the values into that row.
            const auto row = [&](const char *name) {
                return &QTest::addRow("%s %s", qPrintable(loc), name);
            };
            *row("null") << loc << 0.0 << u"0"_s;
            *row("ganz") << loc << 12.0 << u"12"_s;
            *row("negativ") << loc << -3.0 << u"-3"_s;
            *row("gross") << loc << 123456789.0 << u"123456789"_s;
            *row("29 von 100") << loc << 29.0 / 100 * 100 << u"29"_s;
            *row("57 von 100") << loc << 57.0 / 100 * 100 << u"57"_s;
            *row("zwei drittel") << loc << 2.0 / 3 * 100
                                 << (de ? u"66,6666666666667"_s : u"66.6666666666667"_s);
            *row("zwei stellen") << loc << 66.66 << (de ? u"66,66"_s : u"66.66"_s);
            *row("halb") << loc << 0.5 << (de ? u"0,5"_s : u"0.5"_s);
        }
    }
    void alsText()
    {
        QFETCH(QString, locale);
        QFETCH(double, x);
        QFETCH(QString, text);
        const Zahlformat z{QLocale(locale)};
        QCOMPARE(z.AlsText(x), text);
        // The text carries at most 15 significant digits, so parsing it back gives x rounded to 15
        // digits, not x itself. For example, 2.0 / 3 * 100 returns as 66.6666666666667.
        QCOMPARE(z.AlsZahl(text), QString::number(x, 'g', 15).toDouble());
    }

    void alsZahlOhneZahl()
    {
        const Zahlformat z{QLocale(u"de_DE"_s)};
        // Empty or non-numeric text reads as 0, and the German comma is read as the decimal sign.
        QCOMPARE(z.AlsZahl(QString()), 0.0);
        QCOMPARE(z.AlsZahl(u"abc"_s), 0.0);
        QCOMPARE(z.AlsZahl(u"1,5"_s), 1.5);
    }

    void mitVorzeichenstelle_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // Numbers that are not negative get a leading space where a minus would stand, so 25
        // becomes " 25" and -1 becomes "-1".
        QTest::newRow("null") << 0 << u" 0"_s;
        QTest::newRow("positiv") << 25 << u" 25"_s;
        QTest::newRow("voll") << 10000 << u" 10000"_s;
        QTest::newRow("negativ") << -1 << u"-1"_s;
    }
    void mitVorzeichenstelle()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(Zahlformat::AlsTextMitVorzeichenstelle(n), text);
    }

    void wert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        QTest::newRow("ganz") << u"12"_s << 12.0;
        QTest::newRow("leer") << QString() << 0.0;
        // Wert reads only a point as the decimal sign and stops at a comma, so "3,5" gives 3.
        QTest::newRow("komma bricht ab") << u"3,5"_s << 3.0;
        QTest::newRow("punkt") << u"3.5"_s << 3.5;
        // Whitespace is dropped wherever it stands, so " 1 2\t3\n" reads as 123.
        QTest::newRow("leerzeichen ueberall") << u" 1 2\t3\n"_s << 123.0;
        QTest::newRow("vorzeichenstelle") << u" 25"_s << 25.0;
        QTest::newRow("negativ") << u"-7abc"_s << -7.0;
        // The text must begin with the number: "abc12" gives 0, while "-7abc" keeps -7.
        QTest::newRow("kein anfang") << u"abc12"_s << 0.0;
        QTest::newRow("exponent") << u"1E3"_s << 1000.0;
        // An exponent mark with no digits after it is ignored, so "2E" reads as 2.
        QTest::newRow("exponent ohne ziffern") << u"2E"_s << 2.0;
        QTest::newRow("nur vorzeichen") << u"-"_s << 0.0;
    }
    void wert()
    {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(Zahlformat::Wert(text), wert);
    }

    // The schedule's intervals in German words, from a minute to years, and the share in
    // German with a decimal only where it is no whole number.
    void abstand_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<qint64>("minuten");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("satz");
        // Less than a minute shows as one minute, in both the button text and the sentence.
        QTest::newRow("unter einer Minute")
            << 0 << qint64(0) << u"1 Min."_s << u"in einer Minute"_s;
        QTest::newRow("zehn Minuten") << 0 << qint64(10) << u"10 Min."_s << u"in 10 Minuten"_s;
        // 90 minutes shows as 2 hours.
        QTest::newRow("90 Minuten") << 0 << qint64(90) << u"2 Std."_s << u"in 2 Stunden"_s;
        // One day reads as "morgen", not as a count of days.
        QTest::newRow("ein Tag") << 1 << qint64(0) << u"1 Tag"_s << u"morgen"_s;
        // The date passed in is printed as it stands: 3, 64 and 548 days all show 16.12.2026.
        QTest::newRow("drei Tage")
            << 3 << qint64(0) << u"3 Tage"_s << u"in 3 Tagen (am 16.12.2026)"_s;
        QTest::newRow("zwei Monate")
            << 64 << qint64(0) << u"2,1 Mon."_s << u"in 64 Tagen (am 16.12.2026)"_s;
        // 548 days shows in years with one German decimal: "1,5 J.".
        QTest::newRow("anderthalb Jahre")
            << 548 << qint64(0) << u"1,5 J."_s << u"in 548 Tagen (am 16.12.2026)"_s;
    }
    void abstand()
    {
        QFETCH(int, tage);
        QFETCH(qint64, minuten);
        QFETCH(QString, knopf);
        QFETCH(QString, satz);
        QCOMPARE(Zahlformat::Abstand(tage, minuten), knopf);
        QCOMPARE(Zahlformat::Wiederkehr(tage, minuten, QDate(2026, 12, 16)), satz);
    }

    void deutscheProzent_data()
    {
        QTest::addColumn<double>("anteil");
        QTest::addColumn<QString>("text");
        // One decimal at most: 2/3 gives "66,7 %", and 0.9996 rounds to "100 %" without ",0".
        QTest::newRow("zwei Drittel") << 2.0 / 3 << u"66,7 %"_s;
        QTest::newRow("ganz") << 0.75 << u"75 %"_s;
        QTest::newRow("fast ganz") << 0.9996 << u"100 %"_s;
        QTest::newRow("null") << 0.0 << u"0 %"_s;
    }
    void deutscheProzent()
    {
        QFETCH(double, anteil);
        QFETCH(QString, text);
        QCOMPARE(Zahlformat::DeutscheProzent(anteil), text);
        // The date always has two-digit day and month, so 5 January gives "05.01.2026".
        QCOMPARE(Zahlformat::DeutschesDatum(QDate(2026, 1, 5)), u"05.01.2026"_s);
    }
};

QTEST_GUILESS_MAIN(TestZahlformat)
#include "tst_zahlformat.moc"
