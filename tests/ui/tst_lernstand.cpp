#include "ui/lernstandfenster.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The values of each bar set of the one series of a chart, by the set's name.
QHash<QString, QList<int>> Reihen(const QChartView *ansicht)
{
    QHash<QString, QList<int>> werte;
    const QList<QAbstractSeries *> reihen = ansicht->chart()->series();
    if (reihen.size() != 1)
        return werte;
    for (const QBarSet *satz : static_cast<QAbstractBarSeries *>(reihen.first())->barSets()) {
        QList<int> liste;
        for (int i = 0; i < satz->count(); ++i)
            liste << int(satz->at(i));
        werte.insert(satz->label(), liste);
    }
    return werte;
}

} // namespace

class TestLernstand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A small picture: two days with answers, two with pairs due; the charts hold those
    // numbers in their place, and the summary and the table say them as text.
    void zeigtDieZahlen()
    {
        QWidget haupt;
        haupt.resize(400, 300);
        haupt.show();
        Lernstandfenster fenster(haupt);
        Lernstatistik s;
        const QDate heute(2026, 12, 13);
        for (int i = Lernstatistik::Tage - 1; i >= 0; --i)
            s.vergangen.append({heute.addDays(-i)});
        for (int i = 0; i < Lernstatistik::Tage; ++i)
            s.kommend.append({heute.addDays(i)});
        s.vergangen[Lernstatistik::Tage - 1].richtig = 4;
        s.vergangen[Lernstatistik::Tage - 1].falsch = 1;
        s.vergangen[0].falsch = 2;
        s.kommend[0].faellig = 3;
        s.kommend[5].faellig = 7;
        s.trefferquote = 0.75;
        s.faelligeAntworten = 4;
        s.ziel = 0.9;
        s.neu = 12;
        s.lernend = 8;
        s.gefestigt = 2;
        fenster.Zeigen(s, u"Latein"_s, u"Deutsch"_s);

        QCOMPARE(fenster.findChild<QLabel *>(u"LernstandRichtung"_s)->text(),
                 u"Latein → Deutsch"_s);
        const QString text = fenster.findChild<QLabel *>(u"LernstandZusammenfassung"_s)->text();
        for (const QString &teil :
             {u"4 richtig, 3 falsch"_s, u"3 von 4 Antworten, 75 %"_s, u"(Ziel 90 %)"_s,
              u"10 Wortpaare fällig"_s, u"Neu: 12, in Arbeit: 8, gefestigt: 2"_s})
            QVERIFY2(text.contains(teil), qPrintable(teil + u" in: "_s + text));

        const auto antworten = Reihen(fenster.findChild<QChartView *>(u"AntwortenJeTag"_s));
        QList<int> richtig(Lernstatistik::Tage, 0), falsch(Lernstatistik::Tage, 0);
        richtig.last() = 4;
        falsch.last() = 1;
        falsch.first() = 2;
        QCOMPARE(antworten.value(u"Richtig"_s), richtig);
        QCOMPARE(antworten.value(u"Falsch"_s), falsch);
        const auto faellig = Reihen(fenster.findChild<QChartView *>(u"FaelligJeTag"_s));
        QList<int> erwartet(Lernstatistik::Tage, 0);
        erwartet[0] = 3;
        erwartet[5] = 7;
        QCOMPARE(faellig.value(u"Fällig"_s), erwartet);

        // Days with something to say, oldest first.
        auto *tabelle = fenster.findChild<QTableWidget *>(u"LernstandZahlen"_s);
        QCOMPARE(tabelle->rowCount(), 4);
        const auto zeile = [tabelle](int r) {
            QStringList z;
            for (int c = 1; c < 4; ++c)
                z << tabelle->item(r, c)->text();
            return z.join(u'|');
        };
        QCOMPARE(zeile(0), u"0|2|"_s);
        QCOMPARE(zeile(1), u"4|1|"_s);
        QCOMPARE(zeile(2), u"||3"_s);
        QCOMPARE(zeile(3), u"||7"_s);

        // Shown again with other figures, the charts are replaced, not added to.
        s.kommend[5].faellig = 0;
        fenster.Zeigen(s, u"Deutsch"_s, u"Latein"_s);
        erwartet[5] = 0;
        QCOMPARE(Reihen(fenster.findChild<QChartView *>(u"FaelligJeTag"_s)).value(u"Fällig"_s),
                 erwartet);
        QCOMPARE(tabelle->rowCount(), 3);
    }
};

QTEST_MAIN(TestLernstand)
#include "tst_lernstand.moc"
