// The quiz's other ways through the trainer, without a window: the correction after a
// wrong answer, rounds with their summary, flashcards and multiple choice.
#include "treiber.h"

#include "uebung/auswahl.h"

#include <QSet>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Five pairs; the round's draws are scripted through the random source.
const QByteArray Fuenf = "Deutsch\r\nEnglisch\r\neins\r\none\r\nzwei\r\ntwo\r\ndrei\r\nthree\r\n"
                         "vier\r\nfour\r\nfuenf\r\nfive\r\n";

QString Englisch(const QString &deutsch)
{
    static const QHash<QString, QString> woerter{{u"eins"_s, u"one"_s},
                                                 {u"zwei"_s, u"two"_s},
                                                 {u"drei"_s, u"three"_s},
                                                 {u"vier"_s, u"four"_s},
                                                 {u"fuenf"_s, u"five"_s}};
    return woerter.value(deutsch, u"?"_s);
}

void fuenfLaden(Treiber &t)
{
    t.datei(u"fuenf.txt"_s, Fuenf);
    t.laden(u"fuenf.txt"_s);
}

// Asks and answers the next question of a round: right or wrong.
QString frageBeantworten(Treiber &t, bool richtig)
{
    t.schritt(u"Abfragen"_s);
    const QString gegeben = t.lesen(u"Text1"_s);
    t.schritte({u"Text2="_s + (richtig ? Englisch(gegeben) : u"falsch"_s), u"Text2_KeyDown=13"_s});
    return gegeben;
}

} // namespace

