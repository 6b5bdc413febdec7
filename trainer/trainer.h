#pragma once

#include "dokument/vokabeldokument.h"
#include "einstellungen/einstellungen.h"
#include "lernstand/lernplan.h"
#include "trainer/fensterzustand.h"
#include "trainer/zahlformat.h"
#include "uebung/durchgang.h"
#include "uebung/uebung.h"
#include "vocab/vokabeltabelle.h"

#include <functional>
#include <optional>

class Fensterdienst;
class Meldungsdienst;
class Zufallsquelle;

// The main window's handlers, without the window. Each reads what the user typed from the
// Fensterzustand, calls a command of the vocabulary (Vokabeldokument) or of the practice
// (Uebung), and draws the Fensterzustand from them again. The real window shows the
// model after every handler and forwards its events here.
class Trainer
{
public:
    using Ansicht = Uebung::Ansicht;

    // Enter, as the key handlers receive it.
    static constexpr int TasteEnter = 13;

    // `ordner` is the vocabulary folder that File1 lists and that bare file names are
    // taken from; `fenster` may be null where there are no real windows.
    Trainer(const QString &ordner, Meldungsdienst &meldungen, Zufallsquelle &zufall,
            Fensterdienst *fenster = nullptr, const QLocale &locale = QLocale());
    Trainer(const Trainer &) = delete;
    Trainer &operator=(const Trainer &) = delete;

    const Fensterzustand &Zustand() const { return m_fenster; }
    // The window writes what the user changed (texts, option, selected file) here.
    Fensterzustand &Zustand() { return m_fenster; }
    const Vokabeldokument &Dokument() const { return m_dokument; }
    Vokabeldokument &Dokument() { return m_dokument; }
    const Uebung &AktuelleUebung() const { return m_uebung; }
    Uebung &AktuelleUebung() { return m_uebung; }
    const VokabelTabelle &Tabelle() const { return m_dokument.Tabelle(); }
    const Zahlformat &Zahlen() const { return m_zahlen; }

    const QString &Dateiname() const { return m_dateiname; }
    qint16 SpeicherModus() const { return m_speicherModus; }
    Ansicht AktuelleAnsicht() const { return m_uebung.AktuelleAnsicht(); }
    // Unset until the first "Eingabe", "Abfrage" or "Lernen"; true while learning.
    std::optional<bool> LernModus() const;
    // The rows of the pair drawn last and of the one before; 0 for none, or one gone.
    int AktuellerIndex() const { return m_dokument.Zeile(m_uebung.Aktuell()); }
    int VorigerIndex() const { return m_dokument.Zeile(m_uebung.Vorig()); }
    // True after a change to the vocabulary since the last load, save or "Neu".
    bool Geaendert() const { return m_dokument.Geaendert(); }
    // The question on screen as a screen reader is told it ("Gegeben: Haus." and, for a
    // card or a choice still open, what to do); empty without one.
    QString Frage() const;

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
    // language names they do nothing, as "Eingabe" takes nothing then. The window is
    // asked to show the model afterwards.
    //
    // Sets one cell (row 1..PaarAnzahl); an empty text is refused with the message of
    // "Übernehmen", and false.
    bool ZelleAendern(int zeile, int spalte, const QString &text);
    // Removes the rows (1..PaarAnzahl, any order); more than one asks first. False when
    // nothing was removed.
    bool PaareEntfernen(QList<int> zeilen);
    // Appends a pair of two empty cells for the list to fill, and gives it; none, with
    // the message of a full table, when there is no room.
    PaarId PaarAnfuegen();
    // True while the word list may change the vocabulary: the languages have names.
    bool ListeBearbeitbar() const { return m_dokument.HatSprachen(); }

    // Undoing and doing again a change to the vocabulary, from any window.
    void Rueckgaengig_Click();
    void Wiederherstellen_Click();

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
    // "Fällige Paare": asks only what the schedule says is due, and the day's new pairs.
    void FaelligePaare_Click();
    bool FaelligModus() const { return m_uebung.FaelligModus(); }
    // The schedule the due mode draws from; null: none, and the mode is off.
    void LernplanSetzen(Lernplan *plan);
    Lernplan *AktuellerLernplan() const { return m_lernplan; }
    void NeueProTagSetzen(int anzahl);
    int NeueProTag() const { return m_neueProTag; }
    bool FehlerModus() const { return m_uebung.FehlerModus(); }

    // The rules of the comparison, as the menu's two entries toggle them and the window
    // restores them at the start. On (the default) compares exactly.
    void Schreibung_Click();
    void Leerzeichen_Click();
    void VergleichSetzen(bool schreibung, bool leerzeichen);

    // The quiz's options, as the menu's entries toggle them and the window restores them
    // at the start. "Karteikarten" and "Auswahlfragen" exclude each other.
    void LoesungZeigen_Click();
    void Durchgang_Click();
    void Karteikarten_Click();
    void Auswahlfragen_Click();
    void OptionenSetzen(const Abfrageoptionen &optionen);
    const Abfrageoptionen &Optionen() const { return m_uebung.Optionen(); }
    const Durchgang &AktuellerDurchgang() const { return m_uebung.AktuellerDurchgang(); }
    Durchgang &AktuellerDurchgang() { return m_uebung.AktuellerDurchgang(); }

