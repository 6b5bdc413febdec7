#pragma once

#include "trainer/fensterzustand.h"
#include "trainer/zahlformat.h"
#include "vocab/vokabeldatei.h"
#include "vocab/vokabeltabelle.h"

#include <optional>
#include <set>

class Fensterdienst;
class Meldungsdienst;
class Zufallsquelle;

// The behaviour of the main window without the window: one handler per control
// event, each reading and writing the Fensterzustand. The real window shows the
// model after every handler and forwards its events here.
class Trainer
{
public:
    // What the main panel is at work on, and so what Enter in the answer box, "Löschen"
    // and "Auflösen" act on. docs/aufbau.md shows the transitions.
    enum class Ansicht {
        Anfang,             // nothing yet since the start
        Leer,               // no work at hand: Enter does nothing
        Eingabe,            // entering pairs: Enter stores the typed pair
        Frage,              // a question open: Enter checks the answer
        FalscheAntwort,     // a wrong answer on screen: Enter checks it again
        Loesung,            // "Auflösen" showed the solution: the answer box is closed
        ZwischenFragen,     // quiz, no question open: Enter asks the next one
        Lernpaar,           // a pair to learn on screen: "Löschen" deletes it
        ZwischenLernpaaren, // learning, no pair on screen; Enter shows the next pair
    };

    // `ordner` is the vocabulary folder that File1 lists; `fenster` may be null
    // where there are no real windows.
    Trainer(const QString &ordner, Meldungsdienst &meldungen, Zufallsquelle &zufall,
            Fensterdienst *fenster = nullptr, const QLocale &locale = QLocale());

    const Fensterzustand &Zustand() const { return m_fenster; }
    // The window writes what the user changed (texts, option, selected file) here.
    Fensterzustand &Zustand() { return m_fenster; }
    const VokabelTabelle &Tabelle() const { return m_tabelle; }
    const Zahlformat &Zahlen() const { return m_zahlen; }

    const QString &Dateiname() const { return m_dateiname; }
    qint16 SpeicherModus() const { return m_speicherModus; }
    Ansicht AktuelleAnsicht() const { return m_ansicht; }
    // Unset until the first "Eingabe", "Abfrage" or "Lernen"; true while learning.
    std::optional<bool> LernModus() const;
    int AktuellerIndex() const { return m_aktuellerIndex; }
    int VorigerIndex() const { return m_vorigerIndex; }
    Kodierung DateiKodierung() const { return m_kodierung; }
    // True after a change to the vocabulary since the last load, save or "Neu".
    bool Geaendert() const { return m_geaendert; }

    // Start and end.
    void Form_Load();
    void Timer1_Timer();
    void Help_Click();
    void Beenden_Click();
    // The window is to close by its close box or the window manager; `Cancel` keeps it.
    void Form_QueryUnload(bool &Cancel);
    void StartwerteSetzen();

    // New vocabulary and the file panel.
    void Neu_Click();
    void OK2_Click();
    void Abbruch2_Click();
    void Laden_Click();
    void Speichern_Click();
    void File1_Click();
    void File1_DblClick();
    void Name1_KeyPress(int KeyAscii);
    void Datei_Click();
    void Abruch_Click();

    // Files in any folder, through the desktop's file dialog: the same load and save as
    // the panel's, with the same questions and messages.
    void Oeffnen_Click();
    void SpeichernUnter_Click();
    // A file named when the program starts.
    void DateiOeffnen(const QString &pfad);
    void Ueber_Click();

    // Entering and deleting pairs.
    void Eingeben_Click();
    void Übernehmen_Click();
    void Abbruch_Click();
    void Löschen_Click();

    // The word list's edits. Each goes into the vocabulary at once and counts as a
    // change; a pair on screen in the quiz or in learning that is edited or deleted
    // leaves the screen, so that no changed or missing pair is ever scored. Without
    // language names they do nothing, as "Eingabe" takes nothing then.
    //
    // Sets one cell (row 1..PaarAnzahl); an empty text is refused with the message of
    // "Übernehmen", and false.
    bool ZelleAendern(int zeile, int spalte, const QString &text);
    // Removes the rows (1..PaarAnzahl, any order); more than one asks first. False when
    // nothing was removed.
    bool PaareEntfernen(QList<int> zeilen);
    // Appends a pair of two empty cells for the list to fill, and gives its row; 0, with
    // the message of a full table, when there is no room.
    int PaarAnfuegen();
    // True while the word list may change the vocabulary: the languages have names.
    bool ListeBearbeitbar() const { return !m_tabelle.Zelle(0, 0).isEmpty(); }

