#include "treiber.h"

#include "lernstand/lernplan.h"
#include "lernstand/lernspeicher.h"

#include <QFile>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A trainer with "drei.txt" loaded and a schedule over a real store, on a clock the test
// sets; the day's new pairs are two.
struct Faellig
{
    Faellig() : speicher(t.ordner.filePath(u"lernstand.sqlite"_s))
    {
        if (!speicher.Oeffnen())
            qFatal("store: %s", qPrintable(speicher.Fehler()));
        plan = std::make_unique<Lernplan>(t.trainer.Dokument(), t.trainer.AktuelleUebung(),
                                          &speicher, [this] { return jetzt; });
        t.trainer.LernplanSetzen(plan.get());
        t.trainer.NeueProTagSetzen(2);
        t.schritte({u"laden=drei.txt"_s});
    }
    // The schedule by learning days alone, without steps within a day.
    void ohneSchritte()
    {
        Planparameter p;
        p.lernschritte.clear();
        p.neulernschritte.clear();
        plan->ParameterSetzen(p);
        t.schritte({u"Uhr"_s});
    }
    // Asks the next pair and answers it right or wrong; gives the word asked.
    QString antworten(bool richtig)
    {
        t.schritte({u"Abfragen"_s});
        const QString gegeben = t.lesen(u"Text1"_s);
        const QString loesung = t.trainer.Dokument().Wort(t.trainer.AktuelleUebung().Aktuell(), 1);
        t.schritte({u"Text2="_s + (richtig ? loesung : u"?"_s), u"Text2_KeyDown=13"_s});
        return gegeben;
    }

    Treiber t;
    QDateTime jetzt{QDate(2026, 12, 1), QTime(9, 0)};
    Lernspeicher speicher;
    std::unique_ptr<Lernplan> plan;
};

} // namespace

