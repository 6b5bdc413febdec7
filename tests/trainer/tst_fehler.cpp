// "Fehler wiederholen": which pairs count as mistakes, how the quiz draws from them, and
// how edits of the vocabulary move them.
#include "treiber.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString KeineFehler = u"Es gibt noch keine Fehler zum Wiederholen."_s;
const QString AlleWiederholt = u"Alle Fehler sind wiederholt."_s;
const QString KeineMehr = u"Es gibt keine Fehler mehr zum Wiederholen."_s;

// Six pairs, so that four mistakes leave pairs that are none.
const QByteArray Sechs = "Deutsch\r\nEnglisch\r\neins\r\none\r\nzwei\r\ntwo\r\ndrei\r\nthree\r\n"
                         "vier\r\nfour\r\nfuenf\r\nfive\r\nsechs\r\nsix\r\n";

// The English word of a row of Sechs.
QString Loesung(int zeile)
{
    static const QStringList woerter{u"one"_s,  u"two"_s,  u"three"_s,
                                     u"four"_s, u"five"_s, u"six"_s};
    return woerter.at(zeile - 1);
}

// Asks row `zeile` of the six through the scripted source.
void fragen(Treiber &t, int zeile)
{
    t.zufall.setzen({(float(zeile) - 0.5f) / 6.0f});
    t.schritt(u"Abfragen"_s);
    QCOMPARE(t.trainer.AktuellerIndex(), zeile);
}

void antworten(Treiber &t, const QString &antwort)
{
    t.schritte({u"Text2="_s + antwort, u"Text2_KeyDown=13"_s});
}

// Loads the six pairs and answers: 1 right, 2 wrong, 3 wrong and then right, 4 wrong,
// 5 revealed, 6 wrong. Leaves the mistakes 2, 4, 5, 6, the question of 6 on screen.
void fehlerSammeln(Treiber &t)
{
    t.datei(u"sechs.txt"_s, Sechs);
    t.laden(u"sechs.txt"_s);
    fragen(t, 1);
    antworten(t, u"one"_s);
    fragen(t, 2);
    antworten(t, u"zwo"_s);
    fragen(t, 3);
    antworten(t, u"tree"_s);
    antworten(t, u"three"_s);
    fragen(t, 4);
    antworten(t, u"for"_s);
    fragen(t, 5);
    t.schritt(u"Command1"_s);
    fragen(t, 6);
    antworten(t, u"sex"_s);
    t.pruefen({u"Fehler=2,4,5,6"_s, u"FehlerWiederholen=&Fehler wiederholen (4)"_s, u"Richtig=2"_s,
               u"Falsch=4"_s, u"FehlerModus=nein"_s, u"Hinweise="_s});
}

} // namespace

