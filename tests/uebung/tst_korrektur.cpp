/*
 * Tests Korrektur::Berechnen, which lines up an answer against its solution under Vergleichsregeln
 * and returns runs of marks for each side, along with Unterschiede, the sentence that reads those
 * marks aloud. The helper Zeichen turns each side's runs into one sign per UTF-16 unit, so each
 * expectation can be written as a plain string. The marken test checks these strings, also for
 * long words and characters outside the BMP. The unterschiede test checks the wording, and
 * abschnitteLueckenlos checks that the runs tile each word exactly.
 */
#include "uebung/korrektur.h"

#include "uebung/uebung.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One sign per UTF-16 unit: '.' agrees, '-' missing, '+' extra, '~' wrong.
QString Zeichen(const QList<Korrektur::Abschnitt> &marken)
{
    QString s;
    for (const auto &a : marken) {
        // The default sign is only used if a mark falls outside the four listed cases.
        QChar c = u'.';
        switch (a.marke) {
        case Korrektur::Marke::Gleich:
            c = u'.';
            break;
        case Korrektur::Marke::Fehlt:
            c = u'-';
            break;
        case Korrektur::Marke::Zuviel:
            c = u'+';
            break;
        case Korrektur::Marke::Falsch:
            c = u'~';
            break;
        }
        // Each run is repeated to its length, so a Fehlt run of 3 becomes "---".
        s += QString(a.laenge, c);
    }
    return s;
}

} // namespace