class TestFaellig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The entry counts what it would ask; with nothing left today the quiz says when the
    // next pair falls due, in the locale's date with the year in full.
    void nichtsMehrFaellig()
    {
        Faellig f;
        f.ohneSchritte();
        QCOMPARE(f.t.lesen(u"FaelligePaare.Enabled"_s), u"ja"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (2)"_s);
        f.t.schritte({u"FaelligePaare"_s});
        QCOMPARE(f.t.lesen(u"FaelligePaare.Checked"_s), u"ja"_s);
        QCOMPARE(f.t.lesen(u"WertungsFrame.Titel"_s), u"Fällige Paare"_s);
        QCOMPARE(f.antworten(true), u"Haus"_s);
        QCOMPARE(f.antworten(false), u"Baum"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (0)"_s);
        f.t.schritte({u"Abfragen"_s});
        // Also under a system locale that is not German.
        QCOMPARE(f.t.lesen(u"Hinweise"_s),
                 u"Heute ist nichts mehr fällig. Das nächste Wortpaar ist am 02.12.2026 fällig. "
                 u"1 neues Wortpaar wartet: Für heute sind 2 neue Paare erreicht (einstellbar "
                 u"unter „Lernplan…“)."_s);

        // The next day: the pair answered wrong is due, and two new pairs are allowed,
        // of which one is left.
        f.jetzt = f.jetzt.addDays(1);
        QCOMPARE(f.antworten(true), u"Baum"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (1)"_s);
        QCOMPARE(f.antworten(true), u"Hund"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (0)"_s);

        // The vocabulary file is never written by any of it.
        QFile datei(f.t.ordner.filePath(u"drei.txt"_s));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(
            datei.readAll(),
            QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n"));
    }

    // The due pairs and the mistakes are two ways of choosing: one turns the other off.
    void schliessenEinanderAus()
    {
        Faellig f;
        f.antworten(false);
        f.t.schritte({u"FehlerWiederholen"_s});
        QCOMPARE(f.t.lesen(u"FehlerModus"_s), u"ja"_s);
        f.t.schritte({u"FaelligePaare"_s});
        QCOMPARE(f.t.lesen(u"FehlerModus"_s), u"nein"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare.Checked"_s), u"ja"_s);
        f.t.schritte({u"FehlerWiederholen"_s});
        QCOMPARE(f.t.lesen(u"FehlerModus"_s), u"ja"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare.Checked"_s), u"nein"_s);
        f.t.schritte({u"FaelligePaare"_s, u"FaelligePaare"_s});
        QCOMPARE(f.t.lesen(u"Ansage"_s), u"Fällige Paare aus."_s);
    }

    // A round of the due mode asks each pair due and each new pair of the day once, then
    // sums up.
    void durchgang()
    {
        Faellig f;
        f.t.trainer.NeueProTagSetzen(3);
        f.t.schritte({u"FaelligePaare"_s, u"Durchgang"_s});
        QStringList gefragt;
        for (int i = 0; i < 3; ++i)
            gefragt << f.antworten(i != 1);
        gefragt.sort();
        QCOMPARE(gefragt, (QStringList{u"Baum"_s, u"Haus"_s, u"Hund"_s}));
        f.t.schritte({u"Abfragen"_s});
        QVERIFY(!f.t.lesen(u"Zusammenfassung"_s).isEmpty());
        QVERIFY(f.t.lesen(u"Hinweise"_s).isEmpty());
    }

    // Answered at 21:00, a pair due the next day is due in the morning: the learning day
    // begins at 4:00, and the entry follows it with the window left open.
    void gesternAbend()
    {
        Faellig f;
        f.ohneSchritte();
        f.jetzt = QDateTime(QDate(2026, 12, 1), QTime(21, 0));
        QCOMPARE(f.antworten(false), u"Haus"_s);
        QCOMPARE(f.t.lesen(u"Lernhinweis"_s), u"„Haus“ kommt morgen wieder."_s);
        // Another vocabulary has nothing to say of Haus.
        f.t.schritte({u"laden=drei.txt"_s});
        QCOMPARE(f.t.lesen(u"Lernhinweis"_s), QString());
        QCOMPARE(f.antworten(true), u"Baum"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (0)"_s);
        f.jetzt = QDateTime(QDate(2026, 12, 2), QTime(3, 59));
        f.t.schritte({u"Uhr"_s});
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (0)"_s);
        // In the night the next learning day is said by the clock.
        f.t.schritte({u"FaelligePaare"_s, u"Abfragen"_s});
        QVERIFY(f.t.lesen(u"Hinweise"_s)
                    .startsWith(u"Gerade ist nichts fällig. Das nächste Wortpaar ist um 04:00 Uhr "
                                u"fällig."_s));
        f.t.schritte({u"FaelligePaare"_s});
        f.jetzt = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
        f.t.schritte({u"Uhr"_s});
        // Haus, and the one new pair left.
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (2)"_s);
        f.t.schritte({u"FaelligePaare"_s});
        QCOMPARE(f.antworten(true), u"Haus"_s);
    }

    // With steps: a pair answered wrong comes again within the session once its minute
    // has passed, and sooner when nothing else is left; the status line says when.
    void schritteInDerSitzung()
    {
        Faellig f;
        f.t.schritte({u"FaelligePaare"_s});
        QCOMPARE(f.antworten(false), u"Haus"_s);
        QCOMPARE(f.t.lesen(u"Lernhinweis"_s), u"„Haus“ kommt in einer Minute wieder."_s);
        QCOMPARE(f.antworten(true), u"Baum"_s);
        QCOMPARE(f.t.lesen(u"Lernhinweis"_s), u"„Baum“ kommt in 10 Minuten wieder."_s);
        // The day's two new pairs are asked; the step of a minute is the nearest.
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (2)"_s);
        QCOMPARE(f.antworten(true), u"Haus"_s);
        // Both in their last step now: Baum ends at 9:10, Haus at 9:10 too, both within
        // 20 minutes; past them, both are due and in review once answered.
        f.jetzt = f.jetzt.addSecs(11 * 60);
        QCOMPARE(f.antworten(true), u"Baum"_s);
        QVERIFY(f.t.lesen(u"Lernhinweis"_s).startsWith(u"„Baum“ kommt in 2 Tagen (am "_s));
        QCOMPARE(f.antworten(true), u"Haus"_s);
        f.t.schritte({u"Abfragen"_s});
        QVERIFY(f.t.lesen(u"Hinweise"_s).startsWith(u"Heute ist nichts mehr fällig."_s));
    }

    // A file whose languages were renamed elsewhere: the learner is asked, and the history
    // taken over counts at once; asked again after "Nein", it stays apart.
    void umbenannteSprachen_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void umbenannteSprachen()
    {
        QFETCH(bool, ja);
        Faellig f;
        f.t.schritte({u"FaelligePaare"_s});
        f.antworten(true);
        f.antworten(true);
        f.jetzt = f.jetzt.addDays(3);
        f.t.schritte({u"Uhr"_s});
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (3)"_s); // 2 due, 1 new
        QFile datei(f.t.ordner.filePath(u"english.txt"_s));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("German\r\nEnglish\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n");
        datei.close();
        QSignalSpy frage(f.plan.get(), &Lernplan::lernstandUnterAnderenNamen);
        f.t.schritte({u"laden=english.txt"_s});
        QCOMPARE(frage.size(), 1);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (2)"_s); // new pairs only
        f.t.meldungen.antworten = {ja ? Meldungsdienst::Antwort::Ja
                                      : Meldungsdienst::Antwort::Nein};
        f.t.trainer.LernstandUebernehmenFragen(frage.at(0).at(0).toString(),
                                               frage.at(0).at(1).toString());
        QCOMPARE(f.t.meldungen.fragen.last(),
                 u"Quelvarn | Für diese Wortpaare gibt es einen Lernstand unter „Deutsch – "
                 u"Englisch“. Übernehmen?"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s),
                 ja ? u"Fäll&ige Paare (3)"_s : u"Fäll&ige Paare (2)"_s);
    }

    // "Abfrage" again on a question left unanswered asks another pair, where there is one.
    void nochmalAbfragenFragtAnderes()
    {
        Faellig f;
        f.t.schritte({u"FaelligePaare"_s, u"Abfragen"_s});
        QCOMPARE(f.t.lesen(u"Text1"_s), u"Haus"_s);
        f.t.schritte({u"Abfragen"_s});
        QCOMPARE(f.t.lesen(u"Text1"_s), u"Baum"_s);
    }

    // Without a schedule the entry is off and does nothing.
    void ohneLernplan()
    {
        Treiber t;
        QCOMPARE(t.lesen(u"FaelligePaare.Enabled"_s), u"nein"_s);
        t.schritte({u"laden=drei.txt"_s, u"FaelligePaare"_s});
        QCOMPARE(t.lesen(u"FaelligePaare.Checked"_s), u"nein"_s);
    }
};

QTEST_GUILESS_MAIN(TestFaellig)
#include "tst_faellig.moc"
