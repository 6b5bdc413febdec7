/*
 * Tests the trainer's screen logic by playing named commands and field edits through the Treiber
 * driver and reading named values back. The areas covered are start-up, hint and question texts,
 * starting a new vocabulary, entering and deleting pairs, asking and learning, scoring, the view
 * state, the word list, keyboard focus, screen-reader announcements, the percentage format,
 * showing the solution and switching direction. Most tests are data-driven: each row carries steps
 * and "name=value" expectations, and a one-line test slot calls szenario(). A "Ja" or "Nein" step
 * always comes before the command whose question it answers. A few tests build a Trainer directly
 * with an unseeded Kongruenzgenerator to check the order in which rows are drawn.
 */
#include "treiber.h"

#include "uebung/kongruenzgenerator.h"

using namespace Qt::StringLiterals;

namespace {

// Hint when asking finds no whole pair.
const QString KeineVokabeln = u"Es sind leider noch keine Vokabeln vorhanden!"_s;
// Hint when learning has fewer than two pairs to show. The one-pair rows expect it too.
const QString NichtGenug = u"Es sind leider nicht genug oder keine Vokabeln vorhanden!"_s;
// Hint when entry starts before both language names are set.
const QString ErstNeu =
    u"Bitte klicken Sie erst auf \"Neu\" und geben Sie die Namen der Sprachen ein."_s;
// Hint when a pair is taken, or a cell edited, with one side empty.
const QString BeideFelder = u"Bitte erst beide Textfelder ausfüllen!"_s;
// Hint when Prüfen is pressed with an empty answer. Enter with an empty answer counts as wrong
// instead.
const QString KeineLoesung = u"Bitte geben Sie eine Lösung ein!"_s;
// Hint when the file panel's OK button or a double click comes with no file chosen.
const QString ErstDatei = u"Bitte erst Datei auswählen!"_s;
// Hint when a pair is entered while the table already holds 10000 pairs.
const QString Voll = u"Es können keine weiteren Daten eingegeben werden! Erstellen Sie für "
                     u"weitere Eingaben eine neue Datei."_s;

} // namespace

class TestTrainer : public QObject
{
    Q_OBJECT

private slots:
    // The state right after construction, before Form_Load. The main and name panels are shown and
    // Option1 is chosen. There are no pairs, the language labels hold dashes (the first with a
    // trailing space), the name box holds "*.txt", and no mode is chosen yet (LernModus "unset").
    void startzustand()
    {
        Treiber t;
        t.pruefen({u"Form1.Visible=ja"_s, u"HauptFrame.Visible=ja"_s, u"LadeFrame.Visible=nein"_s,
                   u"Sprachenframe.Visible=nein"_s, u"EingabeFrame.Visible=nein"_s,
                   u"NamenFrame.Visible=ja"_s, u"Option1=ja"_s, u"Anzahl=0"_s,
                   u"Sprache1=- - - - - - - "_s, u"Sprache2=- - - - - - -"_s, u"Name1=*.txt"_s,
                   u"Text2.Enabled=ja"_s, u"LernModus=unset"_s, u"AktuellerIndex=0"_s,
                   u"SpeicherModus=0"_s, u"Timer1.Enabled=ja"_s});
        // The timer interval and the file pattern are read straight from Zustand().
        QCOMPARE(t.trainer.Zustand().Timer1.Interval, 4000);
        QCOMPARE(t.trainer.Zustand().File1.Pattern, u"*.txt"_s);
    }

    void startUndEnde()
    {
        Treiber t;
        // Form_Load keeps the form hidden and asks the window for the splash. The scores start at
        // zero and the answer parts are hidden.
        t.schritt(u"Form_Load"_s);
        t.pruefen({u"Form1.Visible=nein"_s, u"Richtig=0"_s, u"Falsch=0"_s, u"Prozent=0"_s,
                   u"Prüfen.Visible=nein"_s, u"WertungsFrame.Visible=nein"_s});
        QCOMPARE(t.fenster.aufrufe, QStringList{u"SplashAnzeigen"_s});
        // The timer tick shows the form and switches the timer off, so the splash stays only until
        // the first tick.
        t.schritt(u"Timer1"_s);
        t.pruefen({u"Form1.Visible=ja"_s, u"Timer1.Enabled=nein"_s});
        t.schritte({u"Help"_s, u"Beenden"_s});
        // Help and Beenden are logged as window calls after the two splash calls, in order. Help
        // passes the help file name.
        QCOMPARE(t.fenster.aufrufe, (QStringList{u"SplashAnzeigen"_s, u"SplashSchliessen"_s,
                                                 u"HilfeAnzeigen Quelvarn.hlp"_s, u"Beenden"_s}));
        QCOMPARE(t.trainer.Zustand().CommonDialog1.HelpFile, u"Quelvarn.hlp"_s);
        // The help command is compared only as stored.
        QCOMPARE(t.trainer.Zustand().CommonDialog1.HelpCommand, 3);
        QVERIFY(t.meldungen.fragen.isEmpty());
    }

    void befehleUndMeldungen_data()
    {
        szenarioSpalten();
        // Asking with no pairs gives the hint, keeps the answer parts hidden and leaves the mode
        // unset.
        QTest::newRow("Abfrage ohne Paare")
            << QStringList{u"Abfragen"_s}
            << QStringList{u"Hinweise="_s + KeineVokabeln, u"WertungsFrame.Visible=nein"_s,
                           u"Prüfen.Visible=nein"_s, u"LernModus=unset"_s};
        QTest::newRow("Lernen ohne Paare")
            << QStringList{u"Automatik"_s} << QStringList{u"Hinweise="_s + NichtGenug};
        // One pair is not enough to learn, so nothing is shown in Text1.
        QTest::newRow("Lernen mit einem Paar")
            << QStringList{u"laden=eins.txt"_s, u"Automatik"_s}
            << QStringList{u"Hinweise="_s + NichtGenug, u"LernModus=unset"_s, u"Text1="_s};
        QTest::newRow("Eingabe ohne Sprachnamen")
            << QStringList{u"Eingeben"_s}
            << QStringList{u"Hinweise="_s + ErstNeu, u"EingabeFrame.Visible=nein"_s};
        // The pair is refused and the table keeps 3 pairs. The typed word stays while the second
        // field waits to be filled.
        QTest::newRow("Übernehmen mit leerem Feld")
            << QStringList{u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s, u"Übernehmen"_s}
            << QStringList{u"Hinweise="_s + BeideFelder, u"PaarAnzahl=3"_s, u"Text1=Katze"_s};
        // Prüfen with an empty answer gives a hint instead of a score, and the question stays
        // open.
        QTest::newRow("Prüfen ohne Lösung")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Prüfen"_s}
            << QStringList{u"Hinweise="_s + KeineLoesung, u"Falsch=0"_s, u"Prüfen.Visible=ja"_s};
        // "Datei" is the panel's OK button. With no file chosen, the panel stays open.
        QTest::newRow("OK ohne Datei")
            << QStringList{u"Laden"_s, u"Datei"_s}
            << QStringList{u"Hinweise="_s + ErstDatei, u"LadeFrame.Visible=ja"_s};
        QTest::newRow("Doppelklick ohne Datei") << QStringList{u"Laden"_s, u"File1_DblClick"_s}
                                                << QStringList{u"Hinweise="_s + ErstDatei};
        // With nothing loaded, the save's OK button gives the same hint. No file is created, so
        // the listing is unchanged.
        QTest::newRow("Speichern, OK ohne Datei")
            << QStringList{u"Speichern"_s, u"Name1=neu.txt"_s, u"Datei"_s}
            << QStringList{u"Hinweise="_s + ErstDatei, u"Dateien=drei.txt,eins.txt,leer.txt,"
                                                       u"ohne_ende.txt,utf8.txt,zuviel.txt,"
                                                       u"zwei.txt"_s};
    }
    void befehleUndMeldungen() { szenario(); }

