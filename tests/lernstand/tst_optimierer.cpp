#include "lernstand/optimierer.h"
#include "lernstand/planer.h"

#include <QTest>

#include <random>

namespace {

using Gewichte = std::array<double, 21>;

// Pairs first answered Gut, then asked after gaps that grow by two to three times from one
// day, each recalled with the same chance: a learner whose recall does not fall off as the
// defaults expect it to.
QList<Verlauf> Lerner(int paare, double behalten, unsigned saat, int spaeter = 5)
{
    std::mt19937 zufall(saat);
    std::uniform_real_distribution<double> gleich;
    QList<Verlauf> verlaeufe;
    for (int p = 0; p < paare; ++p) {
        Verlauf v{{Bewertung::Gut, 0}};
        double abstand = 1;
        for (int i = 0; i < spaeter; ++i) {
            v.append({gleich(zufall) < behalten ? Bewertung::Gut : Bewertung::Nochmal,
                      int(std::lround(abstand))});
            abstand *= 2 + gleich(zufall);
        }
        verlaeufe.append(v);
    }
    return verlaeufe;
}

} // namespace

class TestOptimierer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lernerFolgen_data()
    {
        QTest::addColumn<double>("behalten");
        // Which way the first stability of a Gut must move: +1 up, −1 down.
        QTest::addColumn<int>("richtung");
        QTest::newRow("behält fast alles") << 0.97 << 1;
        QTest::newRow("vergisst oft") << 0.55 << -1;
    }

    // The fit predicts the learner's answers better than the defaults, moves the way the
    // answers say, stays within the bounds the schedule takes, and is the same each time.
    void lernerFolgen()
    {
        QFETCH(double, behalten);
        QFETCH(int, richtung);
        const QList<Verlauf> verlaeufe = Lerner(300, behalten, 1);
        const Optimierung o = Optimieren(verlaeufe);

        QCOMPARE(o.verlustVorher, Logverlust(verlaeufe, Planparameter::Standardgewichte));
        QCOMPARE(o.verlustNachher, Logverlust(verlaeufe, o.gewichte));
        QVERIFY2(o.verlustNachher < o.verlustVorher - 0.005,
                 qPrintable(QStringLiteral("%1 → %2").arg(o.verlustVorher).arg(o.verlustNachher)));
        QCOMPARE(richtung * (o.gewichte[2] - Planparameter::Standardgewichte[2]) > 0, true);

        Planparameter p;
        p.gewichte = o.gewichte;
        QCOMPARE(Planer(p).Parameter().gewichte, o.gewichte);

        QCOMPARE(Optimieren(verlaeufe).gewichte, o.gewichte);
    }

    void fortschrittUndAbbruch()
    {
        const QList<Verlauf> verlaeufe = Lerner(300, 0.97, 2);
        QList<double> anteile;
        Optimieren(verlaeufe, [&](double anteil) {
            anteile << anteil;
            return true;
        });
        QVERIFY(anteile.size() > 1);
        QVERIFY(std::is_sorted(anteile.begin(), anteile.end()));
        QCOMPARE(anteile.first() > 0, true);
        QCOMPARE(anteile.last(), 1.0);

        // Stopped at the first report: no further work, and the defaults back.
        int aufrufe = 0;
        const Optimierung o = Optimieren(verlaeufe, [&](double) {
            ++aufrufe;
            return false;
        });
        QCOMPARE(aufrufe, 1);
        QCOMPARE(o.gewichte, Planparameter::Standardgewichte);
        QCOMPARE(o.verlustNachher, o.verlustVorher);
    }

    void zuWenigeAntworten_data()
    {
        QTest::addColumn<int>("paare");
        QTest::addColumn<int>("spaeter");
        QTest::addColumn<bool>("nurAnfang");
        // A handful of predictions, or a day count too rare to be trusted, moves nothing;
        // fewer than the minimum, or only first answers on a later day, move the first
        // stabilities alone.
        QTest::newRow("keine") << 0 << 5 << false;
        QTest::newRow("eine Handvoll") << 1 << 5 << false;
        QTest::newRow("zu seltener Abstand") << 12 << 5 << false;
        QTest::newRow("unter dem Minimum") << 21 << 3 << true;
        QTest::newRow("nur erste spätere Antworten") << 200 << 1 << true;
    }

    void zuWenigeAntworten()
    {
        QFETCH(int, paare);
        QFETCH(int, spaeter);
        QFETCH(bool, nurAnfang);
        const QList<Verlauf> verlaeufe = Lerner(paare, 0.97, 3, spaeter);
        QVERIFY(Vorhersagen(verlaeufe) < MindestVorhersagen || spaeter == 1);
        const Optimierung o = Optimieren(verlaeufe);
        const Gewichte &standard = Planparameter::Standardgewichte;
        QCOMPARE(std::equal(o.gewichte.begin() + 4, o.gewichte.end(), standard.begin() + 4), true);
        QCOMPARE(std::equal(o.gewichte.begin(), o.gewichte.begin() + 4, standard.begin()),
                 !nurAnfang);
    }

    void gradientGenau_data()
    {
        QTest::addColumn<QList<double>>("aenderung"); // pairs of weight index and value
        QTest::newRow("Standard") << QList<double>{};
        // Growth within a day above its floor, and a lapse that hits the floor.
        QTest::newRow("kurzzeitig stark") << QList<double>{17, 1.5, 18, 1.2, 19, 0.05};
        QTest::newRow("nach Vergessen stabil") << QList<double>{11, 4, 13, 0.8, 15, 0.3, 20, 0.5};
    }

    // The gradient is the loss's own, as central differences measure it, through every
    // branch of the model: steps within a day, lapses, hard and easy answers.
    void gradientGenau()
    {
        QFETCH(QList<double>, aenderung);
        Gewichte w = Planparameter::Standardgewichte;
        for (qsizetype i = 0; i + 1 < aenderung.size(); i += 2)
            w[std::size_t(aenderung[i])] = aenderung[i + 1];
        std::mt19937 zufall(5);
        std::uniform_int_distribution<int> note(1, 4);
        QList<Verlauf> verlaeufe;
        for (int p = 0; p < 200; ++p) {
            Verlauf v{{static_cast<Bewertung>(note(zufall)), 0}};
            for (int abstand = 1; abstand < 100; abstand = abstand * 2 + p % 3) {
                v.append({static_cast<Bewertung>(note(zufall)), abstand});
                if (note(zufall) <= 2)
                    v.append({static_cast<Bewertung>(note(zufall)), 0});
            }
            verlaeufe.append(v);
        }
        const Gewichte gradient = Logverlustgradient(verlaeufe, w);
        for (std::size_t i = 0; i < w.size(); ++i) {
            const double h = 1e-6 * std::max(1.0, w[i]);
            Gewichte plus = w;
            Gewichte minus = w;
            plus[i] += h;
            minus[i] -= h;
            const double gemessen =
                (Logverlust(verlaeufe, plus) - Logverlust(verlaeufe, minus)) / (2 * h);
            QVERIFY2(
                std::abs(gradient[i] - gemessen) <= 1e-5 * std::max(1.0, std::abs(gemessen)),
                qPrintable(
                    QStringLiteral("w%1: %2, gemessen %3").arg(i).arg(gradient[i]).arg(gemessen)));
        }
    }

    // Answers within a day, and odd input, predict nothing and break nothing.
    void vorhersagenZaehlen()
    {
        const QList<Verlauf> verlaeufe{
            {},
            {{Bewertung::Nochmal, 0}, {Bewertung::Gut, 0}, {Bewertung::Gut, 2}},
            {{Bewertung::Gut, 5}, {Bewertung::Schwer, -3}, {Bewertung::Leicht, 4}},
        };
        QCOMPARE(Vorhersagen(verlaeufe), 2);
        const double v = Logverlust(verlaeufe, Planparameter::Standardgewichte);
        QVERIFY(std::isfinite(v) && v > 0);
        QCOMPARE(Logverlust({}, Planparameter::Standardgewichte), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestOptimierer)
#include "tst_optimierer.moc"