// Each row gives the answer, the solution, whether case counts, whether spaces count, and the
// expected signs on each side.
class TestKorrektur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where an answer differs from its solution, under each rule of the comparison. An
    // expectation may list alternatives with '|' where two alignments are equally short.
    void marken_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("loesung");
        QTest::addColumn<bool>("schreibung");
        QTest::addColumn<bool>("leerzeichen");
        QTest::addColumn<QString>("inDerAntwort");
        QTest::addColumn<QString>("inDerLoesung");
        // The length rows show where per-letter alignment stops. When both words are longer than
        // 1000 units and differ, every unit is marked '~'. When only one word is long, when the
        // words are exactly 1000 units, or when the rules see the words as equal, each letter is
        // compared as usual.
        const QString a1001(1001, u'a');
        const QString b1001(1001, u'b');
        QTest::newRow("gleich") << u"Haus"_s << u"Haus"_s << true << true << u"...."_s << u"...."_s;
        QTest::newRow("ein Buchstabe falsch")
            << u"Hsus"_s << u"Haus"_s << true << true << u".~.."_s << u".~.."_s;
        QTest::newRow("einer fehlt")
            << u"Hus"_s << u"Haus"_s << true << true << u"..."_s << u".-.."_s;
        QTest::newRow("einer fehlt am Ende")
            << u"Hau"_s << u"Haus"_s << true << true << u"..."_s << u"...-"_s;
        QTest::newRow("einer zu viel am Ende")
            << u"Hausx"_s << u"Haus"_s << true << true << u"....+"_s << u"...."_s;
        QTest::newRow("zwei vertauscht")
            << u"Hasu"_s << u"Haus"_s << true << true << u"...+|..+."_s << u"..-.|...-"_s;
        QTest::newRow("leere Antwort")
            << QString() << u"Haus"_s << true << true << QString() << u"----"_s;
        QTest::newRow("ganz anders")
            << u"xyz"_s << u"Haus"_s << true << true << u"~~~"_s << u"~~~-|-~~~|~-~~|~~-~"_s;
        QTest::newRow("Groß und klein beachtet")
            << u"haus"_s << u"Haus"_s << true << true << u"~..."_s << u"~..."_s;
        QTest::newRow("Groß und klein nicht beachtet")
            << u"haus"_s << u"Haus"_s << false << true << u"...."_s << u"...."_s;
        QTest::newRow("Großschreibung verziehen, Tippfehler nicht")
            << u"hsus"_s << u"Haus"_s << false << true << u".~.."_s << u".~.."_s;
        // Ignoring case also covers umlauts: "ÄPFEL" matches "Äpfel".
        QTest::newRow("Umlaut in anderer Schreibung")
            << u"ÄPFEL"_s << u"Äpfel"_s << false << true << u"....."_s << u"....."_s;
        QTest::newRow("Leerzeichen vorn beachtet")
            << u" Haus"_s << u"Haus"_s << true << true << u"+...."_s << u"...."_s;
        // With lenient spacing, a leading space in the answer is marked '.' rather than '+'.
        QTest::newRow("Leerzeichen vorn verziehen")
            << u" Haus"_s << u"Haus"_s << true << false << u"....."_s << u"...."_s;
        QTest::newRow("doppeltes Leerzeichen beachtet")
            << u"das  Haus"_s << u"das Haus"_s << true << true << u"...+.....|....+...."_s
            << u"........"_s;
        QTest::newRow("doppeltes Leerzeichen verziehen, Fehler dahinter")
            << u"das  Hau"_s << u"das Haus"_s << true << false << u"........"_s << u".......-"_s;
        QTest::newRow("Leerzeichen am Ende verziehen, Fehler davor")
            << u"Hau  "_s << u"Haus"_s << true << false << u"....."_s << u"...-"_s;
        // A missing space is still marked under lenient spacing; leniency only covers spaces that
        // are extra.
        QTest::newRow("fehlendes Leerzeichen zählt auch nachsichtig")
            << u"dasHaus"_s << u"das Haus"_s << true << false << u"......."_s << u"...-...."_s;
        QTest::newRow("Leerzeichen vorn verziehen, Antwort falsch")
            << u" Hsus"_s << u"Haus"_s << true << false << u"..~.."_s << u".~.."_s;
        // Characters outside the BMP take two UTF-16 units each, so one wrong character gives
        // "~~".
        QTest::newRow("falsches Zeichen außerhalb der BMP")
            << u"a\U0001D11E"_s << u"a\U0001D11F"_s << true << true << u".~~"_s << u".~~"_s;
        QTest::newRow("Zeichen außerhalb der BMP")
            << u"\U0001D11Ea"_s << u"\U0001D11Eb"_s << true << true << u"..~"_s << u"..~"_s;
        QTest::newRow("lange Wörter: ganz markiert")
            << a1001 << b1001 << true << true << QString(1001, u'~') << QString(1001, u'~');
        QTest::newRow("lange Wörter, nur ein Zeichen anders: ganz markiert")
            << a1001 + u'x' << a1001 + u'y' << true << true << QString(1002, u'~')
            << QString(1002, u'~');
        QTest::newRow("lange Wörter, die die Regeln gleich sehen")
            << a1001 << a1001.toUpper() << false << true << QString(1001, u'.')
            << QString(1001, u'.');
        // One long word against one letter is aligned letter by letter: the first letter is '~'
        // and the other 1000 are '+'.
        QTest::newRow("nur eines lang: Buchstabe für Buchstabe")
            << b1001 << u"a"_s << true << true << u"~"_s + QString(1000, u'+') << u"~"_s;
        QTest::newRow("genau 1000 Zeichen: Buchstabe für Buchstabe")
            << QString(999, u'a') + u'x' << QString(999, u'a') + u'y' << true << true
            << QString(999, u'.') + u'~' << QString(999, u'.') + u'~';
    }
    void marken()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, loesung);
        QFETCH(bool, schreibung);
        QFETCH(bool, leerzeichen);
        QFETCH(QString, inDerAntwort);
        QFETCH(QString, inDerLoesung);
        // The first flag makes case count and the second makes spaces count, as the rows with
        // false show.
        const Vergleichsregeln regeln{schreibung, leerzeichen};
        const Korrektur k = Korrektur::Berechnen(antwort, loesung, regeln);
        QCOMPARE(k.antwort, antwort);
        QCOMPARE(k.loesung, loesung);
        const QString a = Zeichen(k.antwortMarken);
        const QString l = Zeichen(k.loesungsMarken);
        const QStringList erlaubtA = inDerAntwort.split(u'|');
        const QStringList erlaubtL = inDerLoesung.split(u'|');
        // The failure text is cut to 80 signs so that the 1001-unit rows stay readable.
        QVERIFY2(erlaubtA.contains(a), qPrintable(a.left(80)));
        QVERIFY2(erlaubtL.contains(l), qPrintable(l.left(80)));
        // A pair of alternatives belongs together: the same alignment on both sides.
        if (erlaubtA.size() > 1 && erlaubtL.size() == erlaubtA.size())
            QCOMPARE(erlaubtA.indexOf(a), erlaubtL.indexOf(l));
        // What the rules accept has no marks; what they refuse has some.
        QCOMPARE(k.Fehlerfrei(), regeln.Stimmt(antwort, loesung));
    }

    // The marks in words, as a screen reader says them: what differs, and where.
    void unterschiede_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("loesung");
        QTest::addColumn<QString>("gesagt");
        QTest::newRow("gleich") << u"Haus"_s << u"Haus"_s << QString();
        QTest::newRow("einer falsch")
            << u"flawer"_s << u"flower"_s << u"„a“ statt „o“ an Stelle 3"_s;
        QTest::newRow("einer fehlt") << u"hous"_s << u"house"_s << u"„e“ fehlt an Stelle 5"_s;
        QTest::newRow("einer zu viel")
            << u"houuse"_s << u"house"_s << u"„u“ zu viel an Stelle 4|„u“ zu viel an Stelle 3"_s;
        QTest::newRow("ein Leerzeichen fehlt")
            << u"icecream"_s << u"ice cream"_s << u"Leerzeichen fehlt an Stelle 4"_s;
        QTest::newRow("viele: die ersten vier")
            << u"abcdefgh"_s << u"a1c2e3g4"_s
            << u"„b“ statt „1“ an Stelle 2, „d“ statt „2“ an Stelle 4, „f“ statt „3“ an "
               u"Stelle 6, „h“ statt „4“ an Stelle 8"_s;
        // At most four differences are listed, followed by "und weitere".
        QTest::newRow("mehr als vier")
            << u"abcdefghij"_s << u"a1c2e3g4i5"_s
            << u"„b“ statt „1“ an Stelle 2, „d“ statt „2“ an Stelle 4, „f“ statt „3“ an "
               u"Stelle 6, „h“ statt „4“ an Stelle 8, und weitere"_s;
    }
    void unterschiede()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, loesung);
        QFETCH(QString, gesagt);
        const QString text =
            Korrektur::Berechnen(antwort, loesung, Vergleichsregeln{true, true}).Unterschiede();
        QVERIFY2(gesagt.split(u'|').contains(text), qPrintable(text));
    }

    // The runs cover each word from its start to its end, one mark to a run.
    void abschnitteLueckenlos()
    {
        // These two words give runs of several kinds on both sides.
        const Korrektur k =
            Korrektur::Berechnen(u"Hausboot"_s, u"das Haus"_s, Vergleichsregeln{true, true});
        for (const auto &[wort, marken] :
             {std::pair{k.antwort, k.antwortMarken}, std::pair{k.loesung, k.loesungsMarken}}) {
            // `ende` is where the next run must start; it is the sum of the lengths so far.
            qsizetype ende = 0;
            for (qsizetype i = 0; i < marken.size(); ++i) {
                QCOMPARE(marken.at(i).anfang, ende);
                QVERIFY(marken.at(i).laenge > 0);
                if (i > 0)
                    QVERIFY(marken.at(i).marke != marken.at(i - 1).marke);
                ende += marken.at(i).laenge;
            }
            // The last run must end exactly at the end of the word, leaving no unit uncovered.
            QCOMPARE(ende, wort.size());
        }
    }
};

QTEST_GUILESS_MAIN(TestKorrektur)
#include "tst_korrektur.moc"