    void neu_data()
    {
        szenarioSpalten();
        const QString frage = u"ACHTUNG: Alle Daten gehen hierbei verloren, wenn Sie nicht "
                              u"vorher gespeichert haben! | Möchten Sie fortfahren ?"_s;
        // "Nein" comes before Neu, so everything stays, including the learned pair in Text1, and
        // the names panel does not open.
        QTest::newRow("Nein ändert nichts")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Nein"_s, u"Neu"_s}
            << QStringList{u"Fragen="_s + frage, u"PaarAnzahl=3"_s,
                           u"Anzahl= 3"_s,       u"Zeile1=Haus|house"_s,
                           u"Text1=Haus"_s,      u"Sprachenframe.Visible=nein"_s};
        // "Ja" empties every row, names row 0 included, and both boxes. The labels keep the old
        // names until OK2, the wrong answer stays counted and the file name is kept.
        QTest::newRow("Ja leert die Tabelle")
            << QStringList{u"laden=drei.txt"_s,   u"Abfragen"_s, u"Text2=x"_s,
                           u"Text2_KeyDown=13"_s, u"Ja"_s,       u"Neu"_s}
            << QStringList{u"PaarAnzahl=0"_s,
                           u"Anzahl=0"_s,
                           u"Zeile0=|"_s,
                           u"Zeile1=|"_s,
                           u"Zeile3=|"_s,
                           u"Text1="_s,
                           u"Text2="_s,
                           u"Sprache1=Deutsch"_s,
                           u"Sprache2=Englisch"_s,
                           u"Sprachenframe.Visible=ja"_s,
                           u"HauptFrame.Visible=ja"_s,
                           u"WertungsFrame.Visible=nein"_s,
                           u"Falsch=1"_s,
                           u"Dateiname=drei.txt"_s,
                           u"AktuellerIndex=0"_s};
        // Neu from the open file panel closes that panel and opens the names panel.
        QTest::newRow("Ja aus dem Dateifeld")
            << QStringList{u"Laden"_s, u"Ja"_s, u"Neu"_s}
            << QStringList{u"LadeFrame.Visible=nein"_s, u"HauptFrame.Visible=ja"_s,
                           u"Sprachenframe.Visible=ja"_s};
        // OK2 writes the typed names into row 0 and the labels, closes the names panel and leaves
        // the table empty.
        QTest::newRow("Namen mit OK") << QStringList{u"laden=drei.txt"_s,
                                                     u"Ja"_s,
                                                     u"Neu"_s,
                                                     u"Sprachenname1=Französisch"_s,
                                                     u"Sprachenname2=Latein"_s,
                                                     u"OK2"_s}
                                      << QStringList{u"Sprache1=Französisch"_s,
                                                     u"Sprache2=Latein"_s,
                                                     u"Zeile0=Französisch|Latein"_s,
                                                     u"PaarAnzahl=0"_s,
                                                     u"Anzahl=0"_s,
                                                     u"Sprachenframe.Visible=nein"_s,
                                                     u"LadeFrame.Visible=nein"_s};
        // Loading while the names panel is open does not outlast OK2: the table ends empty with
        // the typed names.
        QTest::newRow("Laden bei offenem Namensfeld, dann OK2")
            << QStringList{u"Ja"_s,
                           u"Neu"_s,
                           u"Sprachenname1=Latein"_s,
                           u"Sprachenname2=Griechisch"_s,
                           u"laden=drei.txt"_s,
                           u"OK2"_s}
            << QStringList{u"PaarAnzahl=0"_s, u"Zeile0=Latein|Griechisch"_s, u"Sprache1=Latein"_s,
                           u"Sprache2=Griechisch"_s, u"Sprachenframe.Visible=nein"_s};
        // Abbruch2 closes the names panel with row 0 left empty. The labels still show the old
        // names.
        QTest::newRow("Namen mit Abbruch")
            << QStringList{u"laden=drei.txt"_s, u"Ja"_s, u"Neu"_s, u"Abbruch2"_s}
            << QStringList{u"Zeile0=|"_s, u"Sprachenframe.Visible=nein"_s,
                           u"HauptFrame.Visible=ja"_s, u"Sprache1=Deutsch"_s};
    }
    void neu() { szenario(); }

