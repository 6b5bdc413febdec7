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
class QAction;
class QMenuBar;
class QShortcut;
class QWidget;
class Steuerelemente;

// Every command of the main window in one table, which gives the buttons their keys and
// tooltips, the menu bar its entries, the screen reader the commands' descriptions, and
// the manual its key table (a test holds the manual to it). The captions stay as they are.
//
// A command of a button presses the first of its buttons that is on screen and enabled
// and whose click would change anything, from the menu or by its key anywhere in the
// window; while none is, its entry is disabled and its key passes on to the control with
// the focus.
class Befehle : public QObject
{
public:
    enum class Menue { Keines, Datei, Vokabeln, Abfrage, Hilfe };
    // Commands of the window that have no button.
    enum class Fensterbefehl {
        Keiner,
        Oeffnen,
        SpeichernUnter,
        Wortliste,
        Ueber,
        FehlerWiederholen,
        Schreibung,
        Leerzeichen
    };

    struct Befehl
    {
        std::optional<Steuerelement> knopf; // the button it presses
        Fensterbefehl fensterbefehl = Fensterbefehl::Keiner;
        QKeySequence taste;
        QString beschreibung; // what the command does
        Menue menue = Menue::Keines;
        QString eintrag = {}; // the menu entry, with its mnemonic; empty: none
        bool trennerDavor = false;
    };

    // Commands that share a key come in the order in which they take it.
    static const QList<Befehl> &Tabelle();
    // The key as a German keyboard labels it: "Strg+N", "Esc", "Strg+Umschalt+Entf".
    static QString TastenText(const QKeySequence &taste);

    // Fills the menu bar and creates the keys on `fenster`, and gives each button its key
    // in the tooltip. `ausfuehren` runs a command of the window; `wirkt` says whether a
    // click on a button would change anything now.
    Befehle(QWidget *fenster, QMenuBar *leiste, const Steuerelemente &elemente,
            std::function<void(Fensterbefehl)> ausfuehren,
            std::function<bool(Steuerelement)> wirkt);
    // Enables what can act now, names the directions after the languages, and shows the
    // quiz's own entries as the model has them. Call after the window has shown the model.
    void Aktualisieren(const Fensterzustand &z);

    // The menu entry of a command; null when it has none.
    QAction *Eintrag(Fensterbefehl befehl) const;

private:
    struct Knopf
    {
        Steuerelement element;
        QAbstractButton *knopf;
    };
    struct Bindung
    {
        Fensterbefehl fensterbefehl;
        QKeySequence taste;
        QList<Knopf> knoepfe; // empty for a command of the window
        QAction *eintrag = nullptr;
        QShortcut *kuerzel = nullptr; // for keys without an entry
    };
    QAbstractButton *ziel(const Bindung &b) const;

    QWidget *m_fenster;
    std::function<bool(Steuerelement)> m_wirkt;
    QList<Bindung> m_bindungen;
    QAction *m_richtung1 = nullptr;
    QAction *m_richtung2 = nullptr;
    // The entries the model describes in full: text, check mark, enabled.
    std::vector<std::pair<Menuepunkt Fensterzustand::*, QAction *>> m_menuepunkte;
};