    // Drawing pairs.
    void Abfragen_Click();
    void Automatik_Click();

    // Direction.
    void Option1_Click();
    void Option2_Click();

    // Repeating mistakes: the pairs answered wrong or revealed since the vocabulary was
    // loaded or created, until each is answered right. While the mode is on, "Abfrage"
    // draws from them only; choosing the entry again turns it off.
    void FehlerWiederholen_Click();
    // The pairs still to repeat, by row; the mode.
    const std::set<int> &Fehler() const { return m_fehler; }
    bool FehlerModus() const { return m_fehlerModus; }

    // The rules of the comparison, as the menu's two entries toggle them and the window
    // restores them at the start. On (the default) compares exactly.
    void Schreibung_Click();
    void Leerzeichen_Click();
    void VergleichSetzen(bool schreibung, bool leerzeichen);

    // False when a click on the button would change nothing now ("Löschen" with no pair on
    // screen, "Auflösen" with no question open); its menu entry and key are then disabled.
    bool KlickWirkt(Steuerelement knopf) const;

    // Evaluation.
    void Prüfen_Click();
    void Command1_Click();
    void Text2_KeyDown(int KeyCode, int Shift);

private:
    void DatenLaden();
    void DatenSpeichern();
    // The save itself, without the file panel.
    void Speichern();
    // Where the file dialog starts: the folder of the file in hand, or the vocabulary
    // folder.
    QString Startordner() const;
    // True when the save may go ahead: the name is no existing file, or the one last
    // loaded or saved in the own format, or the user agreed to replace it.
    bool ErsetzenBestaetigt();
    void Auswertung();
    // Draws a row, never the previous one unless it is the only one: from the whole
    // vocabulary, or from the mistakes.
    void Ziehen(bool ausFehlern = false);
    // The set after rows 1..n were removed from the vocabulary (`zeilen` sorted): those
    // leave it, and the rows below them move up.
    void FehlerNachEntfernen(const QList<int> &zeilen);
    // The set emptied with the vocabulary it refers to; the mode ends without a word.
    void FehlerVergessen();
    // Ends the mode with its message once nothing is left to repeat.
    void FehlerModusPruefen();
    // What the menu entry shows: the count left, the mode, whether there is anything to
    // ask from.
    void FehlerEintragZeigen();
    // The boxes no longer show the pair drawn last: they were emptied or covered.
    void PaarVerlassen();
    // True while the given word is the one drawn: one edited by hand is no question.
    bool GegebenesWortGezeigt() const;
    // True while the file or names panel lies over the main panel.
    bool TafelVerdeckt() const;
    // True while "Löschen" has a pair on screen to delete.
    bool LoeschenMoeglich() const;
    bool IstAbfrage() const;
    // Every change to the vocabulary, and every load, save or "Neu" that leaves it as in
    // its file.
    void Aendern();
    void Gespeichert();
    // True when nothing is unsaved, or the user agreed to lose it (`frage` follows the
    // sentence that says so).
    bool AenderungenAufgeben(const QString &frage);
    // True when the vocabulary with pair `zeile` (0: a pair added) holding these words
    // still fits into a file; otherwise says so.
    bool PaarPasst(int zeile, const QString &spalte0, const QString &spalte1);
    // The pair on screen in the quiz or in learning, or 0.
    int GezeigtesPaar() const;
    // Takes the pair on screen off it, as after a change to that pair.
    void GezeigtesPaarSchliessen();
    // The command that opened the file panel, which takes the focus when it closes.
    Steuerelement OeffnerDesDateifelds() const;
    bool sprache1Gegeben() const { return m_fenster.Option1.Value; }

    Meldungsdienst &m_meldungen;
    Zufallsquelle &m_zufall;
    Fensterdienst *m_dienst;
    QString m_ordner;
    Zahlformat m_zahlen;

    VokabelTabelle m_tabelle;
    Fensterzustand m_fenster;

    QString m_dateiname;
    qint16 m_speicherModus = 0;
    Ansicht m_ansicht = Ansicht::Anfang;
    bool m_geaendert = false;
    // The pair PaarAnfuegen appended, while nothing else has changed since; dropping it
    // again restores whether the vocabulary was changed before.
    int m_leeresPaar = 0;
    bool m_geaendertVorDemLeeren = false;
    int m_aktuellerIndex = 0;
    int m_vorigerIndex = 0;
    Kodierung m_kodierung = Kodierung::Windows1252;
    // The canonical path of the file last loaded or saved; empty after "Neu".
    QString m_letzteDatei;
    // Rows answered wrong or revealed and not answered right since; in memory only.
    std::set<int> m_fehler;
    bool m_fehlerModus = false;
};
