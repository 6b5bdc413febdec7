/*
 * Qt Test cases for how the vocabulary trainer loads, saves and lists its files, and when it asks
 * before losing unsaved work. Each case drives the trainer through a Treiber: steps are command
 * names or "control=value" strings, and checks are "key=expected" strings. Most data functions
 * fill rows of two string lists, the steps and then the expected values, and their test slot hands
 * them to szenario(). The other cases call trainer methods directly, such as DateiOeffnen,
 * SpeichernUnter_Click and Form_QueryUnload, and read the written bytes back. Questions surface
 * under "Fragen" and hints under "Hinweise", and a "Ja" or "Nein" step always comes before the
 * command whose question it answers.
 */
#include "treiber.h"

using namespace Qt::StringLiterals;

namespace {

// Expected bytes of a save made from drei.txt: the two language names, then three word/translation
// lines, each line ended by CR LF. gespeicherteDateien and versteckteDateien compare written files
// against it byte for byte.
const QByteArray Drei = "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n";

// Expected "Fragen" check for quitting with unsaved changes: the title and the message, joined by
// " | ". Cases that need only the question text use BeendenFrage.mid(7), which drops the
// 7-character "Fragen=" prefix.
const QString BeendenFrage =
    u"Fragen=Quelvarn | Die Änderungen an den Vokabeln sind noch nicht gespeichert. Möchten Sie "
    u"Quelvarn trotzdem beenden?"_s;
// Same shape as BeendenFrage, but for loading another file over unsaved changes.
const QString LadenFrage =
    u"Fragen=Quelvarn | Die Änderungen an den Vokabeln sind noch nicht gespeichert. Möchten Sie "
    u"trotzdem eine andere Datei laden?"_s;

// Builds the replace question for a file name, for example "x.txt" gives the message naming
// „x.txt“. Callers pass the bare name, because the question never shows a folder (see "die Frage
// nennt die Datei ohne Ordner").
QString ersetzenFrage(const QString &name)
{
    return u"Fragen=Quelvarn | Die Datei „%1“ ist schon vorhanden. Möchten Sie sie ersetzen?"_s.arg(
        name);
}

} // namespace

