#include "uebung/uebung.h"

#include "dokument/vokabeldokument.h"
#include "skriptzufall.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Pairs "w1|t1" .. "wn|tn" in a document, with a practice that draws with `zufall`.
struct Stand
{
    explicit Stand(int paare, QList<float> werte = {0.0f}) : zufall(std::move(werte))
    {
        dokument.Benennen(u"Deutsch"_s, u"Englisch"_s);
        for (int i = 1; i <= paare; ++i)
            dokument.PaarAnfuegen(u"w%1"_s.arg(i), u"t%1"_s.arg(i));
    }
    // Asks the pair in `zeile` and answers it; not the pair asked last, which is never
    // drawn twice in a row.
    bool beantworten(int zeile, const QString &antwort)
    {
        zufall.setzen({(float(zeile) - 0.5f) / float(dokument.PaarAnzahl())});
        uebung.Fragen();
        return uebung.Pruefen(antwort);
    }

    Vokabeldokument dokument;
    SkriptZufall zufall;
    Uebung uebung{dokument, zufall};
};

// Always the last pair.
class LetztesPaar final : public Ziehung
{
public:
    PaarId Ziehen(const Ziehkontext &kontext, Zufallsquelle &) const override
    {
        return kontext.dokument.Id(kontext.dokument.PaarAnzahl());
    }
};

} // namespace