class TestFehler : public QObject
{
    Q_OBJECT

private slots:
    // Which answers make a pair a mistake, and which take it out again.
    void sammeln_data()
    {
        szenarioSpalten();
        const QStringList abfrage{u"laden=drei.txt"_s, u"Abfragen"_s}; // asks Haus/house
        QTest::newRow("falsch") << (abfrage + QStringList{u"Text2=home"_s, u"Prüfen"_s})
                                << QStringList{u"Fehler=1"_s,
                                               u"FehlerWiederholen=&Fehler wiederholen (1)"_s};
        QTest::newRow("zweimal falsch zählt einmal")
            << (abfrage +
                QStringList{u"Text2=home"_s, u"Text2_KeyDown=13"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Fehler=1"_s, u"Falsch=2"_s};
        QTest::newRow("falsch, dann richtig")
            << (abfrage + QStringList{u"Text2=home"_s, u"Prüfen"_s, u"Text2=house"_s, u"Prüfen"_s})
            << QStringList{u"Fehler="_s, u"FehlerWiederholen=&Fehler wiederholen"_s};
        QTest::newRow("richtig") << (abfrage + QStringList{u"Text2=house"_s, u"Prüfen"_s})
                                 << QStringList{u"Fehler="_s};
        QTest::newRow("aufgelöst")
            << (abfrage + QStringList{u"Command1"_s}) << QStringList{u"Fehler=1"_s};
        QTest::newRow("aufgelöst nach falscher Antwort")
            << (abfrage + QStringList{u"Text2=home"_s, u"Prüfen"_s, u"Command1"_s})
            << QStringList{u"Fehler=1"_s};
        // After a right answer the boxes are empty: there is nothing to reveal.
        QTest::newRow("Auflösen nach richtiger Antwort")
            << (abfrage + QStringList{u"Text2=house"_s, u"Prüfen"_s, u"Command1"_s})
            << QStringList{u"Fehler="_s};
        QTest::newRow("Gegeben geändert: nichts aufgelöst")
            << (abfrage + QStringList{u"Text1=Hau"_s, u"Command1"_s}) << QStringList{u"Fehler="_s};
        QTest::newRow("Richtung 2")
            << QStringList{u"laden=drei.txt"_s, u"Option2"_s,    u"zufall=0.5,0.9"_s,
                           u"Abfragen"_s,       u"Text2=Baum"_s, u"Prüfen"_s,
                           u"Abfragen"_s,       u"Text2=hund"_s, u"Prüfen"_s}
            << QStringList{u"Fehler=3"_s, u"Richtig=1"_s};
        QTest::newRow("Lernen zählt nicht")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Automatik"_s}
            << QStringList{u"Fehler="_s};
        QTest::newRow("zwei Fehler")
            << (abfrage + QStringList{u"Text2=x"_s, u"Prüfen"_s, u"Abfragen"_s, u"Command1"_s})
            << QStringList{u"Fehler=1,2"_s, u"FehlerWiederholen=&Fehler wiederholen (2)"_s};
        // What the mistakes refer to is gone.
        QTest::newRow("Neu leert")
            << (abfrage + QStringList{u"Command1"_s, u"Ja"_s, u"Neu"_s})
            << QStringList{u"Fehler="_s, u"FehlerWiederholen=&Fehler wiederholen"_s};
        QTest::newRow("Neu, Nein leert nicht")
            << (abfrage + QStringList{u"Command1"_s, u"Nein"_s, u"Neu"_s})
            << QStringList{u"Fehler=1"_s};
        QTest::newRow("Laden leert") << (abfrage + QStringList{u"Command1"_s, u"laden=drei.txt"_s})
                                     << QStringList{u"Fehler="_s};
        QTest::newRow("misslungenes Laden leert nicht")
            << (abfrage + QStringList{u"Command1"_s, u"laden=zuviel.txt"_s})
            << QStringList{u"Fehler=1"_s};
        QTest::newRow("Sprachnamen mit OK leeren")
            << (abfrage + QStringList{u"Command1"_s, u"Ja"_s, u"Neu"_s, u"laden=drei.txt"_s,
                                      u"Abfragen"_s, u"Command1"_s, u"OK2"_s})
            << QStringList{u"Fehler="_s, u"PaarAnzahl=0"_s};
        QTest::newRow("Speichern behält")
            << (abfrage + QStringList{u"Command1"_s, u"Speichern"_s, u"Name1=kopie.txt"_s,
                                      u"Datei"_s, u"Abruch"_s})
            << QStringList{u"Fehler=1"_s, u"Geändert=kopie.txt"_s};
        QTest::newRow("ein Paar angefügt behält")
            << (abfrage + QStringList{u"Command1"_s, u"Eingeben"_s, u"Text1=Katze"_s,
                                      u"Text2=cat"_s, u"Übernehmen"_s})
            << QStringList{u"Fehler=1"_s, u"PaarAnzahl=4"_s};
    }
    void sammeln() { szenario(); }

    // The entry: what it shows, when it can be chosen, and the message without mistakes.
    void eintrag_data()
    {
        szenarioSpalten();
        QTest::newRow("ohne Vokabeln gesperrt")
            << QStringList{}
            << QStringList{u"FehlerWiederholen=&Fehler wiederholen"_s,
                           u"FehlerWiederholen.Enabled=nein"_s,
                           u"FehlerWiederholen.Checked=nein"_s};
        QTest::newRow("geladen wählbar")
            << QStringList{u"laden=drei.txt"_s} << QStringList{u"FehlerWiederholen.Enabled=ja"_s};
        QTest::newRow("ohne Fehler: Meldung, sonst nichts")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"FehlerWiederholen"_s}
            << QStringList{u"Hinweise="_s + KeineFehler, u"FehlerModus=nein"_s,
                           u"FehlerWiederholen.Checked=nein"_s, u"Ansicht=Frage"_s,
                           u"Text1=Haus"_s};
        QTest::newRow("an") << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Command1"_s,
                                           u"FehlerWiederholen"_s}
                            << QStringList{u"Hinweise="_s, u"FehlerModus=ja"_s,
                                           u"FehlerWiederholen.Checked=ja"_s,
                                           u"FehlerWiederholen=&Fehler wiederholen (1)"_s,
                                           u"Ansicht=Loesung"_s};
        QTest::newRow("wieder aus, die Fehler bleiben")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Command1"_s,
                           u"FehlerWiederholen"_s, u"FehlerWiederholen"_s}
            << QStringList{u"Hinweise="_s, u"FehlerModus=nein"_s,
                           u"FehlerWiederholen.Checked=nein"_s, u"Fehler=1"_s};
        QTest::newRow("Neu: gesperrt und aus")
            << QStringList{u"laden=drei.txt"_s,    u"Abfragen"_s, u"Command1"_s,
                           u"FehlerWiederholen"_s, u"Ja"_s,       u"Neu"_s}
            << QStringList{u"FehlerModus=nein"_s, u"FehlerWiederholen.Enabled=nein"_s,
                           u"FehlerWiederholen.Checked=nein"_s, u"Hinweise="_s};
        QTest::newRow("erstes eingegebenes Paar macht wählbar")
            << QStringList{u"Ja"_s,      u"Neu"_s,     u"OK2"_s,       u"Eingeben"_s,
                           u"Text1=a"_s, u"Text2=b"_s, u"Übernehmen"_s}
            << QStringList{u"FehlerWiederholen.Enabled=ja"_s};
    }
    void eintrag() { szenario(); }

    // Three pairs answered wrong and one revealed: the mode asks exactly those until each
    // is right, says so, and the quiz returns to the whole vocabulary.
    void wiederholenBisAllesRichtig()
    {
        Treiber t;
        fehlerSammeln(t);
        t.schritt(u"FehlerWiederholen"_s);
        t.pruefen({u"FehlerModus=ja"_s, u"FehlerWiederholen.Checked=ja"_s});

        // Any numbers: each draw must come from what is left.
        t.zufall.setzen({0.1f, 0.7f, 0.4f, 0.95f, 0.2f});
        QSet<int> offen{2, 4, 5, 6};
        QSet<int> gefragt;
        int vorige = t.trainer.AktuellerIndex();
        int fragen = 0;
        while (!offen.isEmpty() && fragen < 40) {
            const int aufrufe = t.zufall.aufrufe;
            t.schritt(u"Abfragen"_s);
            QVERIFY(t.zufall.aufrufe > aufrufe);
            ++fragen;
            const int zeile = t.trainer.AktuellerIndex();
            QVERIFY2(offen.contains(zeile), qPrintable(QString::number(zeile)));
            QVERIFY(zeile != vorige || offen.size() == 1);
            vorige = zeile;
            // Wrong the first time, so that a mistake answered wrong again stays.
            if (!gefragt.contains(zeile)) {
                gefragt.insert(zeile);
                antworten(t, u"falsch"_s);
            } else {
                antworten(t, Loesung(zeile));
                offen.remove(zeile);
            }
            if (!offen.isEmpty())
                t.pruefen({u"FehlerWiederholen=&Fehler wiederholen (%1)"_s.arg(offen.size()),
                           u"FehlerModus=ja"_s, u"Hinweise="_s});
        }
        QCOMPARE(gefragt, (QSet<int>{2, 4, 5, 6}));
        QCOMPARE(fragen, 8);
        t.pruefen({u"Hinweise="_s + AlleWiederholt, u"FehlerModus=nein"_s,
                   u"FehlerWiederholen.Checked=nein"_s, u"FehlerWiederholen=&Fehler wiederholen"_s,
                   u"Fehler="_s,
                   // The score counted as usual.
                   u"Richtig=6"_s, u"Falsch=8"_s});

        // Rows 1 and 3 were never mistakes: the quiz reaches them again.
        t.schritte({u"zufall=0.0"_s, u"Abfragen"_s});
        t.pruefen({u"AktuellerIndex=1"_s, u"Text1=eins"_s});
        t.schritte({u"zufall=0.4"_s, u"Abfragen"_s});
        t.pruefen({u"AktuellerIndex=3"_s, u"Text1=drei"_s});
        QCOMPARE(t.meldungen.hinweise.size(), 1);
    }

    // The mode says how many pairs it asks, at its start, in each verdict and in the
    // score panel; without it the panel has no title.
    void modusSagtWievieleNoch()
    {
        Treiber t;
        fehlerSammeln(t);
        t.pruefen({u"WertungsFrame.Titel="_s});
        t.schritt(u"FehlerWiederholen"_s);
        t.pruefen({u"Ansage=Fehler wiederholen: 4 Wortpaare."_s,
                   u"WertungsFrame.Titel=Fehler wiederholen – noch 4"_s});
        // The first of the four mistakes, then the first of the three left (row 4).
        t.schritte({u"zufall=0.1"_s, u"Abfragen"_s});
        antworten(t, u"two"_s);
        t.pruefen({u"Ansage=Richtig! 3 richtig, 4 falsch. Noch 3 Fehler."_s,
                   u"WertungsFrame.Titel=Fehler wiederholen – noch 3"_s});
        t.schritt(u"Abfragen"_s);
        antworten(t, u"vier"_s);
        t.pruefen({u"Ansage=Falsch! 3 richtig, 5 falsch. Noch 3 Fehler."_s});
        t.schritt(u"FehlerWiederholen"_s);
        t.pruefen({u"WertungsFrame.Titel="_s, u"FehlerModus=nein"_s});
    }

    // The mode draws through the same source: the n-th of the mistakes in row order, for
    // n = floor(r * count), and never the pair asked just before (6, asked last).
    void ziehenAusDenFehlern_data()
    {
        QTest::addColumn<QList<float>>("zufall");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("aufrufe");
        QTest::newRow("erster") << QList<float>{0.0f} << 2 << 1;
        QTest::newRow("zweiter") << QList<float>{0.25f} << 4 << 1;
        QTest::newRow("dritter") << QList<float>{0.74f} << 5 << 1;
        QTest::newRow("das vorige nicht") << QList<float>{0.9f, 0.9f, 0.3f} << 4 << 3;
    }
    void ziehenAusDenFehlern()
    {
        QFETCH(QList<float>, zufall);
        QFETCH(int, zeile);
        QFETCH(int, aufrufe);
        Treiber t;
        fehlerSammeln(t);
        t.schritt(u"FehlerWiederholen"_s);
        t.zufall.setzen(zufall);
        t.zufall.aufrufe = 0;
        t.schritt(u"Abfragen"_s);
        QCOMPARE(t.trainer.AktuellerIndex(), zeile);
        QCOMPARE(t.zufall.aufrufe, aufrufe);
        QCOMPARE(t.lesen(u"Text1"_s), t.lesen(u"Zeile%1"_s.arg(zeile)).section(u'|', 0, 0));
    }

    // With the mistakes 2, 4, 5, 6 and the mode on (the question of 6 on screen): deleting
    // or editing a pair takes it out; the rows after a deleted one move up with their
    // pairs. Nothing left ends the mode with its message; a new vocabulary ends it
    // silently.
    void bearbeitenImModus_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<bool>("modus");
        QTest::addColumn<QString>("hinweise");
        QTest::newRow("Paar davor entfernt")
            << QStringList{u"PaareEntfernen=1"_s} << u"1,3,4,5"_s << true << QString();
        QTest::newRow("Paar dazwischen entfernt")
            << QStringList{u"PaareEntfernen=3"_s} << u"2,3,4,5"_s << true << QString();
        QTest::newRow("ein Fehler entfernt")
            << QStringList{u"PaareEntfernen=4"_s} << u"2,4,5"_s << true << QString();
        QTest::newRow("das gefragte Paar entfernt")
            << QStringList{u"PaareEntfernen=6"_s} << u"2,4,5"_s << true << QString();
        QTest::newRow("mehrere entfernt")
            << QStringList{u"Ja"_s, u"PaareEntfernen=6,1,4"_s} << u"1,3"_s << true << QString();
        QTest::newRow("mehrere, Nein") << QStringList{u"Nein"_s, u"PaareEntfernen=6,1,4"_s}
                                       << u"2,4,5,6"_s << true << QString();
        // The last mistake gone, by deleting or editing, is no mistake repeated.
        QTest::newRow("alle Fehler entfernt")
            << QStringList{u"Ja"_s, u"PaareEntfernen=2,4,5,6"_s} << QString() << false << KeineMehr;
        // Left: eins, drei and the mistake fuenf, now row 3.
        QTest::newRow("letzter Fehler bearbeitet")
            << QStringList{u"Ja"_s, u"PaareEntfernen=2,4,6"_s, u"ZelleAendern=3,1,fiv"_s}
            << QString() << false << KeineMehr;
        QTest::newRow("letzter Fehler beim Lernen gelöscht")
            << QStringList{u"Ja"_s, u"PaareEntfernen=2,4,6"_s, u"zufall=0.9"_s, u"Automatik"_s,
                           u"Löschen"_s}
            << QString() << false << KeineMehr;
        QTest::newRow("beim Lernen gelöscht")
            << QStringList{u"zufall=0.55"_s, u"Automatik"_s, u"Löschen"_s} << u"2,4,5"_s << true
            << QString();
        QTest::newRow("Lernen, Paar davor gelöscht")
            << QStringList{u"zufall=0.0"_s, u"Automatik"_s, u"Löschen"_s} << u"1,3,4,5"_s << true
            << QString();
        QTest::newRow("Zelle geändert")
            << QStringList{u"ZelleAendern=5,1,fiv"_s} << u"2,4,6"_s << true << QString();
        QTest::newRow("gegebenes Wort geändert")
            << QStringList{u"ZelleAendern=2,0,zwo"_s} << u"4,5,6"_s << true << QString();
        QTest::newRow("Zelle unverändert")
            << QStringList{u"ZelleAendern=5,1,five"_s} << u"2,4,5,6"_s << true << QString();
        QTest::newRow("leere Zelle abgelehnt")
            << QStringList{u"ZelleAendern=5,1,"_s} << u"2,4,5,6"_s << true
            << u"Bitte erst beide Textfelder ausfüllen!"_s;
        QTest::newRow("anderes Paar geändert")
            << QStringList{u"ZelleAendern=3,1,tri"_s} << u"2,4,5,6"_s << true << QString();
        QTest::newRow("Paar angefügt")
            << QStringList{u"PaarAnfuegen"_s} << u"2,4,5,6"_s << true << QString();
        QTest::newRow("Neu") << QStringList{u"Ja"_s, u"Neu"_s} << QString() << false << QString();
        QTest::newRow("Laden") << QStringList{u"laden=drei.txt"_s} << QString() << false
                               << QString();
    }
    void bearbeitenImModus()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QString, fehler);
        QFETCH(bool, modus);
        QFETCH(QString, hinweise);
        Treiber t;
        fehlerSammeln(t);
        t.schritt(u"FehlerWiederholen"_s);
        t.schritte(schritte);
        t.pruefen({u"Fehler="_s + fehler, u"Hinweise="_s + hinweise});
        QCOMPARE(t.trainer.FehlerModus(), modus);
        QCOMPARE(t.trainer.Zustand().FehlerWiederholen.Checked, modus);
        const qsizetype anzahl = fehler.isEmpty() ? 0 : fehler.split(u',').size();
        QCOMPARE(t.lesen(u"FehlerWiederholen"_s),
                 anzahl ? u"&Fehler wiederholen (%1)"_s.arg(anzahl) : u"&Fehler wiederholen"_s);
        if (!modus)
            return;
        // The quiz asks the moved pairs by their new rows, with their words: the i-th
        // number gives the i-th of them, unless that was the pair asked just before.
        const QStringList zeilen = fehler.split(u',');
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const int vorige = t.trainer.VorigerIndex();
            const float r = (float(i) + 0.5f) / float(zeilen.size());
            t.schritte({u"zufall=%1,0.0,0.99"_s.arg(r), u"Abfragen"_s});
            const int zeile = t.trainer.AktuellerIndex();
            QVERIFY2(zeilen.contains(QString::number(zeile)), qPrintable(QString::number(zeile)));
            if (zeilen.at(i).toInt() != vorige)
                QCOMPARE(zeile, zeilen.at(i).toInt());
            QCOMPARE(t.lesen(u"Text1"_s), t.lesen(u"Zeile%1"_s.arg(zeile)).section(u'|', 0, 0));
        }
    }
};

QTEST_GUILESS_MAIN(TestFehler)
#include "tst_fehler.moc"
