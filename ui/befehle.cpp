/*
 * Builds the main window's menu bar and its key shortcuts from one table of commands and keeps
 * them in step with the window's state. Each table entry either clicks a control's button, calls a
 * handler through the `ereignis` callback, or passes a window command to `fensterbefehl`. The
 * constructor turns each entry into a Bindung that holds a menu action or, for entries without
 * menu text, a window-wide QShortcut. Entries without menu text that share a key join one Bindung,
 * and its first usable button takes the key. Aktualisieren is what refreshes text, check marks and
 * enabled state from a Fensterzustand.
 */
#include "ui/befehle.h"

#include "trainer/trainer.h"
#include "ui/steuerelemente.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

// Entries appear in their menu in table order, each after a separator where trennerDavor is set.
// Among entries that share a key, the table order is the order in which their buttons are tried.
const QList<Befehle::Befehl> &Befehle::Tabelle()
{
    // Desktop conventions where there are some; no key that edits text in a text box
    // (Ctrl+A, C, V, X, Z, Y, E, K, U, Ctrl+Del, ...), so that those keep working there.
    using S = Steuerelement;
    using M = Menue;
    using T = Trainer;
    using Z = Fensterzustand;
    // Wraps a modifier-and-key combination so that each designated initializer below gets a
    // QKeySequence; fields an entry leaves out keep their default member values.
    const auto taste = [](QKeyCombination k) { return QKeySequence(k); };
    // A function-local static, initialised once even if first reached from two threads. Each
    // Bindung keeps a pointer into this list, so the list must stay unchanged after this lambda
    // returns.
    static const QList<Befehl> befehle = [&] {
        // An entry with neither `eintrag` nor `zustand` ends up with a window shortcut and no menu
        // action, as the six panel entries at the end do.
        QList<Befehl> b{
            {.knopf = S::Neu,
             .taste = taste(Qt::CTRL | Qt::Key_N),
             .beschreibung = u"Beginnt eine neue Vokabelsammlung"_s,
             .menue = M::Datei,
             .eintrag = u"&Neu"_s},
            {.knopf = S::Laden,
             .taste = taste(Qt::CTRL | Qt::Key_O),
             .beschreibung = u"Lädt eine Vokabeldatei"_s,
             .menue = M::Datei,
             .eintrag = u"&Laden"_s,
             .inDerWortliste = true},
            {.knopf = S::Speichern,
             .taste = taste(Qt::CTRL | Qt::Key_S),
             .beschreibung = u"Speichert die Vokabeln in eine Datei"_s,
             .menue = M::Datei,
             .eintrag = u"&Speichern"_s,
             .inDerWortliste = true},
            {.handler = &T::Oeffnen_Click,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
             .beschreibung = u"Lädt eine Vokabeldatei aus einem beliebigen Ordner"_s,
             .menue = M::Datei,
             .eintrag = u"Ö&ffnen…"_s,
             .trennerDavor = true},
            {.handler = &T::SpeichernUnter_Click,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
             .beschreibung = u"Speichert die Vokabeln in einem beliebigen Ordner"_s,
             .menue = M::Datei,
             .eintrag = u"Speichern &unter…"_s},
            {.knopf = S::Beenden,
             .taste = taste(Qt::CTRL | Qt::Key_Q),
             .beschreibung = u"Beendet Quelvarn, ohne zu speichern"_s,
             .menue = M::Datei,
             .eintrag = u"&Beenden"_s,
             .trennerDavor = true,
             .inDerWortliste = true},
            // The model names the step; in a text box with typing to undo, the box's own.
            {.handler = &T::Rueckgaengig_Click,
             .taste = taste(Qt::CTRL | Qt::Key_Z),
             .beschreibung = u"Nimmt die letzte Änderung an den Vokabeln zurück"_s,
             .menue = M::Vokabeln,
             .inDerWortliste = true,
             .zustand = [](const Z &z) { return z.Rueckgaengig; }},
            {.handler = &T::Wiederherstellen_Click,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
             .zweiteTaste = taste(Qt::CTRL | Qt::Key_Y),
             .beschreibung = u"Stellt die zurückgenommene Änderung wieder her"_s,
             .menue = M::Vokabeln,
             .inDerWortliste = true,
             .zustand = [](const Z &z) { return z.Wiederherstellen; }},
            {.knopf = S::Eingeben,
             .taste = taste(Qt::CTRL | Qt::Key_I),
             .beschreibung = u"Neue Wortpaare eingeben"_s,
             .menue = M::Vokabeln,
             .eintrag = u"&Eingabe"_s,
             .trennerDavor = true},
            {.fensterbefehl = Fensterbefehl::Wortliste,
             .taste = taste(Qt::CTRL | Qt::Key_T),
             .beschreibung = u"Zeigt alle Wortpaare zum Suchen und Bearbeiten"_s,
             .menue = M::Vokabeln,
             .eintrag = u"&Wortliste"_s},
            {.knopf = S::Löschen,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
             .beschreibung = u"Löscht das beim Lernen gezeigte Wortpaar"_s,
             .menue = M::Vokabeln,
             .eintrag = u"&Löschen"_s},
            {.knopf = S::Abfragen,
             .taste = taste(Qt::CTRL | Qt::Key_F),
             .beschreibung = u"Fragt ein zufälliges Wortpaar ab"_s,
             .menue = M::Abfrage,
             .eintrag = u"&Abfrage"_s},
            {.knopf = S::Automatik,
             .taste = taste(Qt::CTRL | Qt::Key_L),
             .beschreibung = u"Zeigt ein zufälliges Wortpaar mit Übersetzung"_s,
             .menue = M::Abfrage,
             .eintrag = u"&Lernen"_s},
            {.knopf = S::Prüfen,
             .taste = taste(Qt::CTRL | Qt::Key_P),
             .beschreibung = u"Prüft die Antwort"_s,
             .menue = M::Abfrage,
             .eintrag = u"&Prüfen"_s},
            {.knopf = S::Command1,
             .taste = taste(Qt::CTRL | Qt::Key_R),
             .beschreibung = u"Zeigt die richtige Antwort"_s,
             .menue = M::Abfrage,
             .eintrag = u"A&uflösen"_s},
            // The model gives the text, with the count of pairs left.
            {.handler = &T::FehlerWiederholen_Click,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
             .beschreibung = u"Fragt nur die falsch beantworteten und aufgelösten Wortpaare ab"_s,
             .menue = M::Abfrage,
             .trennerDavor = true,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.FehlerWiederholen; }},
            // The schedule: what is due now, with the count; off without a learning state.
            {.handler = &T::FaelligePaare_Click,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
             .beschreibung = u"Fragt nur die heute fälligen Wortpaare und die neuen des Tages ab"_s,
             .menue = M::Abfrage,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.FaelligePaare; }},
            {.fensterbefehl = Fensterbefehl::Lernstand,
             .taste = taste(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
             .beschreibung = u"Zeigt Antworten, fällige Wortpaare und Fortschritt als Bild und "
                             u"Zahlen"_s,
             .menue = M::Abfrage,
             .eintrag = u"Lerns&tand…"_s},
            {.fensterbefehl = Fensterbefehl::Lernplan,
             .beschreibung = u"Stellt die Zielbehaltensrate und die neuen Paare pro Tag ein"_s,
             .menue = M::Abfrage,
             .eintrag = u"Ler&nplan…"_s},
            {.fensterbefehl = Fensterbefehl::Lernverlauf,
             .beschreibung = u"Speichert alle Antworten in diesen beiden Sprachen als CSV-Tabelle "
                             u"für andere Werkzeuge des Lernmodells"_s,
             .menue = M::Abfrage,
             .eintrag = u"Lernverlauf e&xportieren…"_s},
            // Named after the languages once they are known; the two are one group.
            {.knopf = S::Option1,
             .taste = taste(Qt::CTRL | Qt::Key_1),
             .beschreibung = u"Die erste Sprache ist gegeben"_s,
             .menue = M::Abfrage,
             .trennerDavor = true,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.Richtungseintrag(1); }},
            {.knopf = S::Option2,
             .taste = taste(Qt::CTRL | Qt::Key_2),
             .beschreibung = u"Die zweite Sprache ist gegeben"_s,
             .menue = M::Abfrage,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.Richtungseintrag(2); }},
            {.handler = &T::Schreibung_Click,
             .beschreibung = u"Unterscheidet beim Prüfen große und kleine Buchstaben"_s,
             .menue = M::Abfrage,
             .trennerDavor = true,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.Schreibung; }},
            {.handler = &T::Leerzeichen_Click,
             .beschreibung =
                 u"Zählt beim Prüfen Leerzeichen am Rand und doppelte Leerzeichen mit"_s,
             .menue = M::Abfrage,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.Leerzeichen; }},
            // The quiz's other ways, each off until chosen.
            {.handler = &T::LoesungZeigen_Click,
             .beschreibung = u"Zeigt nach einer falschen Antwort sofort die Lösung mit den "
                             u"Unterschieden"_s,
             .menue = M::Abfrage,
             .trennerDavor = true,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.LoesungZeigen; }},
            {.handler = &T::Durchgang_Click,
             .taste = taste(Qt::CTRL | Qt::Key_D),
             .beschreibung = u"Fragt jedes Wortpaar einmal ab und fasst den Durchgang zusammen"_s,
             .menue = M::Abfrage,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.DurchgangModus; }},
            {.handler = &T::Karteikarten_Click,
             .beschreibung =
                 u"Zeigt das gegebene Wort als Karte, die umgedreht und bewertet wird"_s,
             .menue = M::Abfrage,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.Karteikarten; }},
            {.handler = &T::Auswahlfragen_Click,
             .beschreibung = u"Bietet vier Antworten zur Auswahl an"_s,
             .menue = M::Abfrage,
             .abhakbar = true,
             .zustand = [](const Z &z) { return z.Auswahlfragen; }},
            // Reading aloud: enabled while there is a word and a voice for it.
            {.fensterbefehl = Fensterbefehl::Vorlesen,
             .taste = taste(Qt::Key_F5),
             .beschreibung = u"Liest das Wort in seiner Sprache vor"_s,
             .menue = M::Abfrage,
             .eintrag = u"&Vorlesen"_s,
             .trennerDavor = true,
             .inDerWortliste = true},
            {.fensterbefehl = Fensterbefehl::FragenVorlesen,
             .beschreibung = u"Liest jede Frage vor, sobald sie erscheint"_s,
             .menue = M::Abfrage,
             .eintrag = u"F&ragen vorlesen"_s,
             .abhakbar = true},
            {.fensterbefehl = Fensterbefehl::Sprachausgabe,
             .beschreibung = u"Wählt Stimme und Tempo für jede Sprache"_s,
             .menue = M::Abfrage,
             .eintrag = u"&Sprachausgabe…"_s},
            {.knopf = S::Help,
             .taste = taste(Qt::Key_F1),
             .beschreibung = u"Öffnet die Hilfe"_s,
             .menue = M::Hilfe,
             .eintrag = u"&Inhalt"_s,
             .inDerWortliste = true},
            {.handler = &T::Ueber_Click,
             .beschreibung = u"Zeigt die Version von Quelvarn"_s,
             .menue = M::Hilfe,
             .eintrag = u"Ü&ber Quelvarn"_s},
            // One key accepts and one cancels in whichever panel is open; the file panel
            // first, as it lies over the others.
            {.knopf = S::Datei,
             .taste = taste(Qt::CTRL | Qt::Key_Return),
             .beschreibung = u"Lädt oder speichert die gewählte Datei"_s},
            {.knopf = S::OK2,
             .taste = taste(Qt::CTRL | Qt::Key_Return),
             .beschreibung = u"Übernimmt die Namen der Sprachen"_s},
            {.knopf = S::Übernehmen,
             .taste = taste(Qt::CTRL | Qt::Key_Return),
             .beschreibung = u"Fügt das eingegebene Wortpaar hinzu"_s},
            {.knopf = S::Abruch,
             .taste = taste(Qt::Key_Escape),
             .beschreibung = u"Schließt die Dateiauswahl"_s},
            {.knopf = S::Abbruch2,
             .taste = taste(Qt::Key_Escape),
             .beschreibung = u"Schließt die Eingabe der Sprachnamen"_s},
            {.knopf = S::Abbruch,
             .taste = taste(Qt::Key_Escape),
             .beschreibung = u"Beendet den Eingabemodus"_s},
        };
        // An entry the model describes is named as the model starts.
        for (Befehl &befehl : b)
            if (befehl.zustand && befehl.eintrag.isEmpty())
                befehl.eintrag = befehl.zustand(Fensterzustand()).Caption;
        return b;
    }();
    return befehle;
}

