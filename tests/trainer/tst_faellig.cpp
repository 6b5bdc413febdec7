#include "treiber.h"

#include "lernstand/lernplan.h"
#include "lernstand/lernspeicher.h"

#include <QFile>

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
        QCOMPARE(f.t.lesen(u"FaelligePaare.Enabled"_s), u"ja"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (2)"_s);
        f.t.schritte({u"FaelligePaare"_s});
        QCOMPARE(f.t.lesen(u"FaelligePaare.Checked"_s), u"ja"_s);
        QCOMPARE(f.t.lesen(u"WertungsFrame.Titel"_s), u"Fällige Paare"_s);
        QCOMPARE(f.antworten(true), u"Haus"_s);
        QCOMPARE(f.antworten(false), u"Baum"_s);
        QCOMPARE(f.t.lesen(u"FaelligePaare"_s), u"Fäll&ige Paare (0)"_s);
        f.t.schritte({u"Abfragen"_s});
        QCOMPARE(f.t.lesen(u"Hinweise"_s),
                 u"Heute ist nichts mehr fällig. Das nächste Wortpaar ist am 02.12.2026 fällig."_s);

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

    // A pair that falls due later today is offered from that moment, not from midnight.
    void spaeterHeuteFaellig()
    {
        Faellig f;
        f.antworten(false); // Haus, Nochmal: due a day later, at 9:00
        const Richtung r = Richtung::Sprache1Gegeben;
        f.jetzt = f.jetzt.addDays(1).addSecs(-3600);
        QVERIFY(f.plan->Faellig(r).isEmpty());
        f.jetzt = f.jetzt.addSecs(2 * 3600);
        QCOMPARE(f.plan->Faellig(r), QList<PaarId>{f.t.trainer.Dokument().Id(1)});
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
