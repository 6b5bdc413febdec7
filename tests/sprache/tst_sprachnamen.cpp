/*
 * Data-driven checks of Sprachnamen. Sprache maps a free-text column name, in German, English, the
 * language itself or as a code, to a QLocale or to nothing. Anzeige builds the label for an
 * installed locale. Each row gives an input and the expected locale name or label, and an empty
 * expected string stands for no locale.
 */
#include "sprache/sprachnamen.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSprachnamen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A column's name in German, in English, in the language itself or as a code gives
    // the locale; anything else none (empty).
    void sprache_data()
    {
        // name is the column name as typed; locale is the expected QLocale::name(), empty when no
        // locale is found.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Englisch") << u"Englisch"_s << u"en_US"_s;
        QTest::newRow("English") << u"English"_s << u"en_US"_s;
        // Surrounding blanks and letter case are ignored.
        QTest::newRow("Blanks and case") << u"  englisch "_s << u"en_US"_s;
        QTest::newRow("Capitals with umlaut") << u"FRANZÖSISCH"_s << u"fr_FR"_s;
        QTest::newRow("Französisch") << u"Französisch"_s << u"fr_FR"_s;
        QTest::newRow("Français") << u"Français"_s << u"fr_FR"_s;
        QTest::newRow("French") << u"French"_s << u"fr_FR"_s;
        QTest::newRow("Latein") << u"Latein"_s << u"la_VA"_s;
        QTest::newRow("Latin") << u"Latin"_s << u"la_VA"_s;
        QTest::newRow("Deutsch") << u"Deutsch"_s << u"de_DE"_s;
        QTest::newRow("German") << u"German"_s << u"de_DE"_s;
        QTest::newRow("Spanisch") << u"Spanisch"_s << u"es_ES"_s;
        QTest::newRow("Italiano") << u"Italiano"_s << u"it_IT"_s;
        QTest::newRow("Niederländisch") << u"Niederländisch"_s << u"nl_NL"_s;
        QTest::newRow("Holländisch") << u"Holländisch"_s << u"nl_NL"_s;
        QTest::newRow("Norwegisch") << u"Norwegisch"_s << u"nb_NO"_s;
        QTest::newRow("Weißrussisch") << u"Weißrussisch"_s << u"be_BY"_s;
        QTest::newRow("Japanisch") << u"Japanisch"_s << u"ja_JP"_s;
        QTest::newRow("Russian in Russian") << u"русский"_s << u"ru_RU"_s;
        // A remark in parentheses is dropped, with or without a blank before it, and does not pick
        // the territory: britisch still gives en_US.
        QTest::newRow("With a remark") << u"Englisch (britisch)"_s << u"en_US"_s;
        QTest::newRow("Remark without blank") << u"Deutsch(Schweiz)"_s << u"de_DE"_s;
        // A bare language code gets a default territory, a code with a territory keeps it, and a
        // hyphen reads as an underscore.
        QTest::newRow("Code") << u"fr"_s << u"fr_FR"_s;
        QTest::newRow("Code with territory") << u"en_GB"_s << u"en_GB"_s;
        QTest::newRow("Code with hyphen") << u"pt-BR"_s << u"pt_BR"_s;
        QTest::newRow("Unknown language") << u"Klingonisch"_s << QString();
        QTest::newRow("Empty") << QString() << QString();
        QTest::newRow("Blanks only") << u"   "_s << QString();
        // Extra words, a number or a second language make the whole name unknown; no part of it is
        // matched on its own.
        QTest::newRow("Placeholder") << u"Sprache 1"_s << QString();
        QTest::newRow("Two languages") << u"Latein und Griechisch"_s << QString();
        QTest::newRow("Unknown code") << u"xq"_s << QString();
        QTest::newRow("Only a remark") << u"(Schweiz)"_s << QString();
        // Named in the table, but Qt has no locale for it.
        QTest::newRow("Altgriechisch") << u"Altgriechisch"_s << QString();
    }
    void sprache()
    {
        QFETCH(QString, name);
        QFETCH(QString, locale);
        // Sprache gives no value for anything it cannot map, and that case is compared here as an
        // empty name.
        const std::optional<QLocale> sprache = Sprachnamen::Sprache(name);
        QCOMPARE(sprache ? sprache->name() : QString(), locale);
    }

    // The list of installed languages names each in German where the table can.
    void anzeige_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("anzeige");
        // The label is the German name, then the locale's own name in parentheses with its
        // territory, so de_AT stays de_AT even though Sprache maps Deutsch to de_DE.
        QTest::newRow("Latein") << u"la_VA"_s << u"Latein (la_VA)"_s;
        QTest::newRow("Englisch") << u"en_GB"_s << u"Englisch (en_GB)"_s;
        QTest::newRow("Deutsch") << u"de_AT"_s << u"Deutsch (de_AT)"_s;
        // Not in the table: the language's own name.
        QTest::newRow("Grönländisch") << u"kl_GL"_s << u"kalaallisut (kl_GL)"_s;
    }
    void anzeige()
    {
        QFETCH(QString, locale);
        QFETCH(QString, anzeige);
        QCOMPARE(Sprachnamen::Anzeige(QLocale(locale)), anzeige);
    }
};

// Runs with a QCoreApplication only, since QLocale needs no GUI.
QTEST_GUILESS_MAIN(TestSprachnamen)
#include "tst_sprachnamen.moc"
