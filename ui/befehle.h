#pragma once

#include "trainer/fensterzustand.h"
#include "trainer/steuerelement.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QAction;
class QMenuBar;
class QShortcut;
class QWidget;
class Steuerelemente;
class Trainer;

// Every command of the main window in one table, which gives the buttons their keys and
// tooltips, the menu bar its entries, the screen reader the commands' descriptions, and
// the manual its key table (a test holds the manual to it). The captions stay as they are.
//
// A command of a button presses the first of its buttons that is on screen and enabled
// and whose click would change anything, from the menu or by its key anywhere in the
// window; while none is, its entry is disabled and its key passes on to the control with
// the focus. A command without a button runs its handler as an event of the window.
class Befehle : public QObject
{
public:
    enum class Menue { Keines, Datei, Vokabeln, Abfrage, Hilfe };
    using Handler = void (Trainer::*)();
    // The commands of the window itself, not of the trainer. Those without a state from
    // the model keep their entry's state themselves.
    enum class Fensterbefehl {
        Keiner,
        Wortliste,
        Vorlesen,
        FragenVorlesen,
        Sprachausgabe,
        Lernstand,
        Lernplan,
        Lernverlauf
    };

    // One row: what a command is, shows and does.
    struct Befehl
    {
        // What it does: presses this button, or runs this handler, or the window's command.
        std::optional<Steuerelement> knopf = std::nullopt;
        Handler handler = nullptr;
        Fensterbefehl fensterbefehl = Fensterbefehl::Keiner;
        QKeySequence taste = {};
        QKeySequence zweiteTaste = {}; // one more key for the same, not named in the tooltip
        QString beschreibung = {};     // what the command does: tooltip and status tip
        Menue menue = Menue::Keines;
        QString eintrag = {}; // the menu entry, with its mnemonic; empty: none
        bool trennerDavor = false;
        bool abhakbar = false;
        // Its key works in the word list too.
        bool inDerWortliste = false;
        // For an entry the model describes: its caption, check mark and whether it can act
        // now. The entry's default caption is what the model starts with.
        Menuepunkt (*zustand)(const Fensterzustand &) = nullptr;
    };

    // Commands that share a key come in the order in which they take it.
    static const QList<Befehl> &Tabelle();
    // The key as a German keyboard labels it: "Strg+N", "Esc", "Strg+Umschalt+Entf".
    static QString TastenText(const QKeySequence &taste);
    // Decides who takes the keys of undoing and doing again while a text box has the
    // focus (a ShortcutOverride event): the box while it has typing of its own to undo or
    // do again, the vocabulary's history otherwise. False for any other key.
    static bool VerlaufstasteVerteilen(const QLineEdit *feld, QKeyEvent *taste);

    // Fills the menu bar and creates the keys on `fenster`, and gives each button its key
    // in the tooltip. `ereignis` runs a handler as an event of the window, `fensterbefehl`
    // a command of the window; `wirkt` says whether a click on a button would change
    // anything now.
    Befehle(QWidget *fenster, QMenuBar *leiste, const Steuerelemente &elemente,
            std::function<void(Handler)> ereignis, std::function<void(Fensterbefehl)> fensterbefehl,
            std::function<bool(Steuerelement)> wirkt);
    // Enables what can act now, and shows the entries the model describes as it has them.
    // Call after the window has shown the model.
    void Aktualisieren(const Fensterzustand &z);

    // The entries whose keys work in the word list too.
    QList<QAction *> WortlistenEintraege() const;

    // The menu entry of a command; null when it has none.
    QAction *Eintrag(Handler handler) const;
    QAction *Eintrag(Fensterbefehl befehl) const;

private:
    struct Knopf
    {
        Steuerelement element;
        QAbstractButton *knopf;
    };
    struct Bindung
    {
        const Befehl *befehl;
        QList<Knopf> knoepfe; // empty for a command without a button
        QAction *eintrag = nullptr;
        QShortcut *kuerzel = nullptr; // for keys without an entry
    };
    QAbstractButton *ziel(const Bindung &b) const;

    QWidget *m_fenster;
    std::function<bool(Steuerelement)> m_wirkt;
    QList<Bindung> m_bindungen;
};
