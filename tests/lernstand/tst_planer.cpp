#include "lernstand/planer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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

// One answer of a run: minutes after 09:00 local on 14 December 2026, and its grade.
struct Antwort
{
    int minuten;
    int note;
};
using Antworten = QList<Antwort>;

constexpr int TagMin = 24 * 60;

// An answer's time as the reference is given it.
QString ReferenzZeit(const QDateTime &t, int tagesbeginn)
{
    const QDateTime lokal = t.toLocalTime().addSecs(-3600 * tagesbeginn);
    return QDateTime(lokal.date(), lokal.time(), Qt::UTC).toString(Qt::ISODate);
}

// The reference scheduler's states after each answer of a run, or an empty array with
// the reason in `fehler`. The reference counts days as UTC dates and knows no learning
// day, so it is given each answer's local time less the hours before the day begins,
// as UTC: its dates are then our learning days, and minutes stay minutes.
QJsonArray Referenz(const Planparameter &p, const QList<QDateTime> &zeiten, const Antworten &a,
                    QString &fehler)
{
    QJsonArray gewichte;
    for (const double w : p.gewichte)
        gewichte << w;
    QJsonArray schritte1;
    for (const int m : p.lernschritte)
        schritte1 << m;
    QJsonArray schritte2;
    for (const int m : p.neulernschritte)
        schritte2 << m;
    QJsonArray antworten;
    for (int i = 0; i < a.size(); ++i)
        antworten << QJsonObject{{u"zeit"_s, ReferenzZeit(zeiten.at(i), p.tagesbeginn)},
                                 {u"note"_s, a.at(i).note}};
    const QJsonObject eingabe{{u"parameter"_s, QJsonObject{{u"zielBehalten"_s, p.zielBehalten},
                                                           {u"gewichte"_s, gewichte},
                                                           {u"lernschritte"_s, schritte1},
                                                           {u"neulernschritte"_s, schritte2}}},
                              {u"faelle"_s, QJsonArray{QJsonObject{{u"name"_s, u"fall"_s},
                                                                   {u"antworten"_s, antworten}}}}};
    QProcess node;
    node.start(u"node"_s, {QStringLiteral(QUELVARN_REFERENZ) + u"/planer_referenz.mjs"_s});
    if (!node.waitForStarted()) {
        fehler = u"node fehlt (scripts/setup installiert es)"_s;
        return {};
    }
    node.write(QJsonDocument(eingabe).toJson());
    node.closeWriteChannel();
    if (!node.waitForFinished(30000) || node.exitCode() != 0) {
        fehler = QString::fromUtf8(node.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput())
        .object()[u"faelle"_s]
        .toArray()
        .at(0)[u"nachJeder"_s]
        .toArray();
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

    // Runs with steps, each answer checked against the published reference scheduler:
    // every grade in each phase, days that begin at 4:00, late and early reviews.
    void referenz_data()
    {
        QTest::addColumn<Antworten>("antworten");
        QTest::addColumn<int>("tagesbeginn");
        QTest::addColumn<QList<int>>("lernschritte");
        QTest::addColumn<QList<int>>("neulernschritte");
        const QList<int> lern{1, 10};
        const QList<int> neulern{10};
        for (int note = 1; note <= 4; ++note)
            QTest::addRow("neu, dann %d", note) << Antworten{{0, note}} << 4 << lern << neulern;
        for (int note = 1; note <= 4; ++note)
            QTest::addRow("im ersten Schritt %d", note)
                << Antworten{{0, 1}, {1, note}} << 4 << lern << neulern;
        for (int note = 1; note <= 4; ++note)
            QTest::addRow("im zweiten Schritt %d", note)
                << Antworten{{0, 3}, {10, note}} << 4 << lern << neulern;
        for (int note = 1; note <= 4; ++note)
            QTest::addRow("in Wiederholung %d", note)
                << Antworten{{0, 3}, {10, 3}, {3 * TagMin, note}} << 4 << lern << neulern;
        for (int note = 1; note <= 4; ++note)
            QTest::addRow("im Neulernen %d", note)
                << Antworten{{0, 3}, {10, 3}, {3 * TagMin, 1}, {3 * TagMin + 10, note}} << 4 << lern
                << neulern;
        QTest::newRow("Neulernen am nächsten Tag")
            << Antworten{{0, 3}, {10, 3}, {3 * TagMin, 1}, {4 * TagMin, 3}} << 4 << lern << neulern;
        QTest::newRow("wieder vergessen, wieder gelernt") << Antworten{{0, 1},
                                                                       {1, 1},
                                                                       {2, 3},
                                                                       {12, 3},
                                                                       {2 * TagMin, 1},
                                                                       {2 * TagMin + 10, 2},
                                                                       {2 * TagMin + 25, 3},
                                                                       {5 * TagMin, 3}}
                                                          << 4 << lern << neulern;
        // 09:00 + 14 h 55 min is 23:55; ten minutes on is past midnight, yet on the same
        // learning day, which begins at 4:00.
        QTest::newRow("Schritt über Mitternacht")
            << Antworten{{14 * 60 + 55, 3}, {15 * 60 + 5, 3}} << 4 << lern << neulern;
        // 03:55 belongs to the day before; 04:05 begins the next.
        QTest::newRow("Tagesgrenze um 4 Uhr") << Antworten{{0, 3},
                                                           {10, 3},
                                                           {2 * TagMin + 18 * 60 + 55, 3},
                                                           {2 * TagMin + 19 * 60 + 5, 3}}
                                              << 4 << lern << neulern;
        QTest::newRow("Tagesgrenze um Mitternacht")
            << Antworten{{14 * 60 + 55, 3}, {15 * 60 + 5, 3}} << 0 << lern << neulern;
        QTest::newRow("spät wiederholt")
            << Antworten{{0, 3}, {10, 3}, {40 * TagMin, 3}, {41 * TagMin, 2}} << 4 << lern
            << neulern;
        QTest::newRow("früh wiederholt")
            << Antworten{{0, 4}, {2 * TagMin, 3}, {3 * TagMin, 4}, {3 * TagMin + 60, 1}} << 4
            << lern << neulern;
        QTest::newRow("keine Schritte")
            << Antworten{{0, 1}, {TagMin, 3}, {TagMin + 5, 2}, {4 * TagMin, 1}} << 4 << QList<int>{}
            << QList<int>{};
        QTest::newRow("ein Lernschritt, drei Neulernschritte")
            << Antworten{{0, 2},
                         {15, 3},
                         {2 * TagMin, 1},
                         {2 * TagMin + 5, 3},
                         {2 * TagMin + 20, 3},
                         {2 * TagMin + 40, 3},
                         {2 * TagMin + 60, 3}}
            << 4 << QList<int>{10} << QList<int>{5, 15, 30};
    }
    void referenz()
    {
        QFETCH(Antworten, antworten);
        QFETCH(int, tagesbeginn);
        QFETCH(QList<int>, lernschritte);
        QFETCH(QList<int>, neulernschritte);
        Planparameter p;
        p.tagesbeginn = tagesbeginn;
        p.lernschritte = lernschritte;
        p.neulernschritte = neulernschritte;
        const Planer planer(p);
        const QDateTime beginn(QDate(2026, 12, 14), QTime(9, 0));
        QList<QDateTime> zeiten;
        for (const Antwort &a : antworten)
            zeiten << beginn.addSecs(60 * a.minuten);
        QString fehler;
        const QJsonArray erwartet = Referenz(p, zeiten, antworten, fehler);
        QVERIFY2(erwartet.size() == antworten.size(), qPrintable(fehler));

        Lernstand stand;
        for (int i = 0; i < antworten.size(); ++i) {
            const QDateTime jetzt = zeiten.at(i).toUTC();
            stand = planer.Bewerten(stand, static_cast<Bewertung>(antworten.at(i).note), jetzt);
            const QJsonObject e = erwartet.at(i).toObject();
            const QByteArray wo = "nach Antwort " + QByteArray::number(i + 1);
            QVERIFY2(Nahe(stand.stabilitaet, e[u"stabilitaet"_s].toDouble()), wo.constData());
            QVERIFY2(Nahe(stand.schwierigkeit, e[u"schwierigkeit"_s].toDouble()), wo.constData());
            QCOMPARE(static_cast<int>(stand.phase), e[u"phase"_s].toInt());
            QCOMPARE(stand.schritt, e[u"schritt"_s].toInt());
            QCOMPARE(stand.wiederholungen, e[u"wiederholungen"_s].toInt());
            QCOMPARE(stand.vergessen, e[u"vergessen"_s].toInt());
            if (stand.InSchritten()) {
                // A step ends minutes later, at that moment.
                const QDateTime ende =
                    QDateTime::fromString(e[u"faellig"_s].toString(), Qt::ISODate);
                const QDateTime antwort =
                    QDateTime::fromString(ReferenzZeit(zeiten.at(i), tagesbeginn), Qt::ISODate);
                QCOMPARE(jetzt.secsTo(stand.faellig), antwort.secsTo(ende));
            } else {
                // A review is due from the start of its learning day.
                QCOMPARE(planer.Lerntag(jetzt).daysTo(planer.Lerntag(stand.faellig)),
                         e[u"tage"_s].toInteger());
                QCOMPARE(stand.faellig, planer.Tagesanfang(planer.Lerntag(stand.faellig)));
            }
        }
    }

    // A learning day begins at the set hour, by the local clock.
    void lerntag_data()
    {
        QTest::addColumn<QTime>("uhrzeit");
        QTest::addColumn<int>("tagesbeginn");
        QTest::addColumn<int>("tagDavor");
        QTest::newRow("kurz vor vier") << QTime(3, 59) << 4 << 1;
        QTest::newRow("vier Uhr") << QTime(4, 0) << 4 << 0;
        QTest::newRow("abends") << QTime(21, 0) << 4 << 0;
        QTest::newRow("kurz nach Mitternacht, Beginn 0 Uhr") << QTime(0, 1) << 0 << 0;
        QTest::newRow("23 Uhr, Beginn 23 Uhr") << QTime(23, 0) << 23 << 0;
        QTest::newRow("22 Uhr, Beginn 23 Uhr") << QTime(22, 0) << 23 << 1;
    }
    void lerntag()
    {
        QFETCH(QTime, uhrzeit);
        QFETCH(int, tagesbeginn);
        QFETCH(int, tagDavor);
        Planparameter p;
        p.tagesbeginn = tagesbeginn;
        const Planer planer(p);
        const QDate tag(2026, 12, 14);
        const QDateTime t(tag, uhrzeit);
        QCOMPARE(planer.Lerntag(t.toUTC()), tag.addDays(-tagDavor));
        QCOMPARE(planer.Tagesanfang(tag).toLocalTime(), QDateTime(tag, QTime(tagesbeginn, 0)));
    }

    // Answered at 21:00, a pair due the next day is due from 4:00 on, and the morning
    // finds it due.
    void faelligAmMorgen()
    {
        Planparameter p;
        p.neulernschritte.clear();
        const Planer planer(p);
        Lernstand stand;
        const QDateTime abends(QDate(2026, 12, 13), QTime(21, 0));
        stand.phase = Phase::Wiederholen;
        stand.stabilitaet = 1.2;
        stand.schwierigkeit = 5;
        stand.zuletzt = abends.addDays(-1);
        // Forgotten with no relearning step: due again the next learning day.
        stand = planer.Bewerten(stand, Bewertung::Nochmal, abends);
        QCOMPARE(stand.faellig.toLocalTime(), QDateTime(QDate(2026, 12, 14), QTime(4, 0)));
        QVERIFY(!planer.IstFaellig(stand, QDateTime(QDate(2026, 12, 14), QTime(3, 59))));
        QVERIFY(planer.IstFaellig(stand, QDateTime(QDate(2026, 12, 14), QTime(9, 0))));
        // A state kept before learning days, due at the clock time of its answer.
        Lernstand alt = stand;
        alt.faellig = QDateTime(QDate(2026, 12, 14), QTime(21, 0));
        QVERIFY(planer.IstFaellig(alt, QDateTime(QDate(2026, 12, 14), QTime(9, 0))));
        QCOMPARE(planer.FaelligAb(alt).toLocalTime(), QDateTime(QDate(2026, 12, 14), QTime(4, 0)));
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