    void eingabe_data()
    {
        szenarioSpalten();
        // An empty new table, its names panel confirmed as it stands, then the entry panel.
        const QStringList neu{u"Ja"_s, u"Neu"_s, u"OK2"_s, u"Eingeben"_s};
        // The pair becomes row 1, both boxes clear for the next pair, and the panel stays open.
        QTest::newRow("erstes Paar nach Neu")
            << (neu + QStringList{u"Text1=Haus"_s, u"Text2=house"_s, u"Übernehmen"_s})
            << QStringList{u"Zeile1=Haus|house"_s,
                           u"PaarAnzahl=1"_s,
                           u"Anzahl= 1"_s,
                           u"Text1="_s,
                           u"Text2="_s,
                           u"EingabeFrame.Visible=ja"_s,
                           u"Hinweise="_s};
        // With Option2 the boxes take the other direction, so Text1 holds the English word. The
        // pair is still stored German first, as Haus|house.
        QTest::newRow("Option2 tauscht die Spalten")
            << (QStringList{u"Option2"_s} + neu +
                QStringList{u"Text1=house"_s, u"Text2=Haus"_s, u"Übernehmen"_s})
            << QStringList{u"Zeile1=Haus|house"_s};
        // Spaces and case are stored exactly as typed.
        QTest::newRow("Text wie getippt")
            << (neu + QStringList{u"Text1= Haus "_s, u"Text2=HOUSE"_s, u"Übernehmen"_s})
            << QStringList{u"Zeile1= Haus |HOUSE"_s};
        // Entered pairs follow the loaded ones, here as row 4.
        QTest::newRow("an geladene Paare angehängt")
            << QStringList{u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s, u"Text2=cat"_s,
                           u"Übernehmen"_s}
            << QStringList{u"Zeile4=Katze|cat"_s, u"Anzahl= 4"_s, u"Zeile1=Haus|house"_s};
        // Entry ends learn mode (LernModus "nein") and hides the score panel. Prüfen keeps its
        // visibility.
        QTest::newRow("Eingabe verlässt Abfrage und Lernen")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Abfragen"_s, u"Eingeben"_s}
            << QStringList{u"LernModus=nein"_s,
                           u"EingabeFrame.Visible=ja"_s,
                           u"WertungsFrame.Visible=nein"_s,
                           u"Text1="_s,
                           u"Text2="_s,
                           u"Prüfen.Visible=ja"_s};
        // An empty first name counts as no names, so entry is refused just as before Neu.
        QTest::newRow("nur die zweite Sprache benannt")
            << QStringList{u"Ja"_s,  u"Neu"_s,     u"Sprachenname1="_s, u"Sprachenname2=Latein"_s,
                           u"OK2"_s, u"Eingeben"_s}
            << QStringList{u"Hinweise="_s + ErstNeu, u"EingabeFrame.Visible=nein"_s,
                           u"LernModus=unset"_s};
        // Abbruch closes the entry panel without going back to asking or learning.
        QTest::newRow("Abbruch") << QStringList{u"laden=drei.txt"_s, u"Eingeben"_s, u"Abbruch"_s}
                                 << QStringList{u"EingabeFrame.Visible=nein"_s,
                                                u"WertungsFrame.Visible=nein"_s,
                                                u"LernModus=nein"_s};
        // Command1 locks Text2 while the solution shows. Eingeben unlocks it so the pair can be
        // typed.
        QTest::newRow("Eingabe nach Auflösen gibt Text2 frei")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s,  u"Command1"_s,  u"Eingeben"_s,
                           u"Text1=Katze"_s,    u"Text2=cat"_s, u"Übernehmen"_s}
            << QStringList{u"Text2.Enabled=ja"_s, u"Zeile4=Katze|cat"_s, u"Hinweise="_s};
    }
    void eingabe() { szenario(); }

    void eingabeBisZurGrenze()
    {
        Treiber t;
        // The own format: the two language names, then each pair as two lines ending in CR LF.
        // 9999 pairs leave room for exactly one more.
        QByteArray bytes = "Deutsch\r\nEnglisch\r\n";
        for (int r = 1; r <= 9999; ++r)
            bytes += "w\r\nt\r\n";
        t.datei(u"fast_voll.txt"_s, bytes);
        // The 10000th pair is accepted without a hint.
        t.schritte({u"laden=fast_voll.txt"_s, u"Eingeben"_s, u"Text1=letztes"_s, u"Text2=last"_s,
                    u"Übernehmen"_s});
        t.pruefen({u"PaarAnzahl=10000"_s, u"Anzahl= 10000"_s, u"Zeile10000=letztes|last"_s,
                   u"Hinweise="_s});
        // The 10001st pair is refused with Voll. Both boxes keep their text and the last row is
        // unchanged.
        t.schritte({u"Text1=zuviel"_s, u"Text2=too much"_s, u"Übernehmen"_s});
        t.pruefen({u"PaarAnzahl=10000"_s, u"Zeile10000=letztes|last"_s, u"Text1=zuviel"_s,
                   u"Text2=too much"_s, u"Hinweise="_s + Voll});
    }

    void loeschen_data()
    {
        szenarioSpalten();
        // Löschen in learn mode removes the pair on screen, here Haus|house. The rows below move
        // up and the boxes clear.
        QTest::newRow("das gezeigte Paar")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Löschen"_s}
            << QStringList{
                   u"Zeile1=Baum|tree"_s, u"Zeile2=Hund|dog"_s, u"Zeile3=|"_s, u"PaarAnzahl=2"_s,
                   u"Anzahl= 2"_s,        u"Text1="_s,          u"Text2="_s};
        // Once the pair is deleted nothing is on screen, so a second Löschen does nothing, even
        // with text typed into Text1.
        QTest::newRow("ein zweites Mal nichts")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Löschen"_s, u"Text1=x"_s,
                           u"Löschen"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Zeile1=Baum|tree"_s, u"Text1=x"_s};
        // A new Automatik shows another pair, and Löschen may remove that one.
        QTest::newRow("nach erneutem Lernen wieder")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Löschen"_s, u"Automatik"_s,
                           u"Löschen"_s}
            << QStringList{u"PaarAnzahl=1"_s, u"Zeile1=Baum|tree"_s, u"Zeile2=|"_s};
        // Without learn mode, text in Text1 that matches a pair is not enough to delete it.
        QTest::newRow("ohne Lernen")
            << QStringList{u"laden=drei.txt"_s, u"Text1=Haus"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"Hinweise="_s};
        // Abfragen leaves learn mode, so the asked pair cannot be deleted.
        QTest::newRow("nach Abfrage")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Abfragen"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=3"_s};
        QTest::newRow("nach Eingabe") << QStringList{u"laden=drei.txt"_s, u"Automatik"_s,
                                                     u"Eingeben"_s, u"Text1=x"_s, u"Löschen"_s}
                                      << QStringList{u"PaarAnzahl=3"_s};
        // Option2 clears the pair on screen, which leaves nothing to delete.
        QTest::newRow("leeres Text1")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Option2"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=3"_s};
        // Neu ends the learning pair. Pairs typed afterwards, and a Text1 that matches one of
        // them, are no learning pair.
        QTest::newRow("nach Neu und zwei eingegebenen Paaren")
            << QStringList{u"laden=drei.txt"_s,
                           u"Automatik"_s,
                           u"Ja"_s,
                           u"Neu"_s,
                           u"OK2"_s,
                           u"Eingeben"_s,
                           u"Text1=Haus"_s,
                           u"Text2=house"_s,
                           u"Übernehmen"_s,
                           u"Text1=Baum"_s,
                           u"Text2=tree"_s,
                           u"Übernehmen"_s,
                           u"Text1=Haus"_s,
                           u"Löschen"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Zeile1=Haus|house"_s, u"Zeile2=Baum|tree"_s,
                           u"Text1=Haus"_s};
        // Loading another file drops the pair on screen, even though learn mode stays.
        QTest::newRow("nach neuem Laden")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"laden=zwei.txt"_s,
                           u"Text1=Katze"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Zeile1=Katze|feles"_s};
        // "Lernen" behind the open file panel draws a pair nobody sees; only once the
        // panel is closed is it on screen and may go.
        QTest::newRow("hinter der Dateiauswahl nichts")
            << QStringList{u"laden=drei.txt"_s, u"Laden"_s, u"Automatik"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"Anzahl= 3"_s, u"Zeile1=Haus|house"_s};
        // After the direction change, the typed Baum is not a pair on screen.
        QTest::newRow("nach Richtungswechsel ist kein Paar mehr zu sehen")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Option2"_s, u"Text1=Baum"_s,
                           u"Löschen"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"Zeile1=Haus|house"_s};
        // The draw made behind the panel becomes visible once "Abruch" closes the panel, and that
        // pair is deleted.
        QTest::newRow("nach Abbruch der Dateiauswahl das gezeigte Paar")
            << QStringList{u"laden=drei.txt"_s, u"Laden"_s, u"Automatik"_s, u"Abruch"_s,
                           u"Löschen"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Zeile1=Baum|tree"_s};
    }
    void loeschen() { szenario(); }

    void abfrageUndLernen_data()
    {
        szenarioSpalten();
        // The first question is row 1, and AktuellerIndex and VorigerIndex both hold it. The score
        // panel and Prüfen show, and the mode is asking.
        QTest::newRow("Abfrage Option1") << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s}
                                         << QStringList{u"Text1=Haus"_s,
                                                        u"Text2="_s,
                                                        u"AktuellerIndex=1"_s,
                                                        u"VorigerIndex=1"_s,
                                                        u"WertungsFrame.Visible=ja"_s,
                                                        u"Prüfen.Visible=ja"_s,
                                                        u"EingabeFrame.Visible=nein"_s,
                                                        u"LernModus=nein"_s};
        // With Option2 the given word comes from column 1.
        QTest::newRow("Abfrage Option2")
            << QStringList{u"laden=drei.txt"_s, u"Option2"_s, u"Abfragen"_s}
            << QStringList{u"Text1=house"_s};
        // A new Abfragen after Command1 empties and unlocks Text2 and draws a different row, Baum.
        QTest::newRow("Abfrage leert Text2 und gibt es frei")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Command1"_s, u"Abfragen"_s}
            << QStringList{u"Text1=Baum"_s, u"Text2="_s, u"Text2.Enabled=ja"_s,
                           u"Prüfen.Visible=ja"_s};
        // Learning after a question draws a new row, shows both sides and hides the score panel.
        QTest::newRow("Lernen Option1")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Automatik"_s}
            << QStringList{u"Text1=Baum"_s,
                           u"Text2=tree"_s,
                           u"LernModus=ja"_s,
                           u"WertungsFrame.Visible=nein"_s,
                           u"EingabeFrame.Visible=nein"_s,
                           u"AktuellerIndex=2"_s};
        QTest::newRow("Lernen Option2")
            << QStringList{u"laden=drei.txt"_s, u"Option2"_s, u"Automatik"_s}
            << QStringList{u"Text1=house"_s, u"Text2=Haus"_s};
        QTest::newRow("Lernen gibt Text2 frei")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Command1"_s, u"Automatik"_s}
            << QStringList{u"Text2.Enabled=ja"_s};
        // With a single pair the same row is asked again, and the earlier point stays.
        QTest::newRow("ein Paar zweimal abgefragt")
            << QStringList{u"laden=eins.txt"_s, u"Abfragen"_s, u"Text2=house"_s,
                           u"Text2_KeyDown=13"_s, u"Abfragen"_s}
            << QStringList{u"Text1=Haus"_s, u"AktuellerIndex=1"_s, u"Richtig=1"_s};
        // Drawing again, in either mode, keeps the scores, the names and the pairs.
        QTest::newRow("Ziehen lässt Punkte und Namen")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2_KeyDown=13"_s,
                           u"Automatik"_s, u"Abfragen"_s}
            << QStringList{u"Falsch=1"_s, u"Sprache1=Deutsch"_s, u"PaarAnzahl=3"_s};
    }
    void abfrageUndLernen() { szenario(); }

    // The row of the previous draw is drawn again until another comes up.
    void ziehenWiederholtNie()
    {
        // The driver hands out these draws in order. The first Abfragen takes 0.0 and lands on row
        // 1 in one call. Automatik then gets 0.0 and 0.1, both row 1 again and so both rejected,
        // and 0.5 gives row 2: four calls in all.
        Treiber t({0.0f, 0.0f, 0.1f, 0.5f});
        t.schritte({u"laden=drei.txt"_s, u"Abfragen"_s});
        QCOMPARE(t.trainer.AktuellerIndex(), 1);
        QCOMPARE(t.zufall.aufrufe, 1);
        t.schritt(u"Automatik"_s);
        QCOMPARE(t.trainer.AktuellerIndex(), 2);
        QCOMPARE(t.zufall.aufrufe, 4);
    }

    void zweiPaareWechselnSichAb()
    {
        // The real, unseeded generator instead of scripted draws.
        Kongruenzgenerator zufall;
        MeldungsProtokoll meldungen;
        Treiber vorlage;
        // A Trainer built directly on the driver's folder, so the calls below go straight to its
        // handlers.
        Trainer t(vorlage.ordner.path(), meldungen, zufall);
        // Loading by hand: open the panel, select zwei.txt by its index in the list, click it,
        // then press OK.
        t.Laden_Click();
        auto &z = t.Zustand();
        z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"zwei.txt"_s));
        t.File1_Click();
        t.Datei_Click();
        QCOMPARE(t.Tabelle().PaarAnzahl(), 2);
        // 0 is no row, so the first draw always passes the check below.
        int vorige = 0;
        for (int i = 0; i < 50; ++i) {
            // Two asks for every learn. With two pairs, the no-repeat rule must alternate rows
            // whichever command draws.
            i % 3 ? t.Abfragen_Click() : t.Automatik_Click();
            QVERIFY(t.AktuellerIndex() == 1 || t.AktuellerIndex() == 2);
            QVERIFY(t.AktuellerIndex() != vorige);
            vorige = t.AktuellerIndex();
        }
    }

    // Never seeded: every start draws the same rows.
    void gleicheFolgeBeiJedemStart()
    {
        // Each call builds a fresh generator, folder and trainer, loads ten pairs and records
        // thirty asked rows.
        const auto folge = [] {
            Kongruenzgenerator zufall;
            MeldungsProtokoll meldungen;
            Treiber vorlage;
            // Language names D and E, then ten identical pairs, so only the row numbers tell the
            // draws apart.
            QByteArray bytes = "D\r\nE\r\n";
            for (int r = 1; r <= 10; ++r)
                bytes += "w\r\nt\r\n";
            vorlage.datei(u"zehn.txt"_s, bytes);
            Trainer t(vorlage.ordner.path(), meldungen, zufall);
            t.Laden_Click();
            auto &z = t.Zustand();
            z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"zehn.txt"_s));
            t.File1_Click();
            t.Datei_Click();
            QList<int> zeilen;
            for (int i = 0; i < 30; ++i) {
                t.Abfragen_Click();
                zeilen << t.AktuellerIndex();
            }
            return zeilen;
        };
        const QList<int> erste = folge();
        // Two starts give the same sequence because the generator is never seeded.
        QCOMPARE(folge(), erste);
        // With the first five rows fixed, any change in the generator or in how a draw maps to a
        // row fails here.
        QCOMPARE(erste.mid(0, 5), (QList<int>{8, 6, 3, 4, 8}));
    }

    void auswertung_data()
    {
        szenarioSpalten();
        const QStringList abfrage{u"laden=drei.txt"_s, u"Abfragen"_s}; // asks Haus/house
        // A right answer with Enter scores, clears both boxes and hides Prüfen.
        QTest::newRow("richtig mit Enter")
            << (abfrage + QStringList{u"Text2=house"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Richtig=1"_s, u"Falsch=0"_s, u"Prozent=100"_s,
                           u"Text1="_s,    u"Text2="_s,   u"Prüfen.Visible=nein"_s};
        // Prüfen scores in the same way as Enter.
        QTest::newRow("richtig mit Prüfen")
            << (abfrage + QStringList{u"Text2=house"_s, u"Prüfen"_s})
            << QStringList{u"Richtig=1"_s, u"Prozent=100"_s, u"Hinweise="_s};
        // A wrong answer is counted and stays in the box, with the question still shown.
        QTest::newRow("falsch") << (abfrage + QStringList{u"Text2=home"_s, u"Text2_KeyDown=13"_s})
                                << QStringList{u"Richtig=0"_s,  u"Falsch=1"_s,
                                               u"Prozent=0"_s,  u"Text1=Haus"_s,
                                               u"Text2=home"_s, u"Prüfen.Visible=nein"_s};
        // The comparison is exact, so case counts.
        QTest::newRow("Gross- und Kleinschreibung zählt")
            << (abfrage + QStringList{u"Text2=House"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Falsch=1"_s};
        QTest::newRow("Leerzeichen am Ende zählt")
            << (abfrage + QStringList{u"Text2=house "_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Falsch=1"_s};
        // Every Enter on a wrong answer counts once more.
        QTest::newRow("Enter zweimal zählt zweimal")
            << (abfrage +
                QStringList{u"Text2=home"_s, u"Text2_KeyDown=13"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Falsch=2"_s};
        // An empty answer with Enter counts as wrong, while Prüfen with an empty answer only gives
        // a hint.
        QTest::newRow("leere Antwort mit Enter")
            << (abfrage + QStringList{u"Text2_KeyDown=13"_s}) << QStringList{u"Falsch=1"_s};
        // A key other than Enter neither scores nor changes the question.
        QTest::newRow("andere Taste")
            << (abfrage + QStringList{u"Text2=house"_s, u"Text2_KeyDown=65"_s})
            << QStringList{u"Richtig=0"_s, u"Falsch=0"_s, u"Prüfen.Visible=ja"_s};
        QTest::newRow("Option2 vergleicht mit Spalte 0")
            << QStringList{u"laden=drei.txt"_s, u"Option2"_s, u"Abfragen"_s, u"Text2=Haus"_s,
                           u"Text2_KeyDown=13"_s}
            << QStringList{u"Richtig=1"_s};
        QTest::newRow("Option2 und Antwort aus Spalte 1")
            << QStringList{u"laden=drei.txt"_s, u"Option2"_s, u"Abfragen"_s, u"Text2=house"_s,
                           u"Text2_KeyDown=13"_s}
            << QStringList{u"Falsch=1"_s};
    }
    void auswertung() { szenario(); }

    // Enter in the answer box does the next step of the work at hand and scores only an
    // answer to the question on screen.
    void enterImAntwortfeld_data()
    {
        szenarioSpalten();
        const QStringList abfrage{u"laden=drei.txt"_s, u"Abfragen"_s}; // asks Haus/house
        // Steps that open the entry panel for the rows about Enter during entry.
        const QStringList eingabe{u"laden=drei.txt"_s, u"Eingeben"_s};
        // After a scored question, Eingeben makes Enter take the pair. It is stored as row 4, the
        // boxes clear, focus goes to Text1, and the earlier score is kept.
        QTest::newRow("Eingabe: übernimmt das Paar")
            << (abfrage + QStringList{u"Text2=house"_s, u"Text2_KeyDown=13"_s, u"Eingeben"_s,
                                      u"Text1=Katze"_s, u"Text2=cat"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Richtig=1"_s,    u"Falsch=0"_s,  u"Prozent=100"_s,
                           u"PaarAnzahl=4"_s, u"Anzahl= 4"_s, u"Zeile4=Katze|cat"_s,
                           u"Text1="_s,       u"Text2="_s,    u"Fokus=Text1"_s,
                           u"Hinweise="_s};
        // With Option2, Enter also stores the pair German first.
        QTest::newRow("Eingabe: mit Option2 wie Übernehmen")
            << QStringList{u"laden=drei.txt"_s, u"Option2"_s,     u"Eingeben"_s,
                           u"Text1=cat"_s,      u"Text2=Katze"_s, u"Text2_KeyDown=13"_s}
            << QStringList{u"Zeile4=Katze|cat"_s};
        // With Text2 empty, Enter refuses like Übernehmen and moves focus to the empty box.
        // Nothing is scored.
        QTest::newRow("Eingabe: leeres Feld wie Übernehmen")
            << (eingabe + QStringList{u"Text1=Katze"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"PaarAnzahl=3"_s, u"Text1=Katze"_s, u"Falsch=0"_s,
                           u"Hinweise=Bitte erst beide Textfelder ausfüllen!"_s, u"Fokus=Text2"_s};
        // With both boxes empty, focus goes to Text1, the first one to fill.
        QTest::newRow("Eingabe: beide leer")
            << (eingabe + QStringList{u"Text2_KeyDown=13"_s})
            << QStringList{u"PaarAnzahl=3"_s, u"Fokus=Text1"_s,
                           u"Hinweise=Bitte erst beide Textfelder ausfüllen!"_s};
        // After a right answer, Enter in the empty box draws the next question (Baum) without
        // scoring.
        QTest::newRow("nach richtiger Antwort: nächste Frage")
            << (abfrage +
                QStringList{u"Text2=house"_s, u"Text2_KeyDown=13"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Richtig=1"_s,        u"Falsch=0"_s, u"Text1=Baum"_s,
                           u"AktuellerIndex=2"_s, u"Text2="_s,   u"Prüfen.Visible=ja"_s,
                           u"Fokus=Text2"_s};
        // Text typed after a right answer is not scored: Enter draws the next question and empties
        // the box.
        QTest::newRow("nach richtiger Antwort mit Text: nächste Frage")
            << (abfrage + QStringList{u"Text2=house"_s, u"Text2_KeyDown=13"_s, u"Text2=tree"_s,
                                      u"Text2_KeyDown=13"_s})
            << QStringList{u"Richtig=1"_s, u"Falsch=0"_s, u"Text1=Baum"_s, u"Text2="_s};
        QTest::newRow("falsche Antwort: zählt bei jedem Enter")
            << (abfrage +
                QStringList{u"Text2=home"_s, u"Text2_KeyDown=13"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Falsch=2"_s, u"Text1=Haus"_s, u"Text2=home"_s, u"Fokus=Text2"_s};
        // Option2 dropped the question, so Enter draws a new one in the new direction instead of
        // scoring.
        QTest::newRow("nach Richtungswechsel: nächste Frage")
            << (abfrage + QStringList{u"Option2"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Falsch=0"_s, u"Text1=tree"_s};
        // Changing the given word voids the question, and Enter draws the next one unscored.
        QTest::newRow("Gegeben geändert: keine Frage mehr")
            << (abfrage + QStringList{u"Text1=Hau"_s, u"Text2=house"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Richtig=0"_s, u"Falsch=0"_s, u"Text1=Baum"_s};
        // In learn mode Enter shows the next pair and scores nothing.
        QTest::newRow("Lernen: nächstes Paar")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Text2_KeyDown=13"_s}
            << QStringList{u"Richtig=0"_s,  u"Falsch=0"_s,     u"Text1=Baum"_s,
                           u"Text2=tree"_s, u"LernModus=ja"_s, u"Fokus=Text2"_s};
        // After Löschen, Enter draws from the two rows that are left.
        QTest::newRow("Lernen nach Löschen: nächstes Paar")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Löschen"_s, u"Text2_KeyDown=13"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Falsch=0"_s, u"Text1=Hund"_s};
        // With neither a question nor learn mode, Enter does nothing: no draw and no score panel.
        QTest::newRow("ohne Frage und Tafel: nichts")
            << QStringList{u"laden=drei.txt"_s, u"Text2=house"_s, u"Text2_KeyDown=13"_s}
            << QStringList{u"Richtig=0"_s,
                           u"Falsch=0"_s,
                           u"Text1="_s,
                           u"AktuellerIndex=0"_s,
                           u"WertungsFrame.Visible=nein"_s,
                           u"Hinweise="_s};
        // After Auflösen the box is locked, and Enter does nothing.
        QTest::newRow("nach Auflösen gesperrt: nichts")
            << (abfrage + QStringList{u"Command1"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Richtig=0"_s, u"Falsch=0"_s, u"Text1=Haus"_s};
        // After Neu and Abbruch2, no question is left to score.
        QTest::newRow("nach Neu: keine Frage")
            << (abfrage +
                QStringList{u"Ja"_s, u"Neu"_s, u"Abbruch2"_s, u"Text2=x"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Falsch=0"_s, u"Hinweise="_s};
    }
    void enterImAntwortfeld() { szenario(); }

    // A pair with a side empty (from another trainer's file, or "Neues Paar" being filled)
    // is never asked, in either direction, nor shown to learn: an empty word would be a
    // question nobody can see, and an empty answer would score "Richtig".
    void halbePaareNieGefragt_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("richtung");
        QTest::addColumn<QString>("gefragt");
        // Row 1 lacks its German side and row 2 is whole.
        const QByteArray vorn = "Deutsch\r\nEnglisch\r\n\r\nhouse\r\nBaum\r\ntree\r\n";
        // Row 1 lacks its English side.
        const QByteArray hinten = "Deutsch\r\nEnglisch\r\nKatze\r\n\r\nBaum\r\ntree\r\n";
        QTest::newRow("gegebene Seite leer") << vorn << u"Option1"_s << u"Baum"_s;
        QTest::newRow("gegebene Seite leer, andere Richtung") << vorn << u"Option2"_s << u"tree"_s;
        QTest::newRow("gefragte Seite leer") << hinten << u"Option1"_s << u"Baum"_s;
    }
    void halbePaareNieGefragt()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, richtung);
        QFETCH(QString, gefragt);
        // The draws point at the half pair first, then at the whole one.
        Treiber t({0.0f, 0.9f});
        t.datei(u"halb.txt"_s, datei);
        t.schritte({u"laden=halb.txt"_s, richtung});
        // Three times, because the only whole pair may be asked again and again.
        for (int i = 0; i < 3; ++i) {
            t.schritt(u"Abfragen"_s);
            t.pruefen({u"Text1="_s + gefragt, u"AktuellerIndex=2"_s, u"Hinweise="_s});
        }
        // An empty answer is no answer, to the half pair least of all.
        t.schritte({u"Text2="_s, u"Prüfen"_s});
        t.pruefen({u"Richtig=0"_s, u"Falsch=0"_s, u"Hinweise=Bitte geben Sie eine Lösung ein!"_s});
        // One whole pair is not enough to learn.
        t.meldungen.hinweise.clear();
        t.schritt(u"Automatik"_s);
        // The refusal leaves the question on screen.
        t.pruefen({u"Hinweise=Es sind leider nicht genug oder keine Vokabeln vorhanden!"_s,
                   u"Ansicht=Frage"_s});
    }

    // With no whole pair there is nothing to ask.
    void nurHalbePaare()
    {
        Treiber t;
        // Both pairs lack a side, so there is no whole pair at all.
        t.datei(u"halb.txt"_s, "Deutsch\r\nEnglisch\r\n\r\nhouse\r\nKatze\r\n\r\n");
        t.schritte({u"laden=halb.txt"_s, u"Abfragen"_s});
        t.pruefen({u"Hinweise=Es sind leider noch keine Vokabeln vorhanden!"_s, u"Ansicht=Anfang"_s,
                   u"Text1="_s, u"WertungsFrame.Visible=nein"_s});
    }

    // What the main panel is at work on after each command, and so what Enter,
    // "Löschen" and "Auflösen" act on.
    void ansicht_data()
    {
        szenarioSpalten();
        const QStringList geladen{u"laden=drei.txt"_s};
        const QStringList frage = geladen + QStringList{u"Abfragen"_s};
        const QStringList lernen = geladen + QStringList{u"Automatik"_s};
        // Each row fixes only the view name and the mode.
        const auto zeile = [](const char *name, const QStringList &schritte, const QString &ansicht,
                              const QString &lernModus) {
            QTest::newRow(name) << schritte
                                << QStringList{u"Ansicht="_s + ansicht,
                                               u"LernModus="_s + lernModus};
        };
        zeile("Start", {}, u"Anfang"_s, u"unset"_s);
        zeile("geladen", geladen, u"Anfang"_s, u"unset"_s);
        zeile("Neu am Anfang", {u"Ja"_s, u"Neu"_s}, u"Anfang"_s, u"unset"_s);
        zeile("Eingabe", geladen + QStringList{u"Eingeben"_s}, u"Eingabe"_s, u"nein"_s);
        // A refused command leaves the start view and the mode as they were.
        zeile("Eingabe ohne Sprachen", {u"Eingeben"_s}, u"Anfang"_s, u"unset"_s);
        // Leaving entry gives an empty view, not the start view.
        zeile("Abbruch der Eingabe", geladen + QStringList{u"Eingeben"_s, u"Abbruch"_s}, u"Leer"_s,
              u"nein"_s);
        zeile("Abfrage", frage, u"Frage"_s, u"nein"_s);
        zeile("Abfrage ohne Paare", {u"Abfragen"_s}, u"Anfang"_s, u"unset"_s);
        // After a right answer the view waits between questions.
        zeile("richtige Antwort", frage + QStringList{u"Text2=house"_s, u"Prüfen"_s},
              u"ZwischenFragen"_s, u"nein"_s);
        zeile("falsche Antwort", frage + QStringList{u"Text2=x"_s, u"Prüfen"_s},
              u"FalscheAntwort"_s, u"nein"_s);
        zeile("Auflösen", frage + QStringList{u"Command1"_s}, u"Loesung"_s, u"nein"_s);
        // A direction change or opening the file panel also leaves the view between questions.
        zeile("Richtungswechsel in der Abfrage", frage + QStringList{u"Option2"_s},
              u"ZwischenFragen"_s, u"nein"_s);
        zeile("Laden in der Abfrage", frage + QStringList{u"Laden"_s}, u"ZwischenFragen"_s,
              u"nein"_s);
        // Neu with "Ja" empties the view. With "Nein" the question stays.
        zeile("Neu in der Abfrage", frage + QStringList{u"Ja"_s, u"Neu"_s}, u"Leer"_s, u"nein"_s);
        zeile("Neu, Nein", frage + QStringList{u"Nein"_s, u"Neu"_s}, u"Frage"_s, u"nein"_s);
        zeile("Lernen", lernen, u"Lernpaar"_s, u"ja"_s);
        zeile("Lernen mit einem Paar", {u"laden=eins.txt"_s, u"Automatik"_s}, u"Anfang"_s,
              u"unset"_s);
        // Deleting, saving, loading another file, Neu with OK2, and a failed load all keep learn
        // mode on, between pairs.
        zeile("Löschen", lernen + QStringList{u"Löschen"_s}, u"ZwischenLernpaaren"_s, u"ja"_s);
        zeile("Speichern beim Lernen", lernen + QStringList{u"Speichern"_s},
              u"ZwischenLernpaaren"_s, u"ja"_s);
        zeile("neu geladen beim Lernen", lernen + QStringList{u"laden=zwei.txt"_s},
              u"ZwischenLernpaaren"_s, u"ja"_s);
        zeile("Neu beim Lernen", lernen + QStringList{u"Ja"_s, u"Neu"_s, u"OK2"_s},
              u"ZwischenLernpaaren"_s, u"ja"_s);
        zeile("Ladefehler beim Lernen", lernen + QStringList{u"laden=zuviel.txt"_s},
              u"ZwischenLernpaaren"_s, u"ja"_s);
        // A pair drawn behind the open file panel still counts as the learning pair.
        zeile("Lernen hinter der Dateiauswahl", geladen + QStringList{u"Laden"_s, u"Automatik"_s},
              u"Lernpaar"_s, u"ja"_s);
        zeile("Abfrage nach Lernen", lernen + QStringList{u"Abfragen"_s}, u"Frage"_s, u"nein"_s);
        // Prüfen does nothing to the learning pair.
        zeile("Prüfen beim Lernen", lernen + QStringList{u"Text2=x"_s, u"Prüfen"_s}, u"Lernpaar"_s,
              u"ja"_s);
    }
    void ansicht() { szenario(); }

    // Where the keyboard focus goes after each command.
    // The word list's edits go into the vocabulary at once; a pair on screen that is
    // edited or deleted leaves the screen and is never scored.
    void wortliste_data()
    {
        szenarioSpalten();
        const QStringList geladen{u"laden=drei.txt"_s};
        // A cell edit goes straight into the table and marks it unsaved, with no hint.
        QTest::newRow("Zelle ändern")
            << geladen + QStringList{u"ZelleAendern=2,1,wood"_s}
            << QStringList{u"Zeile2=Baum|wood"_s, u"Ungespeichert=ja"_s, u"Hinweise="_s};
        // An empty cell is refused with the entry hint and leaves the table unmarked.
        QTest::newRow("leere Zelle abgelehnt")
            << geladen + QStringList{u"ZelleAendern=2,0,"_s}
            << QStringList{u"Zeile2=Baum|tree"_s, u"Ungespeichert=nein"_s,
                           u"Hinweise=Bitte erst beide Textfelder ausfüllen!"_s};
        // With no names set, neither an edit nor an appended pair takes effect.
        QTest::newRow("ohne Sprachnamen nichts")
            << QStringList{u"ZelleAendern=1,0,x"_s, u"PaarAnfuegen"_s}
            << QStringList{u"PaarAnzahl=0"_s, u"Ungespeichert=nein"_s};
        // One pair goes without a question, and row 2 moves up to row 1.
        QTest::newRow("ein Paar löschen fragt nicht")
            << geladen + QStringList{u"PaareEntfernen=1"_s}
            << QStringList{u"Zeile1=Baum|tree"_s, u"PaarAnzahl=2"_s, u"Anzahl= 2"_s, u"Fragen="_s,
                           u"Ungespeichert=ja"_s};
        // Several rows trigger a question that names the count, and "Nein" keeps them. The rows
        // need not be in order.
        QTest::newRow("mehrere löschen fragt, Nein")
            << geladen + QStringList{u"Nein"_s, u"PaareEntfernen=3,1"_s}
            << QStringList{u"PaarAnzahl=3"_s,
                           u"Fragen=Quelvarn | Möchten Sie die 2 ausgewählten Wortpaare "
                           u"löschen?"_s};
        QTest::newRow("mehrere löschen fragt, Ja")
            << geladen + QStringList{u"Ja"_s, u"PaareEntfernen=3,1"_s}
            << QStringList{u"PaarAnzahl=1"_s, u"Zeile1=Baum|tree"_s, u"Anzahl= 1"_s};
        // An appended row removed while still empty leaves the table as it was, so it stays saved.
        QTest::newRow("angefügt und leer wieder entfernt: unverändert")
            << geladen + QStringList{u"PaarAnfuegen"_s, u"PaareEntfernen=4"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"Ungespeichert=nein"_s};
        QTest::newRow("angefügt, gefüllt, entfernt: geändert")
            << geladen +
                   QStringList{u"PaarAnfuegen"_s, u"ZelleAendern=4,0,x"_s, u"PaareEntfernen=4"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"Ungespeichert=ja"_s};
        // An earlier change keeps the flag set even when the append is undone.
        QTest::newRow("nach einer Änderung angefügt und entfernt: weiter geändert")
            << geladen +
                   QStringList{u"ZelleAendern=1,1,home"_s, u"PaarAnfuegen"_s, u"PaareEntfernen=4"_s}
            << QStringList{u"Ungespeichert=ja"_s};
        // A row filled on one side only is a half pair.
        QTest::newRow("anfügen") << geladen +
                                        QStringList{u"PaarAnfuegen"_s, u"ZelleAendern=4,0,Katze"_s}
                                 << QStringList{u"PaarAnzahl=4"_s, u"Zeile4=Katze|"_s,
                                                u"Anzahl= 4"_s};
        // Editing the pair being asked removes the question: Enter then scores nothing and the
        // view is empty.
        QTest::newRow("gefragtes Paar geändert: keine Frage mehr")
            << geladen + QStringList{u"Abfragen"_s, u"ZelleAendern=1,1,home"_s, u"Text2=home"_s,
                                     u"Text2_KeyDown=13"_s}
            << QStringList{u"Richtig=0"_s, u"Falsch=0"_s, u"WertungsFrame.Visible=nein"_s,
                           u"Text1="_s, u"Ansicht=Leer"_s};
        QTest::newRow("anderes Paar geändert: die Frage bleibt")
            << geladen + QStringList{u"Abfragen"_s, u"ZelleAendern=2,1,wood"_s, u"Text2=house"_s,
                                     u"Text2_KeyDown=13"_s}
            << QStringList{u"Richtig=1"_s, u"Ansicht=ZwischenFragen"_s};
        // Option2 and Abfragen ask row 1, then Automatik shows row 2 (tree). Removing row 1 moves
        // Baum|tree up, and the pair on screen follows it to index 1.
        QTest::newRow("Paar davor gelöscht: die Frage bleibt dieselbe")
            << geladen +
                   QStringList{u"Option2"_s, u"Abfragen"_s, u"Automatik"_s, u"PaareEntfernen=1"_s}
            << QStringList{u"AktuellerIndex=1"_s, u"Text1=tree"_s, u"Ansicht=Lernpaar"_s,
                           u"Zeile1=Baum|tree"_s};
        // Removing the learning pair from the list ends it, so Löschen has nothing left.
        QTest::newRow("gelerntes Paar gelöscht: nichts mehr zu löschen")
            << geladen + QStringList{u"Automatik"_s, u"PaareEntfernen=1"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Text1="_s, u"Ansicht=ZwischenLernpaaren"_s};
    }
    void wortliste() { szenario(); }

    // The word list's edits of rows that are no pairs (0 holds the names, 4 is past the
    // last) are refused and change nothing: not the vocabulary, not the pair typed into
    // the input panel, not the panel. Of rows given with pairs, only the pairs go.
    void listeAusserhalbDerPaare_data()
    {
        QTest::addColumn<bool>("zelle"); // ZelleAendern, else PaareEntfernen
        QTest::addColumn<QList<int>>("zeilen");
        // Whether the call is expected to report a change.
        QTest::addColumn<bool>("ergebnis");
        // The pair count expected afterwards.
        QTest::addColumn<int>("anzahl");
        QTest::newRow("Zelle hinter der letzten Zeile") << true << QList<int>{4} << false << 3;
        QTest::newRow("Zelle in Zeile 0") << true << QList<int>{0} << false << 3;
        QTest::newRow("Zeile 0 entfernen") << false << QList<int>{0} << false << 3;
        QTest::newRow("hinter der letzten entfernen") << false << QList<int>{4} << false << 3;
        // Row 0 is skipped, and only row 2 goes.
        QTest::newRow("Zeile 0 und ein Paar entfernen") << false << QList<int>{0, 2} << true << 2;
    }
    void listeAusserhalbDerPaare()
    {
        QFETCH(bool, zelle);
        QFETCH(QList<int>, zeilen);
        QFETCH(bool, ergebnis);
        QFETCH(int, anzahl);
        Treiber t;
        // The entry panel is open with Katze typed, to show that refused edits leave it alone.
        t.schritte({u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s});
        // Calls the word-list methods directly; each returns whether it changed anything.
        QCOMPARE(zelle ? t.trainer.ZelleAendern(zeilen.first(), 0, u"x"_s)
                       : t.trainer.PaareEntfernen(zeilen),
                 ergebnis);
        // Everything else must be untouched: pairs, names, the unsaved flag, the typed word, the
        // panel, the view, and no hint or question.
        t.pruefen({u"PaarAnzahl=%1"_s.arg(anzahl), u"Zeile1=Haus|house"_s, u"Sprache1=Deutsch"_s,
                   u"Ungespeichert="_s + (ergebnis ? u"ja"_s : u"nein"_s), u"Text1=Katze"_s,
                   u"EingabeFrame.Visible=ja"_s, u"Ansicht=Eingabe"_s, u"Hinweise="_s,
                   u"Fragen="_s});
        // Row 0 still holds the first language name.
        QCOMPARE(t.trainer.Tabelle().Zelle(0, 0), u"Deutsch"_s);
        // The out-of-range position 0,4 still reads as a null string, so nothing was written
        // there.
        QCOMPARE(t.trainer.Tabelle().Zelle(0, 4), QString());
    }

    void fokus_data()
    {
        szenarioSpalten();
        const QStringList geladen{u"laden=drei.txt"_s};
        QTest::newRow("Abfrage") << (geladen + QStringList{u"Abfragen"_s})
                                 << QStringList{u"Fokus=Text2"_s};
        // An empty "Fokus" means no control was given the focus.
        QTest::newRow("Abfrage ohne Paare")
            << QStringList{u"Abfragen"_s} << QStringList{u"Fokus="_s};
        QTest::newRow("falsche Antwort")
            << (geladen + QStringList{u"Abfragen"_s, u"Text2=x"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Fokus=Text2"_s};
        QTest::newRow("Prüfen") << (geladen + QStringList{u"Abfragen"_s, u"Text2=x"_s, u"Prüfen"_s})
                                << QStringList{u"Fokus=Text2"_s};
        QTest::newRow("Prüfen ohne Antwort")
            << (geladen + QStringList{u"Abfragen"_s, u"Prüfen"_s}) << QStringList{u"Fokus=Text2"_s};
        // After Auflösen, focus goes to the Abfragen button, ready for the next question.
        QTest::newRow("Auflösen") << (geladen + QStringList{u"Abfragen"_s, u"Command1"_s})
                                  << QStringList{u"Fokus=Abfragen"_s};
        QTest::newRow("Lernen") << (geladen + QStringList{u"Automatik"_s})
                                << QStringList{u"Fokus=Text2"_s};
        QTest::newRow("Eingabe") << (geladen + QStringList{u"Eingeben"_s})
                                 << QStringList{u"Fokus=Text1"_s};
        QTest::newRow("Übernehmen")
            << (geladen + QStringList{u"Eingeben"_s, u"Text1=a"_s, u"Text2=b"_s, u"Übernehmen"_s})
            << QStringList{u"Fokus=Text1"_s};
        // Leaving entry returns focus to the Eingeben button.
        QTest::newRow("Abbruch der Eingabe") << (geladen + QStringList{u"Eingeben"_s, u"Abbruch"_s})
                                             << QStringList{u"Fokus=Eingeben"_s};
        QTest::newRow("Neu mit Ja")
            << QStringList{u"Ja"_s, u"Neu"_s} << QStringList{u"Fokus=Sprachenname1"_s};
        QTest::newRow("Neu mit Nein")
            << QStringList{u"Nein"_s, u"Neu"_s} << QStringList{u"Fokus="_s};
        // OK2 and Abbruch2 both return focus to Neu.
        QTest::newRow("OK der Sprachnamen")
            << QStringList{u"Ja"_s, u"Neu"_s, u"OK2"_s} << QStringList{u"Fokus=Neu"_s};
        QTest::newRow("Abbruch der Sprachnamen")
            << QStringList{u"Ja"_s, u"Neu"_s, u"Abbruch2"_s} << QStringList{u"Fokus=Neu"_s};
        QTest::newRow("Laden") << QStringList{u"Laden"_s} << QStringList{u"Fokus=File1"_s};
        QTest::newRow("Speichern") << QStringList{u"Speichern"_s} << QStringList{u"Fokus=Name1"_s};
        // Abruch returns focus to the button that opened the panel.
        QTest::newRow("Abbruch nach Laden")
            << QStringList{u"Laden"_s, u"Abruch"_s} << QStringList{u"Fokus=Laden"_s};
        QTest::newRow("Abbruch nach Speichern")
            << QStringList{u"Speichern"_s, u"Abruch"_s} << QStringList{u"Fokus=Speichern"_s};
        QTest::newRow("geladen") << geladen << QStringList{u"Fokus=Laden"_s};
        // A failed load returns focus to Laden as well.
        QTest::newRow("Ladefehler")
            << QStringList{u"laden=zuviel.txt"_s} << QStringList{u"Fokus=Laden"_s};
        // A double click in save mode loads the file, and focus goes back to Speichern.
        QTest::newRow("Doppelklick beim Speichern lädt")
            << QStringList{u"Speichern"_s, u"File1=drei.txt"_s, u"File1_DblClick"_s}
            << QStringList{u"Fokus=Speichern"_s, u"PaarAnzahl=3"_s};
        // Saving by Enter in the name box leaves the panel open and sets no focus.
        QTest::newRow("Speichern lässt das Feld offen")
            << QStringList{u"Speichern"_s, u"Name1=neu.txt"_s, u"Name1_KeyPress=13"_s}
            << QStringList{u"Fokus="_s, u"LadeFrame.Visible=ja"_s};
    }
    void fokus() { szenario(); }

    // What a screen reader is told after a command; the answer only after "Auflösen".
    void ansage_data()
    {
        szenarioSpalten();
        const QStringList abfrage{u"laden=drei.txt"_s, u"Abfragen"_s}; // asks Haus/house
        // Asking announces the given word.
        QTest::newRow("Abfrage") << abfrage << QStringList{u"Ansage=Gegeben: Haus"_s};
        // Scoring announces the verdict with both running totals.
        QTest::newRow("richtig") << (abfrage + QStringList{u"Text2=house"_s, u"Text2_KeyDown=13"_s})
                                 << QStringList{u"Ansage=Richtig! 1 richtig, 0 falsch."_s};
        QTest::newRow("falsch") << (abfrage + QStringList{u"Text2=hous"_s, u"Prüfen"_s})
                                << QStringList{u"Ansage=Falsch! 0 richtig, 1 falsch."_s};
        QTest::newRow("zweimal falsch")
            << (abfrage +
                QStringList{u"Text2=hous"_s, u"Text2_KeyDown=13"_s, u"Text2_KeyDown=13"_s})
            << QStringList{u"Ansage=Falsch! 0 richtig, 2 falsch."_s};
        QTest::newRow("Auflösen") << (abfrage + QStringList{u"Command1"_s})
                                  << QStringList{u"Ansage=Lösung: house"_s};
        // Once the question is answered there is no solution to announce.
        QTest::newRow("Auflösen nach richtiger Antwort")
            << (abfrage + QStringList{u"Text2=house"_s, u"Text2_KeyDown=13"_s, u"Command1"_s})
            << QStringList{u"Ansage="_s};
        // With the given word changed there is no question, so nothing is said and the typed
        // answer stays.
        QTest::newRow("Auflösen, Gegeben geändert")
            << (abfrage + QStringList{u"Text1=Hau"_s, u"Text2=hause"_s, u"Command1"_s})
            << QStringList{u"Ansage="_s, u"Text2=hause"_s};
        // Learning announces only the given side, here from column 1 under Option2.
        QTest::newRow("Lernen") << QStringList{u"laden=drei.txt"_s, u"Option2"_s, u"Automatik"_s}
                                << QStringList{u"Ansage=Gegeben: house"_s};
        QTest::newRow("Eingabe sagt nichts")
            << QStringList{u"laden=drei.txt"_s, u"Eingeben"_s} << QStringList{u"Ansage="_s};
    }
    void ansage() { szenario(); }

    void prozent_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("richtig");
        QTest::addColumn<int>("falsch");
        QTest::addColumn<QString>("prozent");
        // 2 of 3 is 66.666…, cut (not rounded) to two places and written with the locale's comma.
        QTest::newRow("2 von 3") << u"de_DE"_s << 2 << 1 << u"66,66"_s;
        QTest::newRow("1 von 3") << u"de_DE"_s << 1 << 2 << u"33,33"_s;
        // A whole value shows no decimals.
        QTest::newRow("57 von 100") << u"de_DE"_s << 57 << 43 << u"57"_s;
        QTest::newRow("29 von 100") << u"de_DE"_s << 29 << 71 << u"29"_s;
        // 1 of 7 is 14.2857…, cut to 14,28.
        QTest::newRow("1 von 7") << u"de_DE"_s << 1 << 6 << u"14,28"_s;
        // The C locale writes a point.
        QTest::newRow("2 von 3, C") << u"C"_s << 2 << 1 << u"66.66"_s;
    }
    void prozent()
    {
        QFETCH(QString, locale);
        QFETCH(int, richtig);
        QFETCH(int, falsch);
        QFETCH(QString, prozent);
        // The locale sets the decimal separator, and the alternating draws keep consecutive
        // questions on different rows.
        Treiber t({0.0f, 0.5f}, QLocale(locale)); // rows 1 and 2 in turn
        t.schritte({u"laden=drei.txt"_s, u"Abfragen"_s});
        // Every wrong answer to the same question counts once.
        for (int i = 0; i < falsch; ++i)
            t.schritte({u"Text2=falsch"_s, u"Text2_KeyDown=13"_s});
        // After a right answer, Enter in the empty box asks the next question.
        for (int i = 0; i < richtig; ++i) {
            // Reads the row on screen as "given|answer" and types its second part, the answer
            // under Option1.
            t.schritte({u"Text2="_s +
                            t.lesen(u"Zeile%1"_s.arg(t.trainer.AktuellerIndex())).section(u'|', 1),
                        u"Text2_KeyDown=13"_s});
            // Enter in the empty box moves on to the next question. It is skipped after the last
            // right answer.
            if (i + 1 < richtig)
                t.schritt(u"Text2_KeyDown=13"_s);
        }
        t.pruefen({u"Richtig="_s + QString::number(richtig), u"Falsch="_s + QString::number(falsch),
                   u"Prozent="_s + prozent});
    }

    void aufloesen_data()
    {
        szenarioSpalten();
        // Auflösen shows the answer, locks Text2, hides Prüfen and scores nothing.
        QTest::newRow("Option1") << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Command1"_s}
                                 << QStringList{u"Text1=Haus"_s,         u"Text2=house"_s,
                                                u"Text2.Enabled=nein"_s, u"Prüfen.Visible=nein"_s,
                                                u"Richtig=0"_s,          u"Falsch=0"_s};
        QTest::newRow("Option2") << QStringList{u"laden=drei.txt"_s, u"Option2"_s, u"Abfragen"_s,
                                                u"Command1"_s}
                                 << QStringList{u"Text1=house"_s, u"Text2=Haus"_s};
        // After a right answer the cleared boxes stay empty, and only the lock applies.
        QTest::newRow("nach richtiger Antwort")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=house"_s,
                           u"Text2_KeyDown=13"_s, u"Command1"_s}
            << QStringList{u"Text1="_s, u"Text2="_s, u"Text2.Enabled=nein"_s, u"Richtig=1"_s};
        // After a wrong answer the solution replaces the typed text, and the miss stays counted.
        QTest::newRow("nach falscher Antwort")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=home"_s,
                           u"Text2_KeyDown=13"_s, u"Command1"_s}
            << QStringList{u"Text2=house"_s, u"Falsch=1"_s};
    }
    void aufloesen() { szenario(); }

    void richtungWechseln_data()
    {
        szenarioSpalten();
        // The direction change drops the question and the typed text, scores nothing and keeps the
        // pairs.
        QTest::newRow("Option2 während einer Frage")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=hou"_s, u"Option2"_s}
            << QStringList{u"Text1="_s,      u"Text2="_s,   u"Option1=nein"_s,
                           u"Richtig=0"_s,   u"Falsch=0"_s, u"Prüfen.Visible=ja"_s,
                           u"PaarAnzahl=3"_s};
        // Switching back keeps the score earned before.
        QTest::newRow("zurück zu Option1 lässt die Punkte")
            << QStringList{u"laden=drei.txt"_s,   u"Abfragen"_s, u"Text2=house"_s,
                           u"Text2_KeyDown=13"_s, u"Option2"_s,  u"Abfragen"_s,
                           u"Option1"_s}
            << QStringList{u"Text1="_s, u"Option1=ja"_s, u"Richtig=1"_s, u"Prozent=100"_s};
    }
    void richtungWechseln() { szenario(); }
};

QTEST_GUILESS_MAIN(TestTrainer)
#include "tst_trainer.moc"
