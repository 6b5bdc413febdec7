/*
 * Tests the learning-status window, the schedule dialog and the weight fit under a progress
 * dialog. The status test fills a Lernstatistik by hand, passes it to Lernstandfenster::Zeigen,
 * then finds the labels, charts and table by object name and checks the summary, the bar values,
 * axis scales, accessible texts and table rows. It then calls Zeigen again to check that the
 * charts and the table follow the new figures. Reihen reads the bar values back out of a chart
 * view. The fit test cancels from a zero-delay timer, then runs again uncancelled and compares the
 * result with a direct Optimieren call.
 */
#include "ui/gewichtsanpassung.h"
#include "ui/lernplandialog.h"
#include "ui/lernstandbild/lernstandfenster.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

using namespace Qt::StringLiterals;

namespace {

// The values of each bar set of the one series of a chart, by the set's name.
QHash<QString, QList<int>> Reihen(const QChartView *ansicht)
{
    // Stays empty when the chart holds no series or more than one, so a chart that was added to
    // instead of replaced fails the comparisons that follow.
    QHash<QString, QList<int>> werte;
    const QList<QAbstractSeries *> reihen = ansicht->chart()->series();
    if (reihen.size() != 1)
        return werte;
    // The cast takes the single series to be a bar series; each bar value is truncated to int.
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
        // vergangen runs oldest first and ends today, kommend starts today, so vergangen's last
        // entry and kommend's first are the same day; 14.11.2026 as the first day means Tage is
        // 30.
        for (int i = Lernstatistik::Tage - 1; i >= 0; --i)
            s.vergangen.append({heute.addDays(-i)});
        for (int i = 0; i < Lernstatistik::Tage; ++i)
            s.kommend.append({heute.addDays(i)});
        // Traced into the summary: today's 4 right and 1 wrong plus the first day's 2 wrong give
        // "4 richtig, 3 falsch"; 3 plus 7 due give "10 Wortpaare fällig"; 0.75 of 4 answers gives
        // "3 von 4 Antworten, 75 %".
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
        // Every day of the range has a bar, zero where nothing happened, so the expected lists are
        // Tage long.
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

        // Each chart is reached by Tab and says its figures by day.
        const auto *antwortenAnsicht = fenster.findChild<QChartView *>(u"AntwortenJeTag"_s);
        QCOMPARE(antwortenAnsicht->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(antwortenAnsicht->accessibleName(), u"Antworten je Tag: 4 richtig, 3 falsch"_s);
        // Only days with a nonzero figure are named, oldest first.
        QCOMPARE(antwortenAnsicht->accessibleDescription(),
                 u"14.11.2026: 0 richtig, 2 falsch; 13.12.2026: 4 richtig, 1 falsch"_s);
        QCOMPARE(fenster.findChild<QChartView *>(u"FaelligJeTag"_s)->accessibleDescription(),
                 u"13.12.2026: 3; 18.12.2026: 7"_s);

        // The scale of each chart runs in round steps to the first at or above its highest
        // bar.
        const auto skala = [&fenster](const QString &name) {
            const auto *ansicht = fenster.findChild<QChartView *>(name);
            const auto achsen = ansicht->chart()->axes(Qt::Vertical);
            const auto *achse = static_cast<const QValueAxis *>(achsen.value(0));
            return std::pair{achse->max(), achse->tickCount()};
        };
        // The answer bars are stacked, so today's 4 plus 1 is the highest at 5, and the scale runs
        // 0 to 5 in six ticks; the due chart's 7 rounds up to 8 in steps of two.
        QCOMPARE(skala(u"AntwortenJeTag"_s), (std::pair{5.0, 6}));
        QCOMPARE(skala(u"FaelligJeTag"_s), (std::pair{8.0, 5})); // 0 2 4 6 8

        // One row per day with something to say, oldest first, dates in German: today
        // has its answers and the pairs due in one.
        auto *tabelle = fenster.findChild<QTableWidget *>(u"LernstandZahlen"_s);
        // Three days have figures: the first day, today, and five days ahead; a day with answers
        // shows both counts even when one is 0, while a cell with nothing to say is left empty.
        QCOMPARE(tabelle->rowCount(), 3);
        const auto zeile = [tabelle](int r) {
            QStringList z;
            // Reads the four columns of a row; every cell, even an empty one, must hold an item
            // for text() to be read.
            for (int c = 0; c < 4; ++c)
                z << tabelle->item(r, c)->text();
            return z.join(u'|');
        };
        QCOMPARE(zeile(0), u"14.11.2026|0|2|"_s);
        QCOMPARE(zeile(1), u"13.12.2026|4|1|3"_s);
        QCOMPARE(zeile(2), u"18.12.2026|||7"_s);

        // Shown again with other figures, the charts are replaced, not added to.
        s.kommend[5].faellig = 0;
        fenster.Zeigen(s, u"Deutsch"_s, u"Latein"_s);
        erwartet[5] = 0;
        QCOMPARE(Reihen(fenster.findChild<QChartView *>(u"FaelligJeTag"_s)).value(u"Fällig"_s),
                 erwartet);
        // With the 7 due pairs gone, the day five ahead has nothing left and its row is dropped,
        // leaving two.
        QCOMPARE(tabelle->rowCount(), 2);

        // A day of 57 answers: steps of ten, to 60.
        s.vergangen[3].richtig = 57;
        fenster.Zeigen(s, u"Deutsch"_s, u"Latein"_s);
        QCOMPARE(skala(u"AntwortenJeTag"_s), (std::pair{60.0, 7}));
    }

    // The schedule's options: what the dialog is given it shows and gives back; a list
    // of steps that is none cannot be taken.
    void lernplandialog_data()
    {
        QTest::addColumn<QString>("lern");
        QTest::addColumn<bool>("gut");
        QTest::addColumn<QList<int>>("erwartet");
        QTest::newRow("zwei") << u"1 10"_s << true << QList<int>{1, 10};
        QTest::newRow("Leerzeichen ringsum") << u"  5   30 "_s << true << QList<int>{5, 30};
        QTest::newRow("leer: keine") << QString() << true << QList<int>{};
        QTest::newRow("Komma") << u"1,10"_s << false << QList<int>{1, 10};
        QTest::newRow("null") << u"0"_s << false << QList<int>{1, 10};
        QTest::newRow("ein Tag") << u"1440"_s << false << QList<int>{1, 10};
        QTest::newRow("Wort") << u"zehn"_s << false << QList<int>{1, 10};
    }
    void lernplandialog()
    {
        QFETCH(QString, lern);
        QFETCH(bool, gut);
        QFETCH(QList<int>, erwartet);
        // From the checks below, the fields given are the retention target 0.85, 15 new pairs a
        // day, the day starting at 4, learning steps {1, 10} and relearning steps {10}.
        Lernplandialog dialog({0.85, 15, 4, {1, 10}, {10}, std::nullopt, false}, nullptr);
        auto *beginn = dialog.findChild<QSpinBox *>(u"NeuerTagBeginntUm"_s);
        QCOMPARE(beginn->value(), 4);
        QCOMPARE(beginn->text(), u"4 Uhr"_s);
        beginn->setValue(6);
        auto *feld = dialog.findChild<QLineEdit *>(u"Lernschritte"_s);
        QCOMPARE(feld->text(), u"1 10"_s);
        feld->setText(lern);
        auto *knoepfe = dialog.findChild<QDialogButtonBox *>();
        // Text that does not parse as whole numbers within range disables OK, and Gewaehlt then
        // gives back the steps it was opened with; empty text is accepted and gives no steps.
        QCOMPARE(knoepfe->button(QDialogButtonBox::Ok)->isEnabled(), gut);
        const Lernplandialog::Werte w = dialog.Gewaehlt();
        QCOMPARE(w.lernschritte, erwartet);
        QCOMPARE(w.neulernschritte, QList<int>{10});
        QCOMPARE(w.tagesbeginn, 6);
        QCOMPARE(w.zielBehalten, 0.85);
        QCOMPARE(w.neueProTag, 15);
    }

    // The fit runs under a progress dialog over the window; "Abbrechen" stops it and gives
    // nothing, left alone it gives the fit.
    void gewichteAnpassenUndAbbrechen()
    {
        QList<Verlauf> verlaeufe;
        // 20000 histories of four reviews each make the fit run long enough for the progress
        // dialog to appear; when p is a multiple of seven the third review is Nochmal.
        for (int p = 0; p < 20000; ++p)
            verlaeufe.append({{Bewertung::Gut, 0},
                              {Bewertung::Gut, 1 + p % 3},
                              {p % 7 ? Bewertung::Gut : Bewertung::Nochmal, 4 + p % 5},
                              {Bewertung::Gut, 12}});
        QWidget fenster;
        fenster.show();
        bool gesehen = false;
        // The zero-delay timer fires only once events are processed, which happens while
        // GewichteAnpassen runs its progress dialog; gesehen proves the dialog was found and
        // clicked.
        QTimer::singleShot(0, &fenster, [&] {
            auto *fortschritt = fenster.findChild<QProgressDialog *>(u"Gewichtsanpassung"_s);
            QVERIFY(fortschritt);
            QCOMPARE(fortschritt->labelText(),
                     u"Die Gewichte werden an Ihre Antworten angepasst …"_s);
            gesehen = true;
            auto *abbrechen = fortschritt->findChild<QPushButton *>();
            QCOMPARE(abbrechen->text(), u"Abbrechen"_s);
            abbrechen->click();
        });
        QVERIFY(!GewichteAnpassen(verlaeufe, &fenster));
        QVERIFY(gesehen);
        // The dialog is gone once the cancelled call returns, so the second call below finds no
        // leftover dialog.
        QVERIFY(!fenster.findChild<QProgressDialog *>());

        // No timer is pending now, so the fit runs to its end and must match the weights of a
        // plain Optimieren over the same histories.
        const std::optional<Optimierung> o = GewichteAnpassen(verlaeufe, &fenster);
        QVERIFY(o);
        QCOMPARE(o->gewichte, Optimieren(verlaeufe).gewichte);
    }

    void gewichteText()
    {
        QCOMPARE(Lernplandialog::GewichteText(std::nullopt), u"Standard"_s);
        Lernplandialog dialog({0.9, 20, 4, {1, 10}, {10}, std::nullopt, true}, nullptr);
        auto *anpassen = dialog.findChild<QPushButton *>(u"Anpassen"_s);
        QVERIFY(anpassen->accessibleDescription().startsWith(u"Gewichte: Standard. Passt "_s));
        Anpassung a{Planparameter::Standardgewichte, QDateTime(QDate(2026, 12, 13), QTime(23, 30)),
                    2400};
        // The date is shown day.month.year without the time of day, and the answer count is
        // grouped in thousands with a space.
        QCOMPARE(Lernplandialog::GewichteText(a), u"angepasst am 13.12.2026 aus 2 400 Antworten"_s);
        a.antworten = 1234567;
        QCOMPARE(Lernplandialog::GewichteText(a),
                 u"angepasst am 13.12.2026 aus 1 234 567 Antworten"_s);
    }
};

QTEST_MAIN(TestLernstand)
#include "tst_lernstand.moc"
