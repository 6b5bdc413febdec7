#include "lernstand/planer.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Schritte = QList<QList<double>>;

// Noon on 1 December 2026, local time: days are counted from here.
QDateTime Tag(int n)
{
    return QDateTime(QDate(2026, 12, 1), QTime(12, 0)).addDays(n);
}

bool Nahe(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

} // namespace

class TestPlaner : public QObject
{
    Q_OBJECT

private slots:
    // Runs of answers, each step with what the schedule holds after it. The expected
    // values were worked out from the model's published formulas with its default
    // weights, no random spread and no learning steps within a day.
    void bewerten_data()
    {
        QTest::addColumn<double>("ziel");
        // Each step: day, grade, then stability, difficulty, interval in days,
        // answers and lapses after it.
        QTest::addColumn<Schritte>("schritte");
        QTest::newRow("erste: Nochmal") << 0.9 << Schritte{{0, 1, 0.212, 6.4133, 1, 1, 0}};
        QTest::newRow("erste: Schwer") << 0.9 << Schritte{{0, 2, 1.2931, 5.11217071, 2, 1, 0}};
        QTest::newRow("erste: Gut") << 0.9 << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0}};
        QTest::newRow("erste: Leicht") << 0.9 << Schritte{{0, 4, 8.2956, 1, 8, 1, 0}};
        QTest::newRow("Gut in Folge, jeweils wenn fällig")
            << 0.9
            << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0},
                        {3, 3, 13.82690327, 2.11121424, 14, 2, 0},
                        {17, 3, 56.95670978, 2.1043314, 57, 3, 0},
                        {74, 3, 196.23528243, 2.09745544, 196, 4, 0},
                        {270, 3, 586.48348981, 2.09058635, 586, 5, 0}};
        QTest::newRow("Gut in Folge, Ziel 80 %")
            << 0.8
            << Schritte{{0, 3, 2.3065, 2.11810397, 8, 1, 0},
                        {8, 3, 22.76818035, 2.11121424, 75, 2, 0},
                        {83, 3, 157.23906927, 2.1043314, 521, 3, 0}};
        QTest::newRow("vergessen und wieder gewusst")
            << 0.9
            << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0},
                        {3, 3, 13.82690327, 2.11121424, 14, 2, 0},
                        {17, 1, 1.72636178, 7.39223814, 2, 3, 1},
                        {19, 3, 5.12376438, 7.38007427, 5, 4, 1}};
        QTest::newRow("spät: dreimal so lange")
            << 0.9
            << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0},
                        {3, 3, 13.82690327, 2.11121424, 14, 2, 0},
                        {45, 3, 98.91627733, 2.1043314, 99, 3, 0}};
        QTest::newRow("früh: am Tag danach, Schwer")
            << 0.9
            << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0},
                        {3, 3, 13.82690327, 2.11121424, 14, 2, 0},
                        {4, 2, 16.43299962, 4.74828477, 16, 3, 0}};
        QTest::newRow("am selben Tag, Gut")
            << 0.9
            << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0}, {0, 3, 2.3065, 2.11121424, 3, 2, 0}};
        QTest::newRow("am selben Tag, Nochmal")
            << 0.9
            << Schritte{{0, 3, 2.3065, 2.11810397, 3, 1, 0},
                        {0, 1, 0.52337685, 7.39450274, 1, 2, 1}};
    }
    void bewerten()
    {
        QFETCH(double, ziel);
        QFETCH(Schritte, schritte);
        const Planer planer(ziel);
        Lernstand stand;
        for (const QList<double> &s : schritte) {
            const QDateTime jetzt = Tag(int(s.at(0)));
            stand = planer.Bewerten(stand, static_cast<Bewertung>(int(s.at(1))), jetzt);
            const QString wo = u"Tag %1"_s.arg(s.at(0));
            QVERIFY2(Nahe(stand.stabilitaet, s.at(2)),
                     qPrintable(wo + u": Stabilität %1"_s.arg(stand.stabilitaet, 0, 'g', 12)));
            QVERIFY2(Nahe(stand.schwierigkeit, s.at(3)),
                     qPrintable(wo + u": Schwierigkeit %1"_s.arg(stand.schwierigkeit, 0, 'g', 12)));
            QCOMPARE(stand.zuletzt, jetzt);
            QCOMPARE(stand.faellig, jetzt.addDays(qint64(s.at(4))));
            QCOMPARE(stand.faellig.time(), jetzt.time());
            QCOMPARE(stand.wiederholungen, int(s.at(5)));
            QCOMPARE(stand.vergessen, int(s.at(6)));
        }
    }

    // The longest interval is 36500 days and stability stays within it; forgetting after a
    // long time never makes a weak memory stronger.
    void grenzen_data()
    {
        QTest::addColumn<double>("stabilitaet");
        QTest::addColumn<double>("schwierigkeit");
        QTest::addColumn<int>("nachTagen");
        QTest::addColumn<int>("note");
        QTest::addColumn<double>("danach");
        QTest::addColumn<double>("schwierigkeitDanach");
        QTest::addColumn<int>("abstand");
        QTest::newRow("Leicht am Ende") << 30000.0 << 1.0 << 30000 << 4 << 36500.0 << 1.0 << 36500;
        QTest::newRow("Nochmal am Ende")
            << 30000.0 << 1.0 << 30000 << 1 << 24.54797577 << 7.02698957 << 25;
        QTest::newRow("Nochmal nach langer Zeit")
            << 0.5 << 9.5 << 200 << 1 << 0.39198326 << 9.82088177 << 1;
        QTest::newRow("Nochmal: nie stabiler als vorher")
            << 0.1 << 1.0 << 1000 << 1 << 0.1 << 7.02698957 << 1;
    }
    void grenzen()
    {
        QFETCH(double, stabilitaet);
        QFETCH(double, schwierigkeit);
        QFETCH(int, nachTagen);
        QFETCH(int, note);
        QFETCH(double, danach);
        QFETCH(double, schwierigkeitDanach);
        QFETCH(int, abstand);
        Lernstand stand{stabilitaet, schwierigkeit, Tag(0), Tag(nachTagen), 10, 0};
        const Lernstand neu =
            Planer().Bewerten(stand, static_cast<Bewertung>(note), Tag(nachTagen));
        QVERIFY2(Nahe(neu.stabilitaet, danach), qPrintable(QString::number(neu.stabilitaet)));
        QVERIFY2(Nahe(neu.schwierigkeit, schwierigkeitDanach),
                 qPrintable(QString::number(neu.schwierigkeit)));
        QCOMPARE(Tag(nachTagen).daysTo(neu.faellig), abstand);
        QCOMPARE(neu.vergessen, note == 1 ? 1 : 0);
    }

    // The forgetting curve: 90 % after the stability's days, lower later, none for a pair
    // never answered; days are calendar days, whatever the hour.
    void abrufwahrscheinlichkeit_data()
    {
        QTest::addColumn<QDateTime>("zuletzt");
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<double>("erwartet");
        const QDateTime spaet(QDate(2026, 12, 1), QTime(23, 59));
        QTest::newRow("nie beantwortet") << QDateTime() << Tag(5) << 0.0;
        QTest::newRow("gleich danach") << Tag(0) << Tag(0) << 1.0;
        QTest::newRow("nach der Stabilität") << Tag(0) << Tag(10) << 0.9;
        QTest::newRow("dreimal so spät") << Tag(0) << Tag(30) << 0.8093881;
        QTest::newRow("eine Minute nach Mitternacht ist ein Tag")
            << spaet << spaet.addSecs(2 * 60) << 0.98568241;
        QTest::newRow("Uhr zurückgestellt") << Tag(3) << Tag(1) << 1.0;
    }
    void abrufwahrscheinlichkeit()
    {
        QFETCH(QDateTime, zuletzt);
        QFETCH(QDateTime, jetzt);
        QFETCH(double, erwartet);
        Lernstand stand;
        if (zuletzt.isValid())
            stand = Lernstand{10, 5, zuletzt, zuletzt.addDays(10), 3, 0};
        const double r = Planer().Abrufwahrscheinlichkeit(stand, jetzt);
        QVERIFY2(std::abs(r - erwartet) < 1e-6, qPrintable(QString::number(r, 'g', 10)));
    }

    // A moment's day is its local calendar day, also for the times the store keeps in
    // UTC: just after midnight and just before it, where UTC has another date. (The suite
    // runs again east and west of UTC.)
    void lokalerTag_data()
    {
        QTest::addColumn<QTime>("uhrzeit");
        QTest::newRow("kurz nach Mitternacht") << QTime(0, 30);
        QTest::newRow("mittags") << QTime(12, 0);
        QTest::newRow("kurz vor Mitternacht") << QTime(23, 30);
    }
    void lokalerTag()
    {
        QFETCH(QTime, uhrzeit);
        const QDate tag(2026, 12, 1);
        const QDateTime lokal(tag, uhrzeit);
        QCOMPARE(Planer::Datum(lokal), tag);
        QCOMPARE(Planer::Datum(lokal.toUTC()), tag);
        // From noon the day before: one day, whichever way each is kept.
        const QDateTime gestern(tag.addDays(-1), QTime(12, 0));
        QCOMPARE(Planer::Tage(gestern.toUTC(), lokal.toUTC()), 1);
        QCOMPARE(Planer::Tage(gestern, lokal.toUTC()), 1);
    }
};

QTEST_APPLESS_MAIN(TestPlaner)
#include "tst_planer.moc"