// PortableText gives English key names, and each table entry is swapped for its German label
// wherever it occurs. Ctrl+Shift+Delete reads "Ctrl+Shift+Del" and then "Strg+Umschalt+Entf", and
// Ctrl+Return becomes "Strg+Eingabetaste". Keys not in the table, such as F1 or Esc, stay as Qt
// writes them.
QString Befehle::TastenText(const QKeySequence &taste)
{
    QString text = taste.toString(QKeySequence::PortableText);
    static const std::pair<QString, QString> deutsch[] = {
        {u"Ctrl+"_s, u"Strg+"_s},
        {u"Shift+"_s, u"Umschalt+"_s},
        {u"Return"_s, u"Eingabetaste"_s},
        {u"Del"_s, u"Entf"_s},
    };
    for (const auto &[englisch, de] : deutsch)
        text.replace(englisch, de);
    return text;
}

// Decides whether Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z belongs to the text box. The event is accepted
// only when the box has its own step to undo or redo and is editable, and is left unaccepted
// otherwise. Returns false, without touching the event, for every other key; true means only that
// the key is one of the three.
bool Befehle::VerlaufstasteVerteilen(const QLineEdit *feld, QKeyEvent *taste)
{
    const QKeyCombination k = taste->keyCombination();
    const bool zurueck = k == QKeyCombination(Qt::CTRL | Qt::Key_Z);
    const bool wieder = k == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
                        k == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!zurueck && !wieder)
        return false;
    // The history that counts depends on the direction: Ctrl+Z asks for undo, and both redo keys
    // ask for redo.
    const bool eigenes = zurueck ? feld->isUndoAvailable() : feld->isRedoAvailable();
    taste->setAccepted(eigenes && !feld->isReadOnly());
    return true;
}

