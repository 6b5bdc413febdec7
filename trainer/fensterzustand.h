#pragma once

#include "trainer/steuerelement.h"
#include "uebung/durchgang.h"
#include "uebung/korrektur.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Property models of the control kinds the trainer touches. Names follow the
// properties of the controls they stand for.
struct Fenster
{
    bool Visible = true;
    // The title; "[*]" in it marks where the window shows that changes are unsaved.
    QString Caption = QStringLiteral("Quelvarn V 1.0                                        "
                                     "Ein freier Vokabeltrainer");
    bool Modified = false;
};

struct Rahmen
{
    bool Visible = true;
    // Shown as the frame's tooltip and accessible description; empty: none.
    QString ToolTip = {};
    // The title on the frame's border; none: the one it was built with.
    std::optional<QString> Titel = std::nullopt;
};

struct Knopf
{
    bool Visible = true;
    bool Enabled = true;
};

struct Textfeld
{
    QString Text;
    bool Enabled = true;
};

struct Bezeichnung
{
    QString Caption;
};

struct Optionsknopf
{
    bool Value = false;
};

// A menu entry of the window that no button stands for; the caption carries its mnemonic.
struct Menuepunkt
{
    QString Caption;
    bool Checked = false;
    bool Enabled = true;
};

// The files of one folder that match a pattern, and the one the user selected.
struct Dateiliste
{
    QString Path;
    QString Pattern = QStringLiteral("*.txt");
    QStringList Eintraege;
    int ListIndex = -1;

    // The selected file's name without folder, or empty.
    QString FileName() const;
    // Re-reads the folder; a selected file that is still there stays selected.
    void Refresh();
};

struct Zeitgeber
{
    int Interval = 4000;
    bool Enabled = true;
};

struct Hilfedialog
{
    QString HelpFile;
    int HelpCommand = 0;
};

// What the quiz's other ways lay over the answer box: the correction of a wrong answer,
// a flashcard, or the answers to choose from. With none the window is as it always was.
struct Uebungsfeld
{
    enum class Art { Keines, Korrektur, Karte, Auswahl };
    Art art = Art::Keines;
    // Korrektur: the answer and the solution, marked.
    Korrektur korrektur;
    // Karte: turned, it shows the solution and takes the grade.
    bool gewendet = false;
    QString loesung;
    // What each grade (Nochmal, Schwer, Gut, Leicht) would give: „10 Min.“; empty
    // without a schedule.
    std::array<QString, 4> abstaende;
    // Auswahl: the words numbered from 1 (index 0 is number 1). Once a wrong one is
    // chosen, or the solution revealed, the question is decided: the right one and the one
    // chosen are marked. -1: none.
    QStringList woerter;
    int richtig = -1;
    int gewaehlt = -1;
    bool entschieden = false;
    // The focus goes into the panel after the handler.
    bool fokus = false;
};

// Everything of the main window that the trainer reads or writes, in its start state.
struct Fensterzustand
{
    Fenster Form1;

    // The commands in the left column.
    Knopf Neu, Laden, Speichern, Eingeben, Abfragen, Automatik, Löschen, Help, Beenden;

    Rahmen HauptFrame;
    Rahmen Sprachenframe{false};
    Textfeld Sprachenname1{QStringLiteral("Deutsch")};
    Textfeld Sprachenname2{QStringLiteral("Englisch")};
    Knopf OK2, Abbruch2;

    Rahmen Frame;
    Textfeld Text1, Text2;

    Rahmen WertungsFrame{false};
    Knopf Prüfen{false};
    Knopf Command1;
    Bezeichnung Richtig{QStringLiteral("0")};
    Bezeichnung Falsch{QStringLiteral("0")};
    Bezeichnung Prozent{QStringLiteral("0")};

    Rahmen EingabeFrame{false};
    Knopf Übernehmen, Abbruch;

    Rahmen Frame1, Frame2;
    Bezeichnung Sprache1{QStringLiteral("- - - - - - - ")};
    Bezeichnung Sprache2{QStringLiteral("- - - - - - -")};
    Optionsknopf Option1{true};
    Optionsknopf Option2{false};
    Bezeichnung Anzahl{QStringLiteral("0")};

    Rahmen LadeFrame{false};
    Dateiliste File1;
    Rahmen NamenFrame;
    Textfeld Name1{QStringLiteral("*.txt")};
    Knopf Datei, Abruch;

    // The quiz's own entries of the "Abfrage" menu: repeating mistakes, and the two rules
    // of the comparison (checked: exact).
    Menuepunkt FehlerWiederholen{QStringLiteral("&Fehler wiederholen"), false, false};
    // With the count of pairs it would ask now; disabled without a schedule.
    Menuepunkt FaelligePaare{QStringLiteral("Fäll&ige Paare"), false, false};
    Menuepunkt Schreibung{QStringLiteral("&Groß- und Kleinschreibung beachten"), true};
    Menuepunkt Leerzeichen{QStringLiteral("L&eerzeichen beachten"), true};
    // The quiz's other ways, off at first: the correction shown at once after a wrong
    // answer, rounds, and flashcards or multiple choice in place of typing.
    Menuepunkt LoesungZeigen{QStringLiteral("Lösung nach falscher Antwort &zeigen")};
    Menuepunkt DurchgangModus{QStringLiteral("&Durchgang")};
    Menuepunkt Karteikarten{QStringLiteral("&Karteikarten")};
    Menuepunkt Auswahlfragen{QStringLiteral("Aus&wahlfragen")};
    Uebungsfeld Feld;
    // A round has ended: the window sums it up and clears this.
    std::optional<Durchgangsbericht> Zusammenfassung;
    // Undoing and doing again a change to the vocabulary: the caption names the step.
    Menuepunkt Rueckgaengig{QStringLiteral("&Rückgängig"), false, false};
    Menuepunkt Wiederherstellen{QStringLiteral("&Wiederherstellen"), false, false};

    Zeitgeber Timer1;
    Hilfedialog CommonDialog1;

    // For the keyboard and screen readers: the control that should take the focus after
    // a handler, none to leave it where it is, and what a screen reader should say after
    // it. The window applies both after each event and clears them before the next.
    std::optional<Steuerelement> Fokus;
    QString Ansage;
    // The status line: when the pair answered last comes again.
    QString Lernhinweis;

    // The names of the languages the labels Sprache1 and Sprache2 show; empty while they
    // show their dashes.
    std::array<QString, 2> Sprachnamen;

    // The name of language 1 or 2 as its label shows it, or "Sprache 1" while the label
    // shows only its dashes.
    QString SpracheGenannt(int nummer) const;
    // The menu entry that gives language 1 or 2: "Deutsch gegeben", checked while it is.
    Menuepunkt Richtungseintrag(int nummer) const;

    // The option buttons are one group: selecting one clears the other.
    void RichtungWaehlen(bool sprache1Gegeben)
    {
        Option1.Value = sprache1Gegeben;
        Option2.Value = !sprache1Gegeben;
    }
};