    // The panel over the answer box: Enter on a correction or a marked choice asks the
    // next pair; a flashcard is turned and graded; an answer is chosen by its number
    // (1..4).
    void Weiter_Click();
    void KarteWenden_Click();
    void Nochmal_Click();
    void Gut_Click();
    // Every half minute: a step that has ended, or a new learning day, changes what is
    // due.
    void Uhr_Timer();
    // Enter in the upper box while pairs are typed in moves on to the lower one.
    void Text1_KeyDown(int KeyCode, int Shift);
    // A vocabulary loaded has no history under its names, but under these: asks whether
    // to take it over.
    void LernstandUebernehmenFragen(const QString &sprache1, const QString &sprache2);
    // The schedule's two other grades for a card: known with effort, and known easily.
    void Schwer_Click();
    void Leicht_Click();
    void Waehlen(int nummer);
    // "Fehler wiederholen" in the summary of a round: a round of the mistakes begins (the
    // mistakes alone, should rounds have been turned off meanwhile).
    void DurchgangFehlerWiederholen_Click();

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
    // A name as the user gave it, as a path: bare names are in the vocabulary folder.
    QString Pfad(const QString &name) const;
    // The file a save may replace without asking: the one last loaded or saved, when the
    // vocabulary saves back to it as it is.
    QString DateiInDerHand() const;
    // Where the file dialog starts: the file in hand, or the vocabulary folder.
    QString Startordner() const;
    // True while the input panel holds typed words not yet taken: they are lost like
    // unsaved changes.
    bool PaarGetippt() const;
    // The title names the file in hand and marks unsaved changes.
    void TitelZeigen();
    // True when the save may go ahead: the name is no existing file, or the one last
    // loaded or saved in the own format, or the user agreed to replace it.
    bool ErsetzenBestaetigt();
    void Auswertung();
    void RichtungWechseln(Richtung richtung);
    // The answer box is closed while the practice shows a solution in it.
    void AntwortfeldZeigen();
    // The labels name the languages of the vocabulary in hand.
    void SprachenZeigen();
    // The picture of the core's state: the score, the direction, the rules, the panels,
    // and the entry for repeating mistakes.
    void PunkteZeigen();
    void RichtungZeigen();
    void RegelnZeigen();
    void TafelnZeigen();
    void FehlerEintragZeigen();
    void FaelligEintragZeigen();
    // „Heute ist nichts mehr fällig.“, with the day the next pair falls due.
    QString NichtsFaellig() const;
    // The schedule's draw for the due mode, after the schedule or the day's new pairs
    // changed.
    void FaelligZiehungErneuern();
    // The score panel's title: repeating mistakes, and the question of a round.
    void WertungsTitelZeigen();
    void OptionenZeigen();
    void OptionenGeaendert();
    // The panel over the answer box goes.
    void FeldSchliessen();
    // The answers to choose from, as the practice holds them.
    void AuswahlZeigen();
    // Every pair of the round was asked: the summary.
    void DurchgangAbschliessen();
    // After a verdict in the panel: the next question, with the verdict said first.
    void NaechsteFrageNach(const QString &urteil);
    // A flashcard graded, with the name of the grade said.
    void KarteBewerten(Bewertung bewertung, const QString &name);
    // The intervals each grade would give the card on screen.
    void AbstaendeZeigen();
    // Days and minutes until a state falls due, from now.
    std::pair<int, qint64> Abstand(const Lernstand &stand) const;
    QString Punktestand() const;
    void AnzahlZeigen();
    void VerlaufZeigen();
    // Ends the mode with `meldung` once nothing is left to repeat.
    void FehlerModusPruefen(const QString &meldung);
    // The boxes no longer show the pair drawn last: they were emptied or covered.
    void PaarVerlassen();
    // True while the given word is the one drawn: one edited by hand is no question.
    bool GegebenesWortGezeigt() const;
    // True while the file or names panel lies over the main panel.
    bool TafelVerdeckt() const { return m_dateiTafel || m_namenTafel; }
    // True while "Löschen" has a pair on screen to delete.
    bool LoeschenMoeglich() const;
    // True when nothing is unsaved, or the user agreed to lose it (`frage` follows the
    // sentence that says so).
    bool AenderungenAufgeben(const QString &frage);
    // True when the vocabulary with pair `zeile` (0: a pair added) holding these words
    // still fits into a file; otherwise says so.
    bool PaarPasst(int zeile, const QString &spalte0, const QString &spalte1);
    // Takes the pair on screen off it, as after a change to that pair.
    void GezeigtesPaarSchliessen();
    // The command that opened the file panel, which takes the focus when it closes.
    Steuerelement OeffnerDesDateifelds() const;
    // Around a change the word list makes: the model takes what the user has typed in the
    // window first, and the window shows the model again afterwards.
    void EingabenLesen();
    void Gezeigt();

    Meldungsdienst &m_meldungen;
    Fensterdienst *m_dienst;
    Zufallsquelle &m_zufall;
    QString m_ordner;
    Zahlformat m_zahlen;

    Vokabeldokument m_dokument;
    Uebung m_uebung;
    Lernplan *m_lernplan = nullptr;
    int m_neueProTag = Einstellungen::NeueStandard;
    Fensterzustand m_fenster;

    QString m_dateiname;
    qint16 m_speicherModus = 0;
    // The file panel, or the names panel, lies over the main panel.
    bool m_dateiTafel = false;
    bool m_namenTafel = false;
};