// Walks the table once, in order. `wirkt` later vetoes a button per control. The `ereignis` and
// `fensterbefehl` callbacks are copied into each trigger lambda, so whatever they call must stay
// usable as long as this object lives.
Befehle::Befehle(QWidget *fenster, QMenuBar *leiste, const Steuerelemente &elemente,
                 std::function<void(Handler)> ereignis,
                 std::function<void(Fensterbefehl)> fensterbefehl,
                 std::function<bool(Steuerelement)> wirkt)
    : QObject(fenster), m_fenster(fenster), m_wirkt(std::move(wirkt))
{
    // Indexed by Menue's numeric value. Slot 0 holds no menu, so only entries that get no menu
    // action can carry that value.
    const std::array<QMenu *, 5> menues{
        nullptr, leiste->addMenu(u"&Datei"_s), leiste->addMenu(u"&Vokabeln"_s),
        leiste->addMenu(u"&Abfrage"_s), leiste->addMenu(u"&Hilfe"_s)};
    // One group for the two direction entries; a QActionGroup is exclusive by default, so checking
    // one unchecks the other.
    auto *richtungen = new QActionGroup(this);
    for (const Befehl &b : Tabelle()) {
        // Null when the entry names no control or its control is not a button. Such an entry needs
        // a handler or a window command instead, which the assert checks in debug builds.
        auto *knopf = b.knopf ? qobject_cast<QAbstractButton *>(elemente[*b.knopf]) : nullptr;
        Q_ASSERT(knopf || b.handler || b.fensterbefehl != Fensterbefehl::Keiner);
        // Buttons get tooltips such as "Beginnt eine neue Vokabelsammlung (Strg+N)".
        if (knopf)
            knopf->setToolTip(u"%1 (%2)"_s.arg(b.beschreibung, TastenText(b.taste)));
        // An entry without menu text whose key an earlier binding already has adds its button to
        // that binding instead of making a second QShortcut for the same key. Ctrl+Return thus
        // binds the Datei, OK2 and Übernehmen buttons once, in that order, and Escape binds the
        // three cancel buttons. Without a button, the entry falls through and gets a binding of
        // its own.
        if (b.eintrag.isEmpty()) {
            const auto gleich =
                std::find_if(m_bindungen.begin(), m_bindungen.end(),
                             [&](const Bindung &x) { return x.befehl->taste == b.taste; });
            if (gleich != m_bindungen.end() && knopf) {
                gleich->knoepfe << Knopf{*b.knopf, knopf};
                continue;
            }
        }
        Bindung bindung{&b, {}};
        if (knopf)
            bindung.knoepfe << Knopf{*b.knopf, knopf};
        // The trigger looks up its binding by index when it fires, not through a reference taken
        // now. append may reallocate m_bindungen, and buttons that join this binding later must be
        // seen too. The index is right because this binding is appended at position `nummer`
        // below.
        const qsizetype nummer = m_bindungen.size();
        // A binding with buttons clicks the first usable one and does nothing when none is usable.
        // Otherwise it calls the handler, or, when there is none, passes the window command.
        const auto ausloesen = [this, nummer, ereignis, fensterbefehl] {
            const Bindung &x = m_bindungen.at(nummer);
            if (!x.knoepfe.isEmpty()) {
                if (QAbstractButton *ziel = this->ziel(x))
                    ziel->click();
            } else if (x.befehl->handler) {
                ereignis(x.befehl->handler);
            } else {
                fensterbefehl(x.befehl->fensterbefehl);
            }
        };
        if (!b.eintrag.isEmpty()) {
            // at() throws for a value outside the five slots instead of reading past the array.
            QMenu *menue = menues.at(size_t(b.menue));
            if (b.trennerDavor)
                menue->addSeparator();
            QAction *eintrag = menue->addAction(b.eintrag);
            // Menu entries carry their key as an action shortcut; Wiederherstellen is the one
            // entry with a second key, Ctrl+Y.
            eintrag->setShortcuts(b.zweiteTaste.isEmpty()
                                      ? QList<QKeySequence>{b.taste}
                                      : QList<QKeySequence>{b.taste, b.zweiteTaste});
            eintrag->setStatusTip(b.beschreibung);
            eintrag->setCheckable(b.abhakbar);
            // The option buttons' entries are one group, as the buttons are.
            if (b.abhakbar && knopf)
                eintrag->setActionGroup(richtungen);
            connect(eintrag, &QAction::triggered, this, ausloesen);
            bindung.eintrag = eintrag;
        } else {
            // Owned by the window; WindowShortcut makes it fire while the focus is anywhere in
            // that window.
            auto *kuerzel = new QShortcut(b.taste, fenster);
            kuerzel->setContext(Qt::WindowShortcut);
            // The keypad's Enter is the same key as Return.
            if (b.taste == QKeySequence(Qt::CTRL | Qt::Key_Return))
                kuerzel->setKeys({b.taste, QKeySequence(Qt::CTRL | Qt::Key_Enter)});
            connect(kuerzel, &QShortcut::activated, this, ausloesen);
            bindung.kuerzel = kuerzel;
        }
        m_bindungen.append(bindung);
    }
}