class TestAbfragearten : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every option starts off, and each entry toggles its own; flashcards and multiple
    // choice exclude each other.
    void optionenSchalten_data()
    {
        szenarioSpalten();
        QTest::newRow("am Anfang aus")
            << QStringList{}
            << QStringList{u"LoesungZeigen=nein"_s, u"DurchgangModus=nein"_s,
                           u"Karteikarten=nein"_s, u"Auswahlfragen=nein"_s};
        QTest::newRow("Lösung zeigen an und aus")
            << QStringList{u"LoesungZeigen"_s} << QStringList{u"LoesungZeigen=ja"_s};
        // Off is said as on is: the menu's check mark is not heard once the menu closes.
        QTest::newRow("zweimal ist wieder aus")
            << QStringList{u"Durchgang"_s, u"Durchgang"_s}
            << QStringList{u"DurchgangModus=nein"_s, u"Ansage=Durchgang aus."_s};
        QTest::newRow("Lösung zeigen aus")
            << QStringList{u"LoesungZeigen"_s, u"LoesungZeigen"_s}
            << QStringList{u"Ansage=Lösung nach falscher Antwort zeigen: aus."_s};
        QTest::newRow("Karteikarten aus")
            << QStringList{u"Karteikarten"_s, u"Karteikarten"_s}
            << QStringList{u"Karteikarten=nein"_s, u"Ansage=Karteikarten aus."_s};
        QTest::newRow("Auswahlfragen an")
            << QStringList{u"Auswahlfragen"_s} << QStringList{u"Ansage=Auswahlfragen an."_s};
        QTest::newRow("Fehler wiederholen aus")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s,          u"Text2=x"_s,
                           u"Prüfen"_s,         u"FehlerWiederholen"_s, u"FehlerWiederholen"_s}
            << QStringList{u"Ansage=Fehler wiederholen aus."_s};
        QTest::newRow("Karteikarten, dann Auswahl")
            << QStringList{u"Karteikarten"_s, u"Auswahlfragen"_s}
            << QStringList{u"Karteikarten=nein"_s, u"Auswahlfragen=ja"_s};
        QTest::newRow("Auswahl, dann Karteikarten")
            << QStringList{u"Auswahlfragen"_s, u"Karteikarten"_s}
            << QStringList{u"Karteikarten=ja"_s, u"Auswahlfragen=nein"_s};
        // Another way of asking takes the question on screen away.
        QTest::newRow("Wechsel schließt die Frage")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Karteikarten"_s}
            << QStringList{u"Text1="_s, u"Ansicht=Leer"_s, u"Feld=-"_s};
    }
    void optionenSchalten() { szenario(); }

    // "Lösung nach falscher Antwort zeigen": the answer above the solution at once, the
    // pair wrong and a mistake, Enter asks the next pair.
    void loesungZeigen_data()
    {
        szenarioSpalten();
        const QStringList falsch{u"LoesungZeigen"_s, u"laden=drei.txt"_s, u"Abfragen"_s,
                                 u"Text2=hous"_s, u"Text2_KeyDown=13"_s};
        QTest::newRow("falsche Antwort") << falsch
                                         << QStringList{u"Feld=Korrektur hous|house"_s,
                                                        u"Ansage=Falsch. Ihre Antwort: hous. "
                                                        u"Richtig: house. Anders: „e“ fehlt an "
                                                        u"Stelle 5."_s,
                                                        u"Falsch=1"_s,
                                                        u"Richtig=0"_s,
                                                        u"Fehler=1"_s,
                                                        u"Ansicht=Loesung"_s,
                                                        u"Text2.Enabled=nein"_s,
                                                        u"Prüfen.Visible=nein"_s,
                                                        u"Feld.fokus=ja"_s,
                                                        u"Text1=Haus"_s};
        QTest::newRow("Eingabetaste fragt weiter")
            << falsch + QStringList{u"Weiter"_s}
            << QStringList{u"Feld=-"_s,      u"Text1=Baum"_s,       u"Ansicht=Frage"_s,
                           u"Fokus=Text2"_s, u"Text2.Enabled=ja"_s, u"Falsch=1"_s};
        QTest::newRow("Auflösen wirkt dann nicht mehr")
            << falsch + QStringList{u"Command1"_s}
            << QStringList{u"Feld=Korrektur hous|house"_s, u"Falsch=1"_s};
        QTest::newRow("richtige Antwort ohne Korrektur")
            << QStringList{u"LoesungZeigen"_s, u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=house"_s,
                           u"Text2_KeyDown=13"_s}
            << QStringList{u"Feld=-"_s, u"Richtig=1"_s, u"Ansicht=ZwischenFragen"_s};
        QTest::newRow("nachsichtig richtig ohne Korrektur")
            << QStringList{u"LoesungZeigen"_s, u"Schreibung"_s,  u"laden=drei.txt"_s,
                           u"Abfragen"_s,      u"Text2=HOUSE"_s, u"Text2_KeyDown=13"_s}
            << QStringList{u"Feld=-"_s, u"Richtig=1"_s};
        QTest::newRow("ohne die Option wie immer")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=hous"_s,
                           u"Text2_KeyDown=13"_s}
            << QStringList{u"Feld=-"_s, u"Ansicht=FalscheAntwort"_s, u"Text2=hous"_s,
                           u"Ansage=Falsch! 0 richtig, 1 falsch."_s};
        QTest::newRow("Richtung wechseln schließt sie")
            << falsch + QStringList{u"Option2"_s} << QStringList{u"Feld=-"_s, u"Text1="_s};
        QTest::newRow("Eingabe schließt sie")
            << falsch + QStringList{u"Eingeben"_s}
            << QStringList{u"Feld=-"_s, u"EingabeFrame.Visible=ja"_s, u"Text2.Enabled=ja"_s};
        QTest::newRow("Lernen schließt sie")
            << falsch + QStringList{u"Automatik"_s} << QStringList{u"Feld=-"_s};
        // The pair on screen changed in the word list: its correction goes too.
        QTest::newRow("Bearbeitung des Paars schließt sie")
            << falsch + QStringList{u"ZelleAendern=1,1,home"_s}
            << QStringList{u"Feld=-"_s, u"Text1="_s};
    }
    void loesungZeigen() { szenario(); }

    // Repeating mistakes ends when the last one is answered right, also with the
    // correction on; a wrong answer keeps the mode.
    void loesungZeigenBeimWiederholen()
    {
        Treiber t;
        t.schritte({u"LoesungZeigen"_s, u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=x"_s,
                    u"Text2_KeyDown=13"_s, u"FehlerWiederholen"_s, u"Abfragen"_s, u"Text2=y"_s,
                    u"Text2_KeyDown=13"_s});
        t.pruefen({u"FehlerModus=ja"_s, u"Feld=Korrektur y|house"_s, u"Hinweise="_s});
        t.schritte({u"Weiter"_s, u"Text2=house"_s, u"Text2_KeyDown=13"_s});
        t.pruefen({u"FehlerModus=nein"_s, u"Hinweise=Alle Fehler sind wiederholt."_s});
    }

    // A round of 5 asks 5 distinct pairs, says which of how many is on screen, and then
    // sums up: right, wrong, the percentage and the pairs answered wrong.
    void durchgangFragtJedesPaarEinmal_data()
    {
        QTest::addColumn<QList<float>>("zufall");
        QTest::newRow("immer das erste") << QList<float>{0.0f};
        QTest::newRow("immer das letzte") << QList<float>{0.999f};
        QTest::newRow("gemischt") << QList<float>{0.5f, 0.1f, 0.7f};
        QTest::newRow("fast eins") << QList<float>{0.99999994f, 0.3f};
    }
    void durchgangFragtJedesPaarEinmal()
    {
        QFETCH(QList<float>, zufall);
        Treiber t;
        fuenfLaden(t);
        t.schritte({u"Durchgang"_s});
        t.zufall.setzen(zufall);
        QStringList gefragt;
        QStringList falsch;
        for (int i = 0; i < 5; ++i) {
            const bool richtig = i % 2 == 0;
            const QString gegeben = frageBeantworten(t, richtig);
            gefragt << gegeben;
            if (!richtig)
                falsch << gegeben + u'|' + Englisch(gegeben);
            QCOMPARE(t.lesen(u"WertungsFrame.Titel"_s), u"Frage %1 von 5"_s.arg(i + 1));
            QCOMPARE(t.lesen(u"Zusammenfassung"_s), QString());
        }
        QCOMPARE(QSet<QString>(gefragt.begin(), gefragt.end()).size(), 5);
        t.schritt(u"Text2_KeyDown=13"_s); // Enter after the last answer: the end
        QCOMPARE(t.lesen(u"Zusammenfassung"_s),
                 u"3 richtig, 2 falsch, 60 %: "_s + falsch.join(u"; "_s));
        t.pruefen({u"Text1="_s, u"Ansicht=Leer"_s, u"WertungsFrame.Titel="_s, u"Fokus=Abfragen"_s,
                   u"Ansage=Durchgang beendet: 3 richtig, 2 falsch, 60 %."_s});
        // The next "Abfrage" begins a new round.
        t.schritt(u"Abfragen"_s);
        t.pruefen({u"WertungsFrame.Titel=Frage 1 von 5"_s, u"Zusammenfassung="_s});
        QVERIFY(t.lesen(u"Ansage"_s).startsWith(u"Frage 1 von 5. Gegeben: "_s));
    }

    // A round follows the vocabulary: a removed pair is not asked, an added one joins, an
    // edited one is asked as it is now, a half pair waits until it is whole.
    void durchgangFolgtDerSammlung_data()
    {
        QTest::addColumn<QStringList>("aenderung");
        QTest::addColumn<int>("gesamt");
        QTest::addColumn<QStringList>("mussKommen");
        QTest::addColumn<QStringList>("darfNichtKommen");
        QTest::newRow("entfernt") << QStringList{u"PaareEntfernen=5"_s} << 4 << QStringList{}
                                  << QStringList{u"fuenf"_s};
        QTest::newRow("dazu") << QStringList{u"PaarAnfuegen"_s, u"ZelleAendern=6,0,sechs"_s,
                                             u"ZelleAendern=6,1,six"_s}
                              << 6 << QStringList{u"sechs"_s} << QStringList{};
        QTest::newRow("halbes Paar wartet")
            << QStringList{u"PaarAnfuegen"_s, u"ZelleAendern=6,0,sechs"_s} << 5 << QStringList{}
            << QStringList{u"sechs"_s};
        QTest::newRow("geändert") << QStringList{u"ZelleAendern=5,0,fünf"_s} << 5
                                  << QStringList{u"fünf"_s} << QStringList{u"fuenf"_s};
        QTest::newRow("entfernt und zurückgeholt")
            << QStringList{u"PaareEntfernen=5"_s, u"Rueckgaengig"_s} << 5 << QStringList{u"fuenf"_s}
            << QStringList{};
    }
    void durchgangFolgtDerSammlung()
    {
        QFETCH(QStringList, aenderung);
        QFETCH(int, gesamt);
        QFETCH(QStringList, mussKommen);
        QFETCH(QStringList, darfNichtKommen);
        Treiber t({0.0f});
        fuenfLaden(t);
        t.schritt(u"Durchgang"_s);
        // The first draw takes row 1, which no change touches.
        QStringList gefragt{frageBeantworten(t, true)};
        QCOMPARE(gefragt.first(), u"eins"_s);
        t.schritte(aenderung);
        while (t.lesen(u"Zusammenfassung"_s).isEmpty() && gefragt.size() <= gesamt) {
            t.schritt(u"Abfragen"_s);
            if (!t.lesen(u"Zusammenfassung"_s).isEmpty())
                break;
            QCOMPARE(t.lesen(u"WertungsFrame.Titel"_s),
                     u"Frage %1 von %2"_s.arg(gefragt.size() + 1).arg(gesamt));
            gefragt << t.lesen(u"Text1"_s);
            t.schritte({u"Text2=x"_s, u"Text2_KeyDown=13"_s});
        }
        QCOMPARE(gefragt.size(), gesamt);
        QCOMPARE(QSet<QString>(gefragt.begin(), gefragt.end()).size(), gesamt);
        for (const QString &w : mussKommen)
            QVERIFY2(gefragt.contains(w), qPrintable(w));
        for (const QString &w : darfNichtKommen)
            QVERIFY2(!gefragt.contains(w), qPrintable(w));
        QVERIFY(
            t.lesen(u"Zusammenfassung"_s).startsWith(u"1 richtig, %1 falsch"_s.arg(gesamt - 1)));
    }

    // The summary's "Fehler wiederholen" begins a round of the mistakes, each asked once,
    // with the mode and the round both in the score panel's title.
    void durchgangDerFehler()
    {
        Treiber t({0.0f});
        fuenfLaden(t);
        t.schritt(u"Durchgang"_s);
        QStringList falsch;
        for (int i = 0; i < 5; ++i) {
            const QString gegeben = frageBeantworten(t, i == 1 || i == 3);
            if (i != 1 && i != 3)
                falsch << gegeben;
        }
        t.schritt(u"Abfragen"_s);
        QVERIFY(t.lesen(u"Zusammenfassung"_s).startsWith(u"2 richtig, 3 falsch"_s));
        t.schritt(u"DurchgangFehlerWiederholen"_s);
        t.pruefen({u"FehlerModus=ja"_s,
                   u"WertungsFrame.Titel=Fehler wiederholen – noch 3 – Frage 1 von 3"_s});
        QStringList gefragt{t.lesen(u"Text1"_s)};
        t.schritte({u"Text2="_s + Englisch(gefragt.last()), u"Text2_KeyDown=13"_s});
        for (int i = 0; i < 2; ++i)
            gefragt << frageBeantworten(t, true);
        std::sort(gefragt.begin(), gefragt.end());
        std::sort(falsch.begin(), falsch.end());
        QCOMPARE(gefragt, falsch);
        // Each was answered right: the mode ends, and the next question sums up.
        t.pruefen({u"FehlerModus=nein"_s, u"Hinweise=Alle Fehler sind wiederholt."_s});
        t.schritt(u"Abfragen"_s);
        QCOMPARE(t.lesen(u"Zusammenfassung"_s), u"3 richtig, 0 falsch, 100 %"_s);
    }

    // Without mistakes the summary's button says so and changes nothing.
    void durchgangOhneFehler()
    {
        Treiber t;
        t.schritte({u"laden=eins.txt"_s, u"Durchgang"_s, u"Abfragen"_s, u"Text2=house"_s,
                    u"Text2_KeyDown=13"_s, u"Abfragen"_s});
        QCOMPARE(t.lesen(u"Zusammenfassung"_s), u"1 richtig, 0 falsch, 100 %"_s);
        t.schritt(u"DurchgangFehlerWiederholen"_s);
        t.pruefen(
            {u"Hinweise=Es gibt noch keine Fehler zum Wiederholen."_s, u"FehlerModus=nein"_s});
    }

    // "Auflösen" in a round makes the pair wrong in its summary; turning the round off
    // ends it without a summary.
    void durchgangAufloesenUndAus()
    {
        Treiber t;
        t.schritte(
            {u"laden=eins.txt"_s, u"Durchgang"_s, u"Abfragen"_s, u"Command1"_s, u"Abfragen"_s});
        QCOMPARE(t.lesen(u"Zusammenfassung"_s), u"0 richtig, 1 falsch, 0 %: Haus|house"_s);
        t.schritte({u"Abfragen"_s, u"Durchgang"_s});
        t.pruefen({u"WertungsFrame.Titel="_s, u"Zusammenfassung="_s});
        QVERIFY(!t.trainer.AktuellerDurchgang().Laeuft());
    }

    // A question withdrawn without a verdict (the direction changed) leaves its pair in
    // the round: it is not counted as asked and comes again.
    void durchgangZurueckgezogeneFrage()
    {
        Treiber t({0.0f});
        t.schritte({u"laden=drei.txt"_s, u"Durchgang"_s, u"Abfragen"_s});
        t.pruefen({u"WertungsFrame.Titel=Frage 1 von 3"_s, u"Text1=Haus"_s});
        t.schritte({u"Option1"_s, u"Abfragen"_s});
        t.pruefen({u"WertungsFrame.Titel=Frage 1 von 3"_s});
        QStringList gefragt{t.lesen(u"Text1"_s)};
        t.schritte({u"Text2=x"_s, u"Text2_KeyDown=13"_s});
        for (int i = 0; i < 2; ++i) {
            t.schritte({u"Abfragen"_s, u"Text2=x"_s, u"Text2_KeyDown=13"_s});
            gefragt << t.lesen(u"Text1"_s);
        }
        std::sort(gefragt.begin(), gefragt.end());
        QCOMPARE(gefragt, (QStringList{u"Baum"_s, u"Haus"_s, u"Hund"_s}));
        t.schritt(u"Abfragen"_s);
        QVERIFY(t.lesen(u"Zusammenfassung"_s).startsWith(u"0 richtig, 3 falsch"_s));
    }

    // The summary's "Fehler wiederholen" after rounds were turned off: the mistakes
    // alone, no round.
    void fehlerWiederholenOhneDurchgang()
    {
        Treiber t({0.0f});
        t.schritte({u"laden=eins.txt"_s, u"Durchgang"_s, u"Abfragen"_s, u"Command1"_s,
                    u"Durchgang"_s, u"DurchgangFehlerWiederholen"_s});
        t.pruefen({u"FehlerModus=ja"_s, u"DurchgangModus=nein"_s, u"Text1=Haus"_s,
                   u"WertungsFrame.Titel=Fehler wiederholen – noch 1"_s});
    }

    // The summary's time and how it is written.
    void dauer_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << qint64(0) << u"0:00"_s;
        QTest::newRow("65 s") << qint64(65'400) << u"1:05"_s;
        QTest::newRow("eine Stunde") << qint64(3'600'000) << u"1:00:00"_s;
        QTest::newRow("über eine Stunde") << qint64(3'725'000) << u"1:02:05"_s;
    }
    void dauer()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(Durchgangsbericht::DauerText(ms), text);
    }
    void dauerGemessen()
    {
        Treiber t;
        qint64 jetzt = 1000;
        t.trainer.AktuellerDurchgang().UhrSetzen([&jetzt] { return jetzt; });
        t.schritte({u"laden=eins.txt"_s, u"Durchgang"_s, u"Abfragen"_s});
        jetzt += 65'000;
        t.schritte({u"Text2=house"_s, u"Text2_KeyDown=13"_s, u"Abfragen"_s});
        QCOMPARE(t.trainer.Zustand().Zusammenfassung.has_value(), true);
        QCOMPARE(t.trainer.Zustand().Zusammenfassung->dauerMs, qint64(65'000));
    }

    // Flashcards: the given word, turned by Enter or "Auflösen", graded; "Nochmal"
    // is a mistake, and each grade is an answer of the practice.
    void karteikarten_data()
    {
        szenarioSpalten();
        const QStringList karte{u"Karteikarten"_s, u"laden=drei.txt"_s, u"Abfragen"_s};
        QTest::newRow("Karte") << karte
                               << QStringList{
                                      u"Feld=Karte"_s,
                                      u"Text1=Haus"_s,
                                      u"Ansicht=Karte"_s,
                                      u"Prüfen.Visible=nein"_s,
                                      u"WertungsFrame.Visible=ja"_s,
                                      u"Feld.fokus=ja"_s,
                                      u"Ansage=Gegeben: Haus. Leertaste dreht die Karte um."_s};
        QTest::newRow("umgedreht")
            << karte + QStringList{u"KarteWenden"_s}
            << QStringList{u"Feld=Karte: house"_s, u"Ansicht=KarteGewendet"_s};
        QTest::newRow("Auflösen dreht um")
            << karte + QStringList{u"Command1"_s}
            << QStringList{u"Feld=Karte: house"_s, u"Falsch=0"_s, u"Fehler="_s};
        QTest::newRow("bewerten erst nach dem Umdrehen")
            << karte + QStringList{u"Gut"_s, u"Nochmal"_s}
            << QStringList{u"Feld=Karte"_s, u"Richtig=0"_s, u"Falsch=0"_s};
        QTest::newRow("gewusst")
            << karte + QStringList{u"KarteWenden"_s, u"Gut"_s}
            << QStringList{
                   u"Richtig=1"_s,
                   u"Falsch=0"_s,
                   u"Prozent=100"_s,
                   u"Fehler="_s,
                   u"Text1=Baum"_s,
                   u"Feld=Karte"_s,
                   u"Ansage=Gut. 1 richtig, 0 falsch. Gegeben: Baum. Leertaste dreht die Karte um."_s};
        QTest::newRow("nicht gewusst ist ein Fehler")
            << karte + QStringList{u"KarteWenden"_s, u"Nochmal"_s}
            << QStringList{u"Richtig=0"_s, u"Falsch=1"_s, u"Fehler=1"_s,
                           u"FehlerWiederholen=&Fehler wiederholen (1)"_s, u"Text1=Baum"_s};
        QTest::newRow("andere Richtung")
            << QStringList{u"Karteikarten"_s, u"laden=drei.txt"_s, u"Option2"_s, u"Abfragen"_s,
                           u"KarteWenden"_s}
            << QStringList{u"Text1=house"_s, u"Feld=Karte: Haus"_s};
        QTest::newRow("Fehler wiederholen mit Karten")
            << karte + QStringList{u"KarteWenden"_s, u"Nochmal"_s,     u"FehlerWiederholen"_s,
                                   u"Abfragen"_s,    u"KarteWenden"_s, u"Gut"_s}
            << QStringList{u"Hinweise=Alle Fehler sind wiederholt."_s, u"FehlerModus=nein"_s,
                           u"Richtig=1"_s, u"Falsch=1"_s};
        QTest::newRow("Enter im Antwortfeld tut nichts")
            << karte + QStringList{u"Text2_KeyDown=13"_s}
            << QStringList{u"Feld=Karte"_s, u"Richtig=0"_s, u"Falsch=0"_s};
    }
    void karteikarten() { szenario(); }

    void karteMeldetJedeBewertung()
    {
        Treiber t;
        t.schritte({u"Karteikarten"_s, u"laden=drei.txt"_s});
        QSignalSpy bewertet(&t.trainer.AktuelleUebung(), &Uebung::beantwortet);
        t.schritte({u"Abfragen"_s, u"KarteWenden"_s, u"Nochmal"_s, u"KarteWenden"_s, u"Gut"_s});
        QCOMPARE(bewertet.size(), 2);
        QCOMPARE(bewertet.at(0).at(0).value<PaarId>(), t.trainer.Dokument().Id(1));
        QCOMPARE(bewertet.at(0).at(2).value<Bewertung>(), Bewertung::Nochmal);
        QCOMPARE(bewertet.at(1).at(0).value<PaarId>(), t.trainer.Dokument().Id(2));
        QCOMPARE(bewertet.at(1).at(2).value<Bewertung>(), Bewertung::Gut);
    }

    // A round of flashcards sums up after the last grade.
    void karteikartenImDurchgang()
    {
        Treiber t;
        t.schritte({u"Karteikarten"_s, u"Durchgang"_s, u"laden=drei.txt"_s, u"Abfragen"_s});
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t.lesen(u"WertungsFrame.Titel"_s), u"Frage %1 von 3"_s.arg(i + 1));
            t.schritte({u"KarteWenden"_s, i == 0 ? u"Nochmal"_s : u"Gut"_s});
        }
        QCOMPARE(t.lesen(u"Zusammenfassung"_s), u"2 richtig, 1 falsch, 66.66 %: Haus|house"_s);
    }

    // Multiple choice: the right one among others of its column; a wrong choice marks
    // the right one and counts as wrong, a right one asks the next pair.
    void auswahlfragen_data()
    {
        szenarioSpalten();
        // drei.txt: house, tree, dog. Draws: 0.0 the pair, then 0.5 and 0.9 the order of
        // the others, dog and tree, and 0.0 the place of the solution: the first.
        const QStringList frage{u"Auswahlfragen"_s, u"laden=drei.txt"_s, u"Abfragen"_s};
        QTest::newRow("Frage") << frage
                               << QStringList{u"Text1=Haus"_s, u"Ansicht=Frage"_s,
                                              u"Prüfen.Visible=nein"_s, u"Feld.fokus=ja"_s};
        // A right choice waits for Enter too, so that no Enter by habit answers the next.
        QTest::newRow("richtig gewählt")
            << frage + QStringList{u"Waehlen=1"_s}
            << QStringList{u"Richtig=1"_s, u"Falsch=0"_s, u"Ansicht=ZwischenFragen"_s,
                           u"Feld.fokus=ja"_s};
        QTest::newRow("richtig gewählt, Enter fragt weiter")
            << frage + QStringList{u"Waehlen=1"_s, u"Waehlen=0"_s}
            << QStringList{u"Richtig=1"_s, u"Ansicht=Frage"_s};
        QTest::newRow("falsch gewählt")
            << frage + QStringList{u"Waehlen=2"_s}
            << QStringList{u"Richtig=0"_s, u"Falsch=1"_s, u"Fehler=1"_s, u"Ansicht=Loesung"_s,
                           u"Ansage=Falsch: dog. Richtig ist: house."_s};
        QTest::newRow("entschieden: eine Nummer geht nicht weiter")
            << frage + QStringList{u"Waehlen=1"_s, u"Waehlen=2"_s}
            << QStringList{u"Richtig=1"_s, u"Falsch=0"_s, u"Ansicht=ZwischenFragen"_s};
        QTest::newRow("danach fragt Enter weiter")
            << frage + QStringList{u"Waehlen=2"_s, u"Waehlen=0"_s}
            << QStringList{u"Falsch=1"_s, u"Ansicht=Frage"_s, u"Feld.fokus=ja"_s};
        QTest::newRow("Auflösen zeigt die richtige")
            << frage + QStringList{u"Command1"_s}
            << QStringList{u"Fehler=1"_s, u"Falsch=0"_s, u"Ansicht=Loesung"_s,
                           u"Ansage=Lösung: 1: house"_s};
        QTest::newRow("keine Nummer außerhalb")
            << frage + QStringList{u"Waehlen=4"_s}
            << QStringList{u"Richtig=0"_s, u"Falsch=0"_s, u"Ansicht=Frage"_s};
    }
    void auswahlfragen()
    {
        szenario();
        // The words of the first question, with the right one marked.
        QFETCH(QStringList, schritte);
        Treiber t({0.0f, 0.5f, 0.9f});
        t.schritte(schritte.mid(0, 3));
        QCOMPARE(t.lesen(u"Feld"_s), u"Auswahl *1 house, 2 dog, 3 tree"_s);
    }

    void auswahlNachFalscherWahl()
    {
        Treiber t({0.0f, 0.5f, 0.9f});
        t.schritte({u"Auswahlfragen"_s, u"laden=drei.txt"_s, u"Abfragen"_s, u"Waehlen=3"_s});
        QCOMPARE(t.lesen(u"Feld"_s), u"Auswahl *1 house, 2 dog, >3 tree"_s);
        QVERIFY(t.trainer.Zustand().Feld.entschieden);
    }

    // Multiple choice never offers the right answer twice, nor any word twice, as the
    // rules compare; with fewer distinct words in the column there are fewer answers.
    void auswahlOhneDoppelte_data()
    {
        QTest::addColumn<QStringList>("spalte");
        QTest::addColumn<bool>("schreibung");
        QTest::addColumn<bool>("leerzeichen");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("viele verschiedene")
            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s} << true << true << 4;
        QTest::newRow("die Lösung mehrfach")
            << QStringList{u"a"_s, u"a"_s, u"a"_s, u"b"_s, u"a"_s} << true << true << 2;
        QTest::newRow("Groß und klein nicht beachtet")
            << QStringList{u"a"_s, u"A"_s, u"b"_s, u"B"_s, u"c"_s} << false << true << 3;
        QTest::newRow("Groß und klein beachtet")
            << QStringList{u"a"_s, u"A"_s, u"b"_s, u"B"_s, u"c"_s} << true << true << 4;
        QTest::newRow("Leerzeichen nicht beachtet")
            << QStringList{u"a"_s, u" a"_s, u"a b"_s, u"a  b"_s} << true << false << 2;
        // Blanks at the ends or doubled do not show: such words look the same on a button.
        QTest::newRow("Leerzeichen beachtet")
            << QStringList{u"a"_s, u" a"_s, u"a b"_s, u"a  b"_s} << true << true << 2;
        QTest::newRow("ein Paar") << QStringList{u"a"_s} << true << true << 1;
    }
    void auswahlOhneDoppelte()
    {
        QFETCH(QStringList, spalte);
        QFETCH(bool, schreibung);
        QFETCH(bool, leerzeichen);
        QFETCH(int, anzahl);
        const Vergleichsregeln regeln{schreibung, leerzeichen};
        Vokabeldokument d;
        d.Benennen(u"A"_s, u"B"_s);
        for (const QString &w : spalte)
            d.PaarAnfuegen(u"g"_s, w);
        // A half pair is never offered.
        d.PaarAnfuegen(u"halb"_s, QString());
        const QList<float> werte{0.0f, 0.2f, 0.45f, 0.7f, 0.99f, 0.33f, 0.51f};
        for (int zeile = 1; zeile <= int(spalte.size()); ++zeile) {
            for (qsizetype start = 0; start < werte.size(); ++start) {
                SkriptZufall zufall(werte.mid(start) + werte.mid(0, start));
                const Auswahl a = Auswahl::Bilden(d, d.Id(zeile), 1, regeln, zufall);
                QCOMPARE(int(a.woerter.size()), anzahl);
                QVERIFY(a.richtig >= 0 && a.richtig < a.woerter.size());
                QCOMPARE(a.woerter.at(a.richtig), spalte.at(zeile - 1));
                for (qsizetype i = 0; i < a.woerter.size(); ++i) {
                    QVERIFY(!a.woerter.at(i).isEmpty());
                    for (qsizetype j = i + 1; j < a.woerter.size(); ++j)
                        QVERIFY2(!regeln.Stimmt(a.woerter.at(i), a.woerter.at(j)),
                                 qPrintable(a.woerter.join(u','))); // never twice
                }
            }
        }
    }

    // A question whose column offers no second answer is asked typed, not as a choice of
    // one.
    void auswahlOhneZweiteAntwort_data()
    {
        QTest::addColumn<QStringList>("spalte");
        QTest::addColumn<bool>("schreibung");
        QTest::addColumn<Abfrageart>("art");
        QTest::newRow("nur Groß und klein verschieden, nicht beachtet")
            << QStringList{u"house"_s, u"House"_s} << false << Abfrageart::Eintippen;
        QTest::newRow("nur Groß und klein verschieden, beachtet")
            << QStringList{u"house"_s, u"House"_s} << true << Abfrageart::Auswahlfragen;
        QTest::newRow("ein Paar") << QStringList{u"house"_s} << true << Abfrageart::Eintippen;
    }
    void auswahlOhneZweiteAntwort()
    {
        QFETCH(QStringList, spalte);
        QFETCH(bool, schreibung);
        QFETCH(Abfrageart, art);
        Vokabeldokument d;
        d.Benennen(u"A"_s, u"B"_s);
        for (const QString &w : spalte)
            d.PaarAnfuegen(u"g"_s, w);
        SkriptZufall zufall({0.0f, 0.5f});
        Uebung u(d, zufall);
        u.RegelnSetzen({schreibung, true});
        u.OptionenSetzen({false, false, Abfrageart::Auswahlfragen});
        QCOMPARE(u.Abfragen(), Uebung::Abfrageergebnis::Gefragt);
        QCOMPARE(u.Frageart(), art);
        QCOMPARE(u.Antworten().woerter.size() >= 2, art == Abfrageart::Auswahlfragen);
    }

    // A round counts each pair by its first verdict, and a pair it asked stays counted when
    // it is deleted afterwards.
    void durchgangZaehltFest()
    {
        Treiber t;
        t.schritte({u"Durchgang"_s, u"laden=drei.txt"_s, u"Abfragen"_s});
        const auto loesung = [&t] {
            return t.trainer.Dokument().Wort(t.trainer.AktuelleUebung().Aktuell(), 1);
        };
        // Wrong, then right: wrong in the round.
        t.schritte(
            {u"Text2=?"_s, u"Text2_KeyDown=13"_s, u"Text2="_s + loesung(), u"Text2_KeyDown=13"_s});
        QVERIFY(t.trainer.PaareEntfernen({t.trainer.AktuellerIndex()}));
        t.schritte({u"Abfragen"_s});
        QCOMPARE(t.lesen(u"WertungsFrame.Titel"_s), u"Frage 2 von 3"_s);
        t.schritte({u"Text2="_s + loesung(), u"Text2_KeyDown=13"_s, u"Abfragen"_s});
        t.schritte({u"Text2="_s + loesung(), u"Text2_KeyDown=13"_s, u"Abfragen"_s});
        QVERIFY2(t.lesen(u"Zusammenfassung"_s).startsWith(u"2 richtig, 1 falsch"_s),
                 qPrintable(t.lesen(u"Zusammenfassung"_s)));
    }

    // A turned flashcard is a question on screen: an edit or a deletion of its pair takes
    // it away with its grades.
    void gewendeteKarteGehtMitIhremPaar_data()
    {
        QTest::addColumn<bool>("loeschen");
        QTest::newRow("bearbeitet") << false;
        QTest::newRow("gelöscht") << true;
    }
    void gewendeteKarteGehtMitIhremPaar()
    {
        QFETCH(bool, loeschen);
        Treiber t;
        t.schritte({u"Karteikarten"_s, u"laden=drei.txt"_s, u"Abfragen"_s, u"KarteWenden"_s});
        QCOMPARE(t.lesen(u"Feld"_s), u"Karte: house"_s);
        const int zeile = t.trainer.AktuellerIndex();
        QVERIFY(loeschen ? t.trainer.PaareEntfernen({zeile})
                         : t.trainer.ZelleAendern(zeile, 1, u"home"_s));
        QCOMPARE(t.lesen(u"Feld"_s), u"-"_s);
        QCOMPARE(t.lesen(u"Ansicht"_s), u"Leer"_s);
        t.schritte({u"Gut"_s});
        QCOMPARE(t.lesen(u"Richtig"_s), u"0"_s);
    }

    // Every position of the right answer can come up.
    void auswahlJedePosition()
    {
        Vokabeldokument d;
        d.Benennen(u"A"_s, u"B"_s);
        for (const char *w : {"a", "b", "c", "d", "e"})
            d.PaarAnfuegen(u"g"_s, QString::fromLatin1(w));
        QSet<int> orte;
        for (const float r : {0.0f, 0.3f, 0.6f, 0.9f}) {
            SkriptZufall zufall({0.1f, 0.1f, 0.1f, r});
            orte.insert(Auswahl::Bilden(d, d.Id(1), 1, Vergleichsregeln{}, zufall).richtig);
        }
        QCOMPARE(orte, (QSet<int>{0, 1, 2, 3}));
    }

    // The options are handed to whoever keeps them, once for each change.
    void optionenBeobachtet()
    {
        Treiber t;
        QList<Abfrageoptionen> gesehen;
        QObject::connect(&t.trainer.AktuelleUebung(), &Uebung::optionenGeaendert,
                         [&](const Abfrageoptionen &o) { gesehen << o; });
        t.schritte({u"LoesungZeigen"_s, u"Karteikarten"_s, u"Durchgang"_s});
        t.trainer.OptionenSetzen(t.trainer.Optionen());
        QCOMPARE(gesehen.size(), 3);
        QCOMPARE(gesehen.last(), (Abfrageoptionen{true, true, Abfrageart::Karteikarten}));
    }
};

QTEST_GUILESS_MAIN(TestAbfragearten)
#include "tst_abfragearten.moc"