class TestDateibefehle : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a step list with the checks that must hold after all of its steps. Rows start
    // from a fresh Treiber, so a row that needs vocabulary in hand loads drei.txt first.
    void laden_data()
    {
        szenarioSpalten();
        // A plain load replaces the panels with the main view and leaves save mode. "Anzahl" is
        // shown with a leading blank, so " 3" is expected and not "3".
        QTest::newRow("drei Paare") << QStringList{u"laden=drei.txt"_s}
                                    << QStringList{u"PaarAnzahl=3"_s,
                                                   u"Anzahl= 3"_s,
                                                   u"Sprache1=Deutsch"_s,
                                                   u"Sprache2=Englisch"_s,
                                                   u"LadeFrame.Visible=nein"_s,
                                                   u"HauptFrame.Visible=ja"_s,
                                                   u"Hinweise="_s,
                                                   u"Dateiname=drei.txt"_s,
                                                   u"Name1=drei.txt"_s,
                                                   u"SpeicherModus=0"_s,
                                                   u"Ansage=3 Wortpaare geladen: Deutsch – "
                                                   u"Englisch."_s};
        // A missing final line break must not drop or half-count the last pair: the third pair
        // still reads Hund|dog.
        QTest::newRow("ohne letztes Zeilenende zeigt die wahre Anzahl")
            << QStringList{u"laden=ohne_ende.txt"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"Anzahl= 3"_s, u"Zeile3=Hund|dog"_s};
        // zwei.txt is read as Windows-1252, so the language names must come through with their
        // umlaut intact.
        QTest::newRow("Windows-1252")
            << QStringList{u"laden=zwei.txt"_s}
            << QStringList{u"Sprache1=Französisch"_s, u"Sprache2=Latein"_s, u"Anzahl= 2"_s};
        // The names panel that "Neu" opened stays open over a loaded file; its "OK" or
        // "Abbruch" decides.
        QTest::newRow("Laden bei offenen Sprachnamen")
            << QStringList{u"Ja"_s, u"Neu"_s, u"laden=drei.txt"_s}
            << QStringList{u"Sprachenframe.Visible=ja"_s, u"HauptFrame.Visible=ja"_s,
                           u"PaarAnzahl=3"_s, u"Sprache1=Deutsch"_s, u"Hinweise="_s};
        // The file is selected in the list and then deleted from the folder before "Datei" (OK)
        // tries to load it. The names panel must survive the error, and nothing is loaded.
        QTest::newRow("misslungenes Laden lässt die Sprachnamen offen")
            << QStringList{u"Ja"_s,
                           u"Neu"_s,
                           u"Laden"_s,
                           u"File1=eins.txt"_s,
                           u"entfernen=eins.txt"_s,
                           u"Datei"_s}
            << QStringList{
                   u"Hinweise=Dateifehler!\nDie Datei „eins.txt“ ist im Ordner „ORDNER“ nicht vorhanden."_s,
                   u"Sprachenframe.Visible=ja"_s, u"PaarAnzahl=0"_s};
        // Loading drei.txt first shows that an empty file clears everything: no pairs, no language
        // names, and an empty first row ("|").
        QTest::newRow("leere Datei") << QStringList{u"laden=drei.txt"_s, u"laden=leer.txt"_s}
                                     << QStringList{u"PaarAnzahl=0"_s, u"Anzahl= 0"_s,
                                                    u"Sprache1="_s, u"Zeile1=|"_s, u"Hinweise="_s};
        // A failed load keeps the old three pairs and closes the panel. It also rereads the
        // folder, so the deleted eins.txt no longer appears in the list.
        QTest::newRow("fehlende Datei behält die Vokabeln")
            << QStringList{u"laden=drei.txt"_s, u"Laden"_s, u"File1=eins.txt"_s,
                           u"entfernen=eins.txt"_s, u"Datei"_s}
            << QStringList{
                   u"Hinweise=Dateifehler!\nDie Datei „eins.txt“ ist im Ordner „ORDNER“ nicht vorhanden."_s,
                   u"PaarAnzahl=3"_s,
                   u"Anzahl= 3"_s,
                   u"Zeile1=Haus|house"_s,
                   u"Sprache1=Deutsch"_s,
                   u"LadeFrame.Visible=nein"_s,
                   u"HauptFrame.Visible=ja"_s,
                   u"Dateien=drei.txt,leer.txt,ohne_ende.txt,utf8.txt,zuviel.txt,"
                   u"zwei.txt"_s};
        // zuviel.txt holds more than 10000 pairs and is refused as a whole. The two pairs from
        // zwei.txt stay, and row 3 remains empty.
        QTest::newRow("zu viele Paare behält die Vokabeln")
            << QStringList{u"laden=zwei.txt"_s, u"laden=zuviel.txt"_s}
            << QStringList{u"Hinweise=Dateifehler!\nDie Datei „zuviel.txt“ enthält mehr als 10000 "
                           u"Wortpaare."_s,
                           u"PaarAnzahl=2"_s,
                           u"Anzahl= 2"_s,
                           u"Zeile1=Katze|feles"_s,
                           u"Zeile3=|"_s,
                           u"Sprache1=Französisch"_s};
        // A double click on a list entry loads it directly, without the OK button.
        QTest::newRow("Doppelklick lädt")
            << QStringList{u"Laden"_s, u"File1=drei.txt"_s, u"File1_DblClick"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"LadeFrame.Visible=nein"_s};
        // In save mode a double click loads as well. SpeicherModus stays 1, since only the panel
        // closes.
        QTest::newRow("Doppelklick im Speichermodus lädt")
            << QStringList{u"Speichern"_s, u"File1=drei.txt"_s, u"File1_DblClick"_s}
            << QStringList{u"PaarAnzahl=3"_s, u"SpeicherModus=1"_s, u"LadeFrame.Visible=nein"_s,
                           u"HauptFrame.Visible=ja"_s};
        // After one answer typed as "house" and one as "x", merely opening the load panel resets
        // the score and clears both text fields.
        QTest::newRow("Laden setzt die Punkte zurück")
            << QStringList{u"laden=drei.txt"_s,   u"Abfragen"_s, u"Text2=house"_s,
                           u"Text2_KeyDown=13"_s, u"Abfragen"_s, u"Text2=x"_s,
                           u"Text2_KeyDown=13"_s, u"Laden"_s}
            << QStringList{u"Richtig=0"_s,
                           u"Falsch=0"_s,
                           u"Prozent=0"_s,
                           u"Text1="_s,
                           u"Text2="_s,
                           u"LadeFrame.Visible=ja"_s,
                           u"HauptFrame.Visible=nein"_s,
                           u"NamenFrame.Visible=nein"_s};
        // Opening the save panel and pressing OK on another file must leave learn mode and the
        // current index as "Automatik" set them.
        QTest::newRow("Laden behält Text, Lernen und Ziehung")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Speichern"_s, u"File1=zwei.txt"_s,
                           u"Datei"_s}
            << QStringList{u"LernModus=ja"_s, u"AktuellerIndex=1"_s, u"Zeile1=Haus|house"_s,
                           u"Hinweise="_s};
        // "Laden" switches an open save panel to load mode. OK then reads eins.txt (1 pair) and
        // writes nothing, so no question is asked and nothing counts as changed.
        QTest::newRow("nach Speichern lädt OK und schreibt nichts")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Laden"_s, u"File1=eins.txt"_s,
                           u"Datei"_s}
            << QStringList{u"PaarAnzahl=1"_s, u"SpeicherModus=0"_s, u"Zeile1=Haus|house"_s,
                           u"Hinweise="_s,    u"Fragen="_s,         u"Geändert="_s};
        // "Abruch" is the panel's cancel step. It brings back the main view without loading.
        QTest::newRow("Abbruch") << QStringList{u"Laden"_s, u"Abruch"_s}
                                 << QStringList{u"LadeFrame.Visible=nein"_s,
                                                u"HauptFrame.Visible=ja"_s};
    }
    // Runs one row of laden_data through the shared scenario runner.
    void laden() { szenario(); }

    // Saving back into the file just loaded asks only when that keeps every word of it.
    void zurueckInDieGeladeneDatei_data()
    {
        // Raw file bytes written as x.txt before the load.
        QTest::addColumn<QByteArray>("inhalt");
        // Whether saving back into x.txt must ask before replacing it.
        QTest::addColumn<bool>("fragt");
        QTest::newRow("CR LF") << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n") << false;
        QTest::newRow("ohne letztes Zeilenende")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse") << false;
        // The length 30 has to be given because the literal contains zero bytes and would
        // otherwise end at the first one. It is 2 bytes of byte-order mark plus 8 + 8 + 6 + 6
        // bytes for the four UTF-16 lines.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                              "D\0e\0\r\0\n\0E\0n\0\r\0\n\0H\0\r\0\n\0h\0\r\0\n\0",
                                              30)
                                << false;
        // From here on, a save cannot reproduce the file's text as it was: a different line end,
        // an odd line count, an empty translation, or no pairs at all.
        QTest::newRow("nur LF") << QByteArray("Deutsch\nEnglisch\nHaus\nhouse\n") << true;
        QTest::newRow("ungerade Zeilenzahl")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\n") << true;
        QTest::newRow("letztes Paar halb leer")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\n\r\n") << true;
        // Saving back would add a line for the missing name, or both.
        QTest::newRow("ein Wort ohne Zeilenende") << QByteArray("Haus") << true;
        // An empty file also asks, so an empty vocabulary never silently overwrites it.
        QTest::newRow("nichts") << QByteArray() << true;
    }
    // No "Ja" appears among the steps, so when the question comes the file stays unwritten and
    // "Geändert" stays empty. When no question comes, "Fragen" must be empty.
    void zurueckInDieGeladeneDatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, fragt);
        Treiber t;
        t.datei(u"x.txt"_s, inhalt);
        t.schritte({u"laden=x.txt"_s, u"Speichern"_s, u"File1=x.txt"_s, u"Datei"_s});
        t.pruefen({u"Hinweise="_s});
        if (fragt)
            t.pruefen({ersetzenFrage(u"x.txt"_s), u"Geändert="_s});
        else
            t.pruefen({u"Fragen="_s});
    }

    // Same row shape as laden_data, for the save panel and its name field.
    void speichern_data()
    {
        szenarioSpalten();
        // Unlike "Laden", opening the save panel keeps the score ("Falsch=1") while it clears both
        // text fields and hides the main view.
        QTest::newRow("Speichern zeigt das Namensfeld")
            << QStringList{u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=x"_s, u"Text2_KeyDown=13"_s,
                           u"Speichern"_s}
            << QStringList{u"SpeicherModus=1"_s,
                           u"LadeFrame.Visible=ja"_s,
                           u"NamenFrame.Visible=ja"_s,
                           u"HauptFrame.Visible=nein"_s,
                           u"Text1="_s,
                           u"Text2="_s,
                           u"Falsch=1"_s};
        // A key code other than 13 only edits the name field. The name is taken, but no file is
        // written and the list stays as it was.
        QTest::newRow("Tippen ohne Enter speichert nicht")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=neu.tx"_s,
                           u"Name1_KeyPress=116"_s}
            << QStringList{u"Dateiname=neu.tx"_s, u"Hinweise="_s,
                           u"Dateien=drei.txt,eins.txt,leer.txt,ohne_ende.txt,utf8.txt,"
                           u"zuviel.txt,zwei.txt"_s};
        // Key 13 (Enter) writes neu.txt. The panel stays open and its list is refreshed to include
        // the new file.
        QTest::newRow("Enter im Namensfeld")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=neu.txt"_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{u"Dateiname=neu.txt"_s, u"Hinweise="_s, u"LadeFrame.Visible=ja"_s,
                           u"Dateien=drei.txt,eins.txt,leer.txt,neu.txt,ohne_ende.txt,"
                           u"utf8.txt,zuviel.txt,zwei.txt"_s};
        // A name without an extension gets ".txt", and the name field shows the completed name
        // too.
        QTest::newRow("OK ohne Endung")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=abc"_s, u"Datei"_s}
            << QStringList{u"Dateiname=abc.txt"_s, u"Name1=abc.txt"_s, u"Hinweise="_s,
                           u"Dateien=abc.txt,drei.txt,eins.txt,leer.txt,ohne_ende.txt,utf8.txt,"
                           u"zuviel.txt,zwei.txt"_s};
        // An extension in capitals counts as ".txt", so no second ".txt" is appended.
        QTest::newRow("Endung in Großbuchstaben bleibt")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=Vokabeln.TXT"_s, u"Datei"_s}
            << QStringList{u"Dateiname=Vokabeln.TXT"_s, u"Name1=Vokabeln.TXT"_s, u"Hinweise="_s,
                           u"Geändert=Vokabeln.TXT"_s};
        // Blanks and dots typed after the name go before the extension rule.
        QTest::newRow("OK mit Blank nach der Endung")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=k.csv "_s, u"Datei"_s}
            << QStringList{u"Dateiname=k.csv"_s, u"Name1=k.csv"_s, u"Hinweise="_s,
                           u"Geändert=k.csv"_s};
        // "h.txt. ." loses its trailing dots and blanks before the extension check, so it is saved
        // as h.txt and not as "h.txt. ..txt".
        QTest::newRow("Enter mit Punkten und Blanks nach der Endung")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=h.txt. ."_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{u"Dateiname=h.txt"_s, u"Name1=h.txt"_s, u"Hinweise="_s,
                           u"Geändert=h.txt"_s};
        // A wildcard name is refused with a file error. The panel stays open and the three pairs
        // stay in hand.
        QTest::newRow("Platzhalter im Namen")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=*.txt"_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{u"Hinweise=Dateifehler!\n„*.txt“ ist kein Dateiname."_s,
                           u"LadeFrame.Visible=ja"_s, u"PaarAnzahl=3"_s};
        // With no name, the hint asks for a file first and nothing is written.
        QTest::newRow("leerer Name mit Enter")
            << QStringList{u"Speichern"_s, u"Name1="_s, u"Name1_KeyPress=13"_s}
            << QStringList{u"Hinweise=Bitte erst Datei auswählen!"_s, u"Geändert="_s};
        // A name made only of blanks is treated like an empty one.
        QTest::newRow("Name nur aus Blanks")
            << QStringList{u"Speichern"_s, u"Name1=   "_s, u"Name1_KeyPress=13"_s}
            << QStringList{u"Hinweise=Bitte erst Datei auswählen!"_s, u"Geändert="_s};
        // The replace question comes, "Nein" refuses it, and the save panel stays open for another
        // name.
        QTest::newRow("über eine andere Datei: Nein schreibt nichts")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"File1=eins.txt"_s, u"Nein"_s,
                           u"Datei"_s}
            << QStringList{ersetzenFrage(u"eins.txt"_s),
                           u"Geändert="_s,
                           u"Hinweise="_s,
                           u"LadeFrame.Visible=ja"_s,
                           u"NamenFrame.Visible=ja"_s,
                           u"HauptFrame.Visible=nein"_s};
        // Reloading eins.txt after "Ja" shows the three pairs from drei.txt, which proves that the
        // file was really replaced.
        QTest::newRow("über eine andere Datei: Ja ersetzt sie")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s,     u"File1=eins.txt"_s, u"Ja"_s,
                           u"Datei"_s,          u"laden=eins.txt"_s}
            << QStringList{ersetzenFrage(u"eins.txt"_s), u"Geändert=eins.txt"_s, u"Hinweise="_s,
                           u"PaarAnzahl=3"_s};
        // Enter in the name field takes the same replace question as OK does.
        QTest::newRow("Enter über eine andere Datei fragt")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=zwei.txt"_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{ersetzenFrage(u"zwei.txt"_s), u"Geändert="_s};
        // The name is typed with "./", yet the question names only eins.txt.
        QTest::newRow("die Frage nennt die Datei ohne Ordner")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=./eins.txt"_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{ersetzenFrage(u"eins.txt"_s), u"Geändert="_s};
        // On a fresh start the empty vocabulary would overwrite the sample file, so the question
        // is asked even though no file has been loaded yet.
        QTest::newRow("neu gestartet: die Beispieldatei wird nicht leer überschrieben")
            << QStringList{u"Speichern"_s, u"File1=drei.txt"_s, u"Datei"_s}
            << QStringList{ersetzenFrage(u"drei.txt"_s), u"Geändert="_s};
        // The file in hand is written back without a question, and "Geändert" stays empty.
        QTest::newRow("zurück in die geladene Datei fragt nicht")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"File1=drei.txt"_s, u"Datei"_s}
            << QStringList{u"Fragen="_s, u"Hinweise="_s, u"Geändert="_s};
        // "./drei.txt" resolves to the loaded file, so it counts as the same target and no
        // question is asked.
        QTest::newRow("anders geschrieben ist es dieselbe Datei")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=./drei.txt"_s,
                           u"Name1_KeyPress=13"_s}
            << QStringList{u"Fragen="_s, u"Hinweise="_s, u"Geändert="_s};
        // A second save into the file written by the first save asks nothing. Reloading it shows 4
        // pairs: the three loaded ones and Katze/cat.
        QTest::newRow("in die zuletzt gespeicherte Datei fragt nicht")
            << QStringList{u"laden=drei.txt"_s,    u"Speichern"_s,         u"Name1=neu.txt"_s,
                           u"Name1_KeyPress=13"_s, u"Eingeben"_s,          u"Text1=Katze"_s,
                           u"Text2=cat"_s,         u"Übernehmen"_s,        u"Speichern"_s,
                           u"Name1=neu.txt"_s,     u"Name1_KeyPress=13"_s, u"laden=neu.txt"_s}
            << QStringList{u"Fragen="_s, u"Geändert=neu.txt"_s, u"PaarAnzahl=4"_s};
        // After "Neu" and "OK2" the vocabulary is empty, so the file loaded earlier no longer
        // counts as the one in hand. With no answer queued, nothing is written.
        QTest::newRow("nach Neu fragt auch die zuletzt geladene Datei")
            << QStringList{u"laden=drei.txt"_s, u"Ja"_s,   u"Neu"_s, u"OK2"_s, u"Speichern"_s,
                           u"File1=drei.txt"_s, u"Datei"_s}
            << QStringList{u"Geändert="_s, u"PaarAnzahl=0"_s};
        // "Abbruch" closes the names panel, yet "Neu" has emptied the vocabulary all the
        // same: the loaded file no longer holds what is in hand.
        const QString fragenNachNeu = u"Fragen=ACHTUNG: Alle Daten gehen hierbei verloren, wenn "
                                      u"Sie nicht vorher gespeichert haben! | Möchten Sie "
                                      u"fortfahren ? / "_s +
                                      ersetzenFrage(u"drei.txt"_s).mid(7);
        // Two rows, one per answer to the replace question. Only "Ja" writes drei.txt. The first
        // "Ja" in the steps answers the question "Neu" asks.
        for (const bool ja : {false, true})
            QTest::addRow("nach Neu und Abbruch fragt die geladene Datei: %s",
                          ja ? "Ja ersetzt sie" : "Nein lässt sie")
                << QStringList{u"laden=drei.txt"_s,
                               u"Ja"_s,
                               u"Neu"_s,
                               u"Abbruch2"_s,
                               u"Speichern"_s,
                               u"File1=drei.txt"_s,
                               ja ? u"Ja"_s : u"Nein"_s,
                               u"Datei"_s}
                << QStringList{ja ? u"Geändert=drei.txt"_s : u"Geändert="_s, fragenNachNeu,
                               u"PaarAnzahl=0"_s, u"Hinweise="_s};
        // "OK" of the names panel starts a new vocabulary over a file loaded while it was
        // open: that file no longer holds what is in hand.
        QTest::newRow("Sprachnamen nach Laden: die geladene Datei wird nicht leer überschrieben")
            << QStringList{u"Ja"_s,   u"Neu"_s,       u"laden=drei.txt"_s,
                           u"OK2"_s,  u"Speichern"_s, u"File1=drei.txt"_s,
                           u"Datei"_s}
            << QStringList{u"PaarAnzahl=0"_s,
                           u"Fragen=ACHTUNG: Alle Daten gehen hierbei verloren, wenn Sie nicht "
                           u"vorher gespeichert haben! | Möchten Sie fortfahren ? / "_s +
                               ersetzenFrage(u"drei.txt"_s).mid(7),
                           u"Geändert="_s};
        // The refused zuviel.txt never became the file in hand, so saving into it asks like saving
        // into any other existing file.
        QTest::newRow("fehlgeschlagenes Laden macht keine Datei zur eigenen")
            << QStringList{u"laden=drei.txt"_s, u"laden=zuviel.txt"_s, u"Speichern"_s,
                           u"File1=zuviel.txt"_s, u"Datei"_s}
            << QStringList{ersetzenFrage(u"zuviel.txt"_s), u"Geändert="_s};
        // OK with an empty field shows the hint and also clears "Dateiname".
        QTest::newRow("OK mit leerem Namensfeld")
            << QStringList{u"laden=drei.txt"_s, u"Speichern"_s, u"Name1="_s, u"Datei"_s}
            << QStringList{u"Hinweise=Bitte erst Datei auswählen!"_s, u"Dateiname="_s};
    }
    // Runs one row of speichern_data through the shared scenario runner.
    void speichern() { szenario(); }

    // The file dialog's name follows the same rule: blanks and dots after it go first.
    void speichernUnterOhneBlankUndPunkt_data()
    {
        // Name the file dialog returns, without a folder.
        QTest::addColumn<QString>("name");
        // Name of the file that must be written.
        QTest::addColumn<QString>("datei");
        QTest::newRow("Blank nach .csv") << u"k.csv "_s << u"k.csv"_s;
        QTest::newRow("Punkt nach .txt") << u"h.txt."_s << u"h.txt"_s;
        QTest::newRow("Punkt nach .kvtml, Blanks") << u"v.kvtml. "_s << u"v.kvtml"_s;
        QTest::newRow("ohne Endung, Blank") << u"neu "_s << u"neu.txt"_s;
        // Only dots and blanks at the end are stripped. "Lektion 3.1" has no known extension, so
        // it becomes "Lektion 3.1.txt".
        QTest::newRow("Punkt in der Mitte bleibt") << u"Lektion 3.1"_s << u"Lektion 3.1.txt"_s;
    }
    // The path is queued in fenster.dateien as the dialog's answer before SpeichernUnter_Click
    // runs. The file is then read back with DateiLesen and must equal the table in hand.
    void speichernUnterOhneBlankUndPunkt()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        Treiber t;
        t.laden(u"drei.txt"_s);
        t.fenster.dateien << t.ordner.filePath(name);
        t.trainer.SpeichernUnter_Click();
        t.pruefen({u"Hinweise="_s, u"Fragen="_s, u"Geändert="_s + datei});
        VokabelTabelle zurueck;
        QVERIFY(DateiLesen(t.ordner.filePath(datei), zurueck));
        QCOMPARE(zurueck, t.trainer.Tabelle());
    }

    // Entered, deleted or named pairs that are not saved are asked for before "Beenden"
    // or a load would lose them; nothing is asked when nothing would be lost.
    void ungespeicherteAenderungen_data()
    {
        // Same row shape. eingegeben adds Katze/cat to the three loaded pairs, which is why the
        // expectations count 4 pairs.
        szenarioSpalten();
        const QStringList eingegeben{u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s,
                                     u"Text2=cat"_s, u"Übernehmen"_s};
        // Checks for a program that has quit: the window is hidden and the quit request went to
        // the service.
        const QStringList beendet{u"Form1.Visible=nein"_s, u"Dienst=Beenden"_s};
        // Checks for a program still running with its 4 pairs.
        const QStringList laeuft{u"Form1.Visible=ja"_s, u"Dienst="_s, u"PaarAnzahl=4"_s};
        QTest::newRow("geladen: Beenden fragt nicht")
            << QStringList{u"laden=drei.txt"_s, u"Beenden"_s}
            << beendet + QStringList{u"Fragen="_s, u"Ungespeichert=nein"_s};
        QTest::newRow("eingegeben: Beenden fragt, Nein bleibt")
            << eingegeben + QStringList{u"Nein"_s, u"Beenden"_s}
            << laeuft + QStringList{BeendenFrage, u"Ungespeichert=ja"_s};
        QTest::newRow("eingegeben: Beenden fragt, Ja beendet")
            << eingegeben + QStringList{u"Ja"_s, u"Beenden"_s}
            << beendet + QStringList{BeendenFrage};
        // "Automatik" shows a pair and "Löschen" removes it (3 becomes 2), which counts as an
        // unsaved change.
        QTest::newRow("gelöscht: Beenden fragt")
            << QStringList{u"laden=drei.txt"_s, u"Automatik"_s, u"Löschen"_s, u"Beenden"_s}
            << QStringList{BeendenFrage, u"Form1.Visible=ja"_s, u"PaarAnzahl=2"_s};
        // "Ja" is used up by the question from "Neu". The quit question then has no answer, so the
        // window stays. The expected "Fragen" joins both questions with " / ".
        QTest::newRow("benannt: Beenden fragt")
            << QStringList{u"Ja"_s, u"Neu"_s, u"OK2"_s, u"Beenden"_s}
            << QStringList{u"Ungespeichert=ja"_s, u"Form1.Visible=ja"_s,
                           u"Fragen=ACHTUNG: Alle Daten gehen hierbei verloren, wenn Sie nicht "
                           u"vorher gespeichert haben! | Möchten Sie fortfahren ? / "_s +
                               BeendenFrage.mid(7)};
        // A successful save clears the unsaved state, so quitting asks nothing.
        QTest::newRow("gespeichert: Beenden fragt nicht")
            << eingegeben +
                   QStringList{u"Speichern"_s, u"Name1=neu.txt"_s, u"Datei"_s, u"Beenden"_s}
            << beendet + QStringList{u"Fragen="_s};
        // Saving into a missing folder fails, so the change stays unsaved and quitting still asks.
        QTest::newRow("Speichern misslungen: Beenden fragt")
            << eingegeben +
                   QStringList{u"Speichern"_s, u"Name1=fehlt/neu.txt"_s, u"Datei"_s, u"Beenden"_s}
            << QStringList{BeendenFrage, u"Ungespeichert=ja"_s};
        // "Ja" to "Neu" discards the change, so nothing is left to ask about on quit.
        QTest::newRow("Neu mit Ja: Beenden fragt nicht")
            << eingegeben + QStringList{u"Ja"_s, u"Neu"_s, u"Beenden"_s}
            << beendet + QStringList{u"Ungespeichert=nein"_s};
        QTest::newRow("Neu mit Nein: Beenden fragt")
            << eingegeben + QStringList{u"Nein"_s, u"Neu"_s, u"Beenden"_s}
            << QStringList{u"Ungespeichert=ja"_s, u"Form1.Visible=ja"_s};
        // "Nein" to the load question keeps all 4 pairs and the language names. The load panel
        // stays open for another choice.
        QTest::newRow("Laden fragt, Nein liest nichts und lässt die Auswahl offen")
            << eingegeben + QStringList{u"Nein"_s, u"laden=zwei.txt"_s}
            << laeuft + QStringList{LadenFrage, u"LadeFrame.Visible=ja"_s, u"Zeile4=Katze|cat"_s,
                                    u"Sprache1=Deutsch"_s, u"Ungespeichert=ja"_s};
        QTest::newRow("Laden fragt, Ja lädt")
            << eingegeben + QStringList{u"Ja"_s, u"laden=zwei.txt"_s}
            << QStringList{LadenFrage, u"PaarAnzahl=2"_s, u"LadeFrame.Visible=nein"_s,
                           u"Ungespeichert=nein"_s};
        QTest::newRow("Doppelklick fragt auch")
            << eingegeben +
                   QStringList{u"Nein"_s, u"Laden"_s, u"File1=zwei.txt"_s, u"File1_DblClick"_s}
            << QStringList{LadenFrage, u"PaarAnzahl=4"_s, u"LadeFrame.Visible=ja"_s};
        // After "Ja" the load itself fails, so the typed pair stays and remains unsaved.
        QTest::newRow("misslungenes Laden: weiter ungespeichert")
            << eingegeben + QStringList{u"Ja"_s, u"laden=zuviel.txt"_s}
            << QStringList{LadenFrage, u"PaarAnzahl=4"_s, u"Ungespeichert=ja"_s};
        // Typing without "Übernehmen" and then cancelling is no change, so the later load asks
        // nothing.
        QTest::newRow("Eingabe ohne Übernehmen ändert nichts")
            << QStringList{u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s, u"Abbruch"_s,
                           u"laden=zwei.txt"_s}
            << QStringList{u"Fragen="_s, u"PaarAnzahl=2"_s};
    }
    void ungespeicherteAenderungen() { szenario(); }

    // The window's close box and the window manager's close ask as "Beenden" does.
    void schliessenFragt()
    {
        // abbrechen starts true to show that Form_QueryUnload writes it even when it allows
        // closing.
        Treiber t;
        bool abbrechen = true;
        t.trainer.Form_QueryUnload(abbrechen);
        QVERIFY(!abbrechen);
        // The trailing "Nein" is queued for the close question asked below.
        t.schritte({u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s, u"Text2=cat"_s,
                    u"Übernehmen"_s, u"Nein"_s});
        t.trainer.Form_QueryUnload(abbrechen);
        QVERIFY(abbrechen);
        t.pruefen({BeendenFrage});
        // With "Ja" queued, the same question now lets the window close.
        t.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        t.trainer.Form_QueryUnload(abbrechen);
        QVERIFY(!abbrechen);
    }

    void gespeicherteDateien()
    {
        Treiber t;
        // Loading drei.txt and saving it as abc must produce exactly the bytes in Drei.
        t.schritte({u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=abc"_s, u"Datei"_s});
        QCOMPARE(t.inhalt(u"abc.txt"_s), Drei);

        // A UTF-8 file stays UTF-8.
        t.schritte(
            {u"laden=utf8.txt"_s, u"Speichern"_s, u"Name1=kopie.txt"_s, u"Name1_KeyPress=13"_s});
        // A copy of a UTF-8 file must keep its bytes, so the encoding of the source file carries
        // over to the copy.
        QCOMPARE(t.inhalt(u"kopie.txt"_s), t.inhalt(u"utf8.txt"_s));

        // "Neu" starts over in Windows-1252, but not at the cost of a character.
        t.schritte({u"Ja"_s, u"Neu"_s, u"Sprachenname1=Größe"_s, u"OK2"_s, u"Eingeben"_s,
                    u"Text1=Maß"_s, u"Text2=size"_s, u"Übernehmen"_s, u"Speichern"_s,
                    u"Name1=neu.txt"_s, u"Name1_KeyPress=13"_s});
        // Without a BOM the file is written in Windows-1252, one byte per umlaut.
        QCOMPARE(t.inhalt(u"neu.txt"_s), QByteArray("Gr\xf6\xdf"
                                                    "e\r\nEnglisch\r\nMa\xdf\r\nsize\r\n"));
        // Ω is not in Windows-1252, so this save switches to UTF-8. The file then starts with the
        // UTF-8 byte-order mark, and the earlier words are written in UTF-8 as well.
        t.schritte({u"Eingeben"_s, u"Text1=Omega"_s, u"Text2=Ω"_s, u"Übernehmen"_s, u"Speichern"_s,
                    u"Name1=neu.txt"_s, u"Name1_KeyPress=13"_s});
        QVERIFY(t.inhalt(u"neu.txt"_s).startsWith("\xef\xbb\xbfGr\xc3\xb6\xc3\x9f"));
        // No hint may appear, so the change of encoding happens silently.
        QCOMPARE(t.meldungen.hinweise, QStringList());
    }

    void fehlgeschlagenesSpeichernBehaeltAlles()
    {
        Treiber t;
        // A folder named like a text file is the save target.
        QVERIFY(QDir(t.ordner.path()).mkdir(u"ordner.txt"_s));
        t.schritte(
            {u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=ordner.txt"_s, u"Name1_KeyPress=13"_s});
        t.pruefen({u"Hinweise=Dateifehler!\n„ordner.txt“ ist ein Ordner, keine Datei."_s,
                   u"PaarAnzahl=3"_s, u"LadeFrame.Visible=ja"_s});
        // The failed save must leave the folder in place, not replace it with a file.
        QVERIFY(QFileInfo(t.ordner.filePath(u"ordner.txt"_s)).isDir());
    }

    // A regular file where a path needs a folder (ENOTDIR) is a folder that is not there,
    // for a load as for a save.
    void dateiAlsOrdner()
    {
        Treiber t;
        // drei.txt is a regular file, so "drei.txt/x.txt" fails with ENOTDIR. The message reports
        // drei.txt as a missing folder.
        const QString fehlt = u"Dateifehler!\nDer Ordner „ORDNER/drei.txt“ ist nicht vorhanden."_s;
        t.trainer.DateiOeffnen(t.ordner.filePath(u"drei.txt/x.txt"_s));
        t.pruefen({u"Hinweise="_s + fehlt, u"PaarAnzahl=0"_s});
        // The hints are cleared so that the save below is checked on its own message.
        t.meldungen.hinweise.clear();
        t.schritte({u"laden=eins.txt"_s, u"Speichern"_s, u"Name1=drei.txt/x.txt"_s,
                    u"Name1_KeyPress=13"_s});
        t.pruefen({u"Hinweise="_s + fehlt, u"Geändert="_s});
    }

    // A folder named on the command line is named in the message, also the root and one
    // written with '/' at its end.
    void ordnerAlsDatei_data()
    {
        QTest::addColumn<QString>("pfad"); // "ORDNER" stands for the vocabulary folder
        QTest::addColumn<QString>("name");
        QTest::newRow("Wurzel") << u"/"_s << u"/"_s;
        QTest::newRow("Ordner mit /") << u"ORDNER/unter/"_s << u"unter"_s;
        QTest::newRow("Ordner mit /.") << u"ORDNER/unter/."_s << u"unter"_s;
        QTest::newRow("Ordner") << u"ORDNER/unter"_s << u"unter"_s;
    }
    void ordnerAlsDatei()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, name);
        Treiber t;
        QVERIFY(QDir(t.ordner.path()).mkdir(u"unter"_s));
        // QString::replace changes pfad in place and returns it, so the real folder path replaces
        // ORDNER before the call.
        t.trainer.DateiOeffnen(pfad.replace(u"ORDNER"_s, t.ordner.path()));
        // For "/" the message names "/", and for the other rows it names "unter", even with a
        // trailing "/" or "/.".
        t.pruefen({u"Hinweise=Dateifehler!\n„"_s + name + u"“ ist ein Ordner, keine Datei."_s});
    }

    // Listed and typed names are bare: they are taken from the vocabulary folder, whatever
    // the process's working folder is, and that folder is left as it is.
    void blosseNamenImVokabelordner()
    {
        Treiber t;
        QTemporaryDir anderswo;
        // The process now works in another folder, which must not change where bare names are
        // looked up.
        QVERIFY(QDir::setCurrent(anderswo.path()));
        t.schritte({u"laden=drei.txt"_s});
        t.pruefen({u"PaarAnzahl=3"_s, u"Hinweise="_s});
        t.schritte({u"Speichern"_s, u"Name1=neu.txt"_s, u"Name1_KeyPress=13"_s});
        t.pruefen({u"Hinweise="_s, u"Geändert=neu.txt"_s});
        // Key 97 is not Enter, so "Datei" (OK) performs the load, and the missing file is reported
        // in the vocabulary folder.
        t.schritte({u"Laden"_s, u"Name1=fehlt.txt"_s, u"Name1_KeyPress=97"_s, u"Datei"_s});
        t.pruefen({u"Hinweise=Dateifehler!\nDie Datei „fehlt.txt“ ist im Ordner „ORDNER“ nicht "
                   u"vorhanden."_s});
        // Neither the working folder nor its contents may change.
        QCOMPARE(QDir::current(), QDir(anderswo.path()));
        QVERIFY(QDir(anderswo.path()).isEmpty());
    }

    // A pair typed into the input panel and not taken is lost like an unsaved change:
    // every way of losing it asks first, and "Nein" keeps it.
    void getipptesPaarFragtVorDemVerlust_data()
    {
        // Text field steps typed into the input panel before the losing action.
        QTest::addColumn<QStringList>("getippt");
        // The steps that would lose the typed pair.
        QTest::addColumn<QStringList>("weg");
        // The question text, without the "Fragen=" prefix, because the test compares
        // meldungen.fragen directly.
        QTest::addColumn<QString>("frage");
        const QStringList beide{u"Text1=amor"_s, u"Text2=Liebe"_s};
        const QString beenden = u"Quelvarn | Die Änderungen an den Vokabeln sind noch nicht "
                                u"gespeichert. Möchten Sie Quelvarn trotzdem beenden?"_s;
        const QString laden = u"Quelvarn | Die Änderungen an den Vokabeln sind noch nicht "
                              u"gespeichert. Möchten Sie trotzdem eine andere Datei laden?"_s;
        QTest::newRow("Beenden") << beide << QStringList{u"Beenden"_s} << beenden;
        QTest::newRow("Schließfeld") << beide << QStringList{u"Form_QueryUnload"_s} << beenden;
        QTest::newRow("nur das Wort")
            << QStringList{u"Text1=amor"_s} << QStringList{u"Beenden"_s} << beenden;
        QTest::newRow("nur die Übersetzung")
            << QStringList{u"Text2=Liebe"_s} << QStringList{u"Beenden"_s} << beenden;
        QTest::newRow("Laden") << beide << QStringList{u"Laden"_s} << laden;
        QTest::newRow("Öffnen") << beide << QStringList{u"oeffnen=eins.txt"_s} << laden;
    }
    void getipptesPaarFragtVorDemVerlust()
    {
        QFETCH(QStringList, getippt);
        QFETCH(QStringList, weg);
        QFETCH(QString, frage);
        Treiber t;
        t.schritte({u"laden=drei.txt"_s, u"Eingeben"_s});
        t.schritte(getippt);
        for (const QString &s : weg) {
            // The close box is simulated by calling Form_QueryUnload. abbrechen starts false and
            // must come back true, since no answer is queued.
            if (s == u"Form_QueryUnload"_s) {
                bool abbrechen = false;
                t.trainer.Form_QueryUnload(abbrechen);
                QVERIFY(abbrechen);
            } else if (s.startsWith(u"oeffnen="_s)) {
                t.fenster.dateien << t.ordner.filePath(s.mid(8));
                t.trainer.Oeffnen_Click();
            } else {
                t.schritt(s);
            }
        }
        // Exactly one question is asked, and with no answer the action is refused.
        QCOMPARE(t.meldungen.fragen, QStringList{frage});
        // The input panel stays shown with the three pairs, and the typed pair is not yet an
        // unsaved change.
        t.pruefen({u"Form1.Visible=ja"_s, u"LadeFrame.Visible=nein"_s, u"PaarAnzahl=3"_s,
                   u"Ansicht=Eingabe"_s, u"Ungespeichert=nein"_s});
        // Each typed text is still in its field.
        for (const QString &s : getippt)
            t.pruefen({s});
        // Taken, it is a change like any other; given up, nothing is asked.
        t.schritte({u"Abbruch"_s, u"Beenden"_s});
        t.pruefen({u"Form1.Visible=nein"_s});
        // Quitting after "Abbruch" adds no second question.
        QCOMPARE(t.meldungen.fragen.size(), 1);
    }

    // "Speichern" saves the file in hand where it came from: the panel shows its folder
    // with its name in the box, and Enter writes it back without a question. The title
    // names it and marks unsaved changes.
    void speichernInDieDateiInDerHand()
    {
        Treiber t;
        QTemporaryDir woanders;
        // The file lies outside the vocabulary folder, so saving must go to its own folder.
        const QString pfad = QDir(woanders.path()).filePath(u"latein.txt"_s);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Latein\r\nDeutsch\r\namor\r\nLiebe\r\n");
        f.close();
        // With no file in hand, the title shows the program name and slogan and nothing is marked
        // as changed.
        t.pruefen({u"Titel=Quelvarn V 1.0                                        Ein freier "
                   u"Vokabeltrainer"_s,
                   u"Titel.Modified=nein"_s});
        t.trainer.DateiOeffnen(pfad);
        // The title names the file, and "[*]" is Qt's placeholder for the window-modified mark.
        t.pruefen({u"PaarAnzahl=1"_s, u"Titel=Quelvarn V 1.0 – latein.txt[*]"_s,
                   u"Titel.Modified=nein"_s});
        t.schritte(
            {u"Eingeben"_s, u"Text1=aqua"_s, u"Text2=Wasser"_s, u"Übernehmen"_s, u"Abbruch"_s});
        // A taken pair marks the title as modified, even after the input panel is cancelled.
        t.pruefen({u"Titel.Modified=ja"_s});
        t.schritt(u"Speichern"_s);
        // The save panel lists the file's own folder and preselects its name.
        t.pruefen({u"Name1=latein.txt"_s, u"Dateien=latein.txt"_s, u"LadeFrame.Visible=ja"_s});
        t.schritt(u"Name1_KeyPress=13"_s);
        t.pruefen({u"Fragen="_s, u"Hinweise="_s, u"Ungespeichert=nein"_s, u"Titel.Modified=nein"_s,
                   u"Geändert="_s});
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Writing back appends the new pair and keeps CR LF line ends.
        QCOMPARE(f.readAll(),
                 QByteArray("Latein\r\nDeutsch\r\namor\r\nLiebe\r\naqua\r\nWasser\r\n"));
        f.close();
        // "Laden" lists the vocabulary folder again; "Neu" leaves no file in hand.
        t.schritt(u"Laden"_s);
        t.pruefen({u"Dateien=drei.txt,eins.txt,leer.txt,ohne_ende.txt,utf8.txt,zuviel.txt,"
                   u"zwei.txt"_s});
        // "Ja" is queued for the question that "Neu" asks.
        t.schritte({u"Abruch"_s, u"Ja"_s, u"Neu"_s});
        t.pruefen({u"Titel=Quelvarn V 1.0                                        Ein freier "
                   u"Vokabeltrainer"_s});
        // "Speichern unter…" starts at the file in hand.
        t.trainer.DateiOeffnen(pfad);
        t.trainer.SpeichernUnter_Click();
        // fenster.aufrufe records dialog calls. The last one must start at the canonical path of
        // the file in hand.
        QCOMPARE(t.fenster.aufrufe.last(),
                 u"Speichern unter in "_s + QFileInfo(pfad).canonicalFilePath());
    }

    void dateilisteZeigtNurTextdateien()
    {
        Treiber t;
        // Only ".txt" names, in any case, are listed, and the list sorts without regard to case:
        // GROSS.TXT falls between eins.txt and leer.txt. The Markdown file, the hidden file and
        // the folder are left out.
        t.datei(u"GROSS.TXT"_s, "a\r\nb\r\n");
        t.datei(u"notiz.md"_s, "x");
        t.datei(u".versteckt.txt"_s, "a\r\nb\r\n");
        QVERIFY(QDir(t.ordner.path()).mkdir(u"ordner.txt"_s));
        t.schritt(u"Laden"_s);
        t.pruefen({u"Dateien=drei.txt,eins.txt,GROSS.TXT,leer.txt,ohne_ende.txt,utf8.txt,"
                   u"zuviel.txt,zwei.txt"_s});
    }

    // Hidden files are not listed, yet a typed name reaches them.
    void versteckteDateien()
    {
        Treiber t;
        t.schritte(
            {u"laden=drei.txt"_s, u"Speichern"_s, u"Name1=.x.txt"_s, u"Name1_KeyPress=13"_s});
        // The hidden file is written but stays out of the refreshed list.
        t.pruefen({u"Geändert=.x.txt"_s, u"Hinweise="_s,
                   u"Dateien=drei.txt,eins.txt,leer.txt,ohne_ende.txt,utf8.txt,zuviel.txt,"
                   u"zwei.txt"_s});
        QCOMPARE(t.inhalt(u".x.txt"_s), Drei);
        // The name stays in the box: "Laden" and "OK" load it.
        t.schritte({u"laden=eins.txt"_s, u"Speichern"_s, u"Name1=.x.txt"_s, u"Name1_KeyPress=65"_s,
                    u"Laden"_s, u"Datei"_s});
        t.pruefen({u"PaarAnzahl=3"_s, u"Hinweise="_s, u"Dateiname=.x.txt"_s});
    }

    void auswahlBleibtBeimAuffrischen()
    {
        Treiber t;
        // leer.txt is selected before a.txt is written. The refreshed list then starts with a.txt,
        // which shifts the old entries down by one.
        t.schritte({u"laden=drei.txt"_s, u"Speichern"_s, u"File1=leer.txt"_s, u"Name1=a.txt"_s,
                    u"Name1_KeyPress=13"_s});
        // The new file comes first in the list: the selection moves with its name.
        t.pruefen({u"Dateien=a.txt,drei.txt,eins.txt,leer.txt,ohne_ende.txt,utf8.txt,"
                   u"zuviel.txt,zwei.txt"_s,
                   u"Gewählt=leer.txt"_s, u"Geändert=a.txt"_s});
        // Removing a file and reopening the panel rebuilds the list again, and the selection must
        // still follow leer.txt by name.
        t.schritt(u"entfernen=drei.txt"_s);
        t.schritt(u"Laden"_s);
        t.pruefen({u"Gewählt=leer.txt"_s});
    }
};

// Runs the tests without a GUI application object. Since the QObject test class is declared in
// this .cpp file, its moc output is included right after.
QTEST_GUILESS_MAIN(TestDateibefehle)
#include "tst_dateibefehle.moc"