// Tries the binding's buttons in table order and returns the first that is visible within the
// window, enabled and accepted by `wirkt`. isVisibleTo judges against the window, so a button on a
// shown panel counts even while the window itself is hidden.
QAbstractButton *Befehle::ziel(const Bindung &b) const
{
    for (const auto &[element, knopf] : b.knoepfe)
        if (knopf->isVisibleTo(m_fenster) && knopf->isEnabled() && m_wirkt(element))
            return knopf;
    return nullptr;
}

// Only bindings with a menu action are returned, in table order; an inDerWortliste entry that
// ended up as a bare shortcut is left out.
QList<QAction *> Befehle::WortlistenEintraege() const
{
    QList<QAction *> eintraege;
    for (const Bindung &b : m_bindungen)
        if (b.befehl->inDerWortliste && b.eintrag)
            eintraege << b.eintrag;
    return eintraege;
}

// A null handler matches nothing, instead of matching the first entry without a handler. The first
// match is returned, and that is null when its binding has no menu action.
QAction *Befehle::Eintrag(Handler handler) const
{
    for (const Bindung &b : m_bindungen)
        if (handler && b.befehl->handler == handler)
            return b.eintrag;
    return nullptr;
}

// Keiner matches nothing, like a null handler above.
QAction *Befehle::Eintrag(Fensterbefehl befehl) const
{
    for (const Bindung &b : m_bindungen)
        if (befehl != Fensterbefehl::Keiner && b.befehl->fensterbefehl == befehl)
            return b.eintrag;
    return nullptr;
}

// Window commands without a `zustand` are left as they are here. Every other binding is enabled
// when it has no buttons, or when one of them would take the click now. An entry with a `zustand`
// also gets its text, its check mark and the model's Enabled, which can only narrow that.
void Befehle::Aktualisieren(const Fensterzustand &z)
{
    for (const Bindung &b : std::as_const(m_bindungen)) {
        if (b.befehl->fensterbefehl != Fensterbefehl::Keiner && !b.befehl->zustand)
            continue;
        bool kann = b.knoepfe.isEmpty() || ziel(b) != nullptr;
        // A checkable entry checks itself when chosen; the model decides whether it stays.
        if (b.befehl->zustand) {
            const Menuepunkt punkt = b.befehl->zustand(z);
            b.eintrag->setText(punkt.Caption);
            b.eintrag->setChecked(punkt.Checked);
            kann = kann && punkt.Enabled;
        }
        // Each binding has either a menu action or a shortcut, and whichever it has follows
        // `kann`.
        if (b.eintrag)
            b.eintrag->setEnabled(kann);
        if (b.kuerzel)
            b.kuerzel->setEnabled(kann);
    }
}