class TestUebung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step of a question is said with the pair, the direction and the verdict.
    void signale_data()
    {
        QTest::addColumn<bool>("sprache2");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("richtig");
        QTest::newRow("richtig") << false << u"t2"_s << true;
        QTest::newRow("falsch") << false << u"t3"_s << false;
        QTest::newRow("andere Richtung") << true << u"w2"_s << true;
        QTest::newRow("Wort der anderen Seite") << true << u"t2"_s << false;
    }
    void signale()
    {
        QFETCH(bool, sprache2);
        QFETCH(QString, antwort);
        QFETCH(bool, richtig);
        Stand s(3, {0.5f});
        const Richtung richtung = sprache2 ? Richtung::Sprache2Gegeben : Richtung::Sprache1Gegeben;
        s.uebung.RichtungSetzen(richtung);
        QSignalSpy gezeigt(&s.uebung, &Uebung::paarGezeigt);
        QSignalSpy beantwortet(&s.uebung, &Uebung::beantwortet);

        QVERIFY(s.uebung.Fragen());
        const PaarId paar = s.dokument.Id(2);
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.at(0).at(0).value<PaarId>(), paar);
        QCOMPARE(gezeigt.at(0).at(1).value<Richtung>(), richtung);

        QCOMPARE(s.uebung.Pruefen(antwort), richtig);
        QCOMPARE(beantwortet.size(), 1);
        QCOMPARE(beantwortet.at(0).at(0).value<PaarId>(), paar);
        QCOMPARE(beantwortet.at(0).at(1).value<Richtung>(), richtung);
        QCOMPARE(beantwortet.at(0).at(2).value<Bewertung>(),
                 richtig ? Bewertung::Gut : Bewertung::Nochmal);
        QCOMPARE(beantwortet.at(0).at(3).toString(), antwort);
        QCOMPARE(s.uebung.AktuelleAnsicht(),
                 richtig ? Uebung::Ansicht::ZwischenFragen : Uebung::Ansicht::FalscheAntwort);
        QCOMPARE(s.uebung.FehlerZeilen(), richtig ? QList<int>{} : QList<int>{2});

        // A reveal that found no solution is no verdict; one that showed it is Nochmal,
        // without an answer and without a score.
        const int punkte = s.uebung.Richtig() + s.uebung.Falsch();
        s.uebung.Aufloesen(false);
        QCOMPARE(beantwortet.size(), 1);
        s.uebung.Aufloesen(true);
        QCOMPARE(beantwortet.size(), 2);
        QCOMPARE(beantwortet.at(1).at(0).value<PaarId>(), paar);
        QCOMPARE(beantwortet.at(1).at(2).value<Bewertung>(), Bewertung::Nochmal);
        QVERIFY(beantwortet.at(1).at(3).toString().isEmpty());
        QCOMPARE(s.uebung.Richtig() + s.uebung.Falsch(), punkte);
        QCOMPARE(s.uebung.FehlerZeilen(), QList<int>{2});
        QCOMPARE(s.uebung.AktuelleAnsicht(), Uebung::Ansicht::Loesung);
    }

    // The mistakes are pairs, not rows: they move with their pairs, and go with a pair
    // that is removed, edited, or replaced by another vocabulary.
    void fehlerFolgenDenPaaren()
    {
        Stand s(6);
        QVERIFY(!s.beantworten(4, u"x"_s));
        QVERIFY(!s.beantworten(6, u"x"_s));
        QVERIFY(s.beantworten(5, u"t5"_s));
        QCOMPARE(s.uebung.FehlerZeilen(), (QList<int>{4, 6}));
        QSignalSpy geaendert(&s.uebung, &Uebung::fehlerGeaendert);

        s.dokument.PaareEntfernen({1, 2});
        QCOMPARE(s.uebung.FehlerZeilen(), (QList<int>{2, 4}));
        QCOMPARE(geaendert.size(), 0);
        s.dokument.PaareEntfernen({4});
        QCOMPARE(s.uebung.FehlerZeilen(), QList<int>{2});
        QCOMPARE(geaendert.size(), 1);
        s.dokument.ZelleSetzen(2, 1, u"vier"_s);
        QCOMPARE(s.uebung.FehlerZeilen(), QList<int>{});

        QVERIFY(!s.beantworten(1, u"x"_s));
        s.uebung.FehlerModusSetzen(true);
        s.dokument.Leeren();
        QCOMPARE(s.uebung.Fehler().size(), size_t(0));
        QVERIFY(!s.uebung.FehlerModus());
    }

    // The mistakes are drawn in the order of their rows, never the pair asked last unless
    // it is the only one.
    void fehlerZiehung_data()
    {
        QTest::addColumn<QList<float>>("zufall");
        QTest::addColumn<QList<int>>("gefragt");
        QTest::newRow("der Reihe nach") << QList<float>{0.0f, 0.5f, 0.9f} << QList<int>{2, 4, 5};
        QTest::newRow("nie zweimal hintereinander")
            << QList<float>{0.5f, 0.5f, 0.0f} << QList<int>{2, 4, 2};
    }
    void fehlerZiehung()
    {
        QFETCH(QList<float>, zufall);
        QFETCH(QList<int>, gefragt);
        Stand s(6);
        for (int zeile : {5, 2, 4})
            QVERIFY(!s.beantworten(zeile, u"x"_s));
        s.uebung.FehlerModusSetzen(true);
        s.zufall.setzen(zufall);
        QList<int> zeilen;
        for (qsizetype i = 0; i < gefragt.size(); ++i) {
            QVERIFY(s.uebung.Fragen());
            zeilen << s.dokument.Zeile(s.uebung.Aktuell());
        }
        QCOMPARE(zeilen, gefragt);
    }

    // Another way of drawing replaces the random one, and back.
    void ziehungErsetzen()
    {
        Stand s(4, {0.0f, 0.3f});
        s.uebung.ZiehungSetzen(std::make_unique<LetztesPaar>());
        QVERIFY(s.uebung.Fragen());
        QCOMPARE(s.dokument.Zeile(s.uebung.Aktuell()), 4);
        s.uebung.ZiehungSetzen(nullptr);
        QVERIFY(s.uebung.Fragen());
        QCOMPARE(s.dokument.Zeile(s.uebung.Aktuell()), 1);
        // Nothing to draw: nothing changes.
        Vokabeldokument leer;
        Uebung u(leer, s.zufall);
        QVERIFY(!u.Fragen());
        QCOMPARE(u.AktuelleAnsicht(), Uebung::Ansicht::Anfang);
    }

    // The percentage is cut, not rounded, to two decimals, from the score as shown.
    void prozent_data()
    {
        QTest::addColumn<int>("richtig");
        QTest::addColumn<int>("falsch");
        QTest::addColumn<double>("prozent");
        QTest::newRow("keine Antwort") << 0 << 0 << 0.0;
        QTest::newRow("57 von 100") << 57 << 43 << 57.0;
        QTest::newRow("ein Drittel") << 1 << 2 << 33.33;
        QTest::newRow("zwei Drittel") << 2 << 1 << 66.66;
        QTest::newRow("alle") << 3 << 0 << 100.0;
    }
    void prozent()
    {
        QFETCH(int, richtig);
        QFETCH(int, falsch);
        QFETCH(double, prozent);
        Stand s(1);
        for (int i = 0; i < richtig; ++i)
            s.beantworten(1, u"t1"_s);
        for (int i = 0; i < falsch; ++i)
            s.beantworten(1, u"x"_s);
        QCOMPARE(s.uebung.Richtig(), richtig);
        QCOMPARE(s.uebung.Falsch(), falsch);
        QCOMPARE(s.uebung.Prozent(), prozent);
    }
};

QTEST_GUILESS_MAIN(TestUebung)
#include "tst_uebung.moc"
