/*
 * Builds window-wide keyboard shortcuts from a fixed command table and gives each command's button
 * a tooltip with its description and key. Commands that share a key share one QShortcut, and its
 * binding lists their buttons in table order. When the key is pressed, the first of those buttons
 * that is visible within the window and enabled is clicked. Aktualisieren turns off each shortcut
 * that has no such button, so the key reaches the focused control, and it needs calling again
 * whenever buttons appear or hide.
 */
#include "ui/tastenkuerzel.h"

#include "ui/steuerelemente.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<Tastenkuerzel::Befehl> &Tastenkuerzel::Befehle()
{
    // Desktop conventions where there are some; no key that edits text in a text box
    // (Ctrl+A, C, V, X, Z, Y, E, K, U, Ctrl+Del, ...), so that those keep working there.
    using S = Steuerelement;
    // Built on the first call and then kept. Within a shared key, the order here is the order in
    // which ziel tries the buttons.
    static const QList<Befehl> befehle{
        {S::Neu, QKeySequence(Qt::CTRL | Qt::Key_N), u"Beginnt eine neue Vokabelsammlung"_s},
        {S::Laden, QKeySequence(Qt::CTRL | Qt::Key_O), u"Lädt eine Vokabeldatei"_s},
        {S::Speichern, QKeySequence(Qt::CTRL | Qt::Key_S),
         u"Speichert die Vokabeln in eine Datei"_s},
        {S::Eingeben, QKeySequence(Qt::CTRL | Qt::Key_I), u"Neue Wortpaare eingeben"_s},
        {S::Abfragen, QKeySequence(Qt::CTRL | Qt::Key_F), u"Fragt ein zufälliges Wortpaar ab"_s},
        {S::Automatik, QKeySequence(Qt::CTRL | Qt::Key_L),
         u"Zeigt ein zufälliges Wortpaar mit Übersetzung"_s},
        {S::Löschen, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
         u"Löscht das beim Lernen gezeigte Wortpaar"_s},
        {S::Help, QKeySequence(Qt::Key_F1), u"Öffnet die Hilfe"_s},
        {S::Beenden, QKeySequence(Qt::CTRL | Qt::Key_Q), u"Beendet Quelvarn, ohne zu speichern"_s},
        {S::Prüfen, QKeySequence(Qt::CTRL | Qt::Key_P), u"Prüft die Antwort"_s},
        {S::Command1, QKeySequence(Qt::CTRL | Qt::Key_R), u"Zeigt die richtige Antwort"_s},
        {S::Option1, QKeySequence(Qt::CTRL | Qt::Key_1), u"Die erste Sprache ist gegeben"_s},
        {S::Option2, QKeySequence(Qt::CTRL | Qt::Key_2), u"Die zweite Sprache ist gegeben"_s},
        // One key accepts and one cancels in whichever panel is open; the file panel
        // first, as it lies over the others.
        {S::Datei, QKeySequence(Qt::CTRL | Qt::Key_Return),
         u"Lädt oder speichert die gewählte Datei"_s},
        {S::OK2, QKeySequence(Qt::CTRL | Qt::Key_Return), u"Übernimmt die Namen der Sprachen"_s},
        {S::Übernehmen, QKeySequence(Qt::CTRL | Qt::Key_Return),
         u"Fügt das eingegebene Wortpaar hinzu"_s},
        {S::Abruch, QKeySequence(Qt::Key_Escape), u"Schließt die Dateiauswahl"_s},
        {S::Abbruch2, QKeySequence(Qt::Key_Escape), u"Schließt die Eingabe der Sprachnamen"_s},
        {S::Abbruch, QKeySequence(Qt::Key_Escape), u"Beendet den Eingabemodus"_s},
    };
    return befehle;
}

QString Tastenkuerzel::TastenText(const QKeySequence &taste)
{
    // PortableText spells modifiers in English whatever the platform, so the replacements below
    // always find them; Ctrl+Shift+Del becomes "Strg+Umschalt+Entf".
    QString text = taste.toString(QKeySequence::PortableText);
    static const std::pair<QString, QString> deutsch[] = {
        {u"Ctrl+"_s, u"Strg+"_s},
        {u"Shift+"_s, u"Umschalt+"_s},
        {u"Return"_s, u"Eingabetaste"_s},
        {u"Del"_s, u"Entf"_s},
    };
    // Each pair replaces every occurrence in the text. Keys with no entry, such as Esc or F1, stay
    // as Qt writes them.
    for (const auto &[englisch, de] : deutsch)
        text.replace(englisch, de);
    return text;
}

Tastenkuerzel::Tastenkuerzel(QWidget *fenster, const Steuerelemente &elemente)
    : QObject(fenster), m_fenster(fenster)
{
    for (const Befehl &b : Befehle()) {
        auto *knopf = qobject_cast<QAbstractButton *>(elemente[b.knopf]);
        // This holds only for buttons; Q_ASSERT checks it in debug builds alone.
        Q_ASSERT(knopf);
        knopf->setToolTip(u"%1 (%2)"_s.arg(b.beschreibung, TastenText(b.taste)));
        // A key that is already bound gets this button added to the existing binding instead of a
        // second QShortcut. Two enabled shortcuts with one key in the same window are ambiguous to
        // Qt, and neither would fire.
        auto gleich = std::find_if(m_bindungen.begin(), m_bindungen.end(),
                                   [&](const Bindung &x) { return x.kuerzel->key() == b.taste; });
        if (gleich != m_bindungen.end()) {
            gleich->knoepfe << knopf;
            continue;
        }
        // Parented to the window, so the window owns and deletes it.
        auto *kuerzel = new QShortcut(b.taste, fenster);
        kuerzel->setContext(Qt::WindowShortcut);
        // The keypad's Enter is the same key as Return.
        if (b.taste == QKeySequence(Qt::CTRL | Qt::Key_Return))
            kuerzel->setKeys(QList<QKeySequence>{b.taste, QKeySequence(Qt::CTRL | Qt::Key_Enter)});
        // The lambda captures the index rather than a reference, because appending can reallocate
        // m_bindungen. Bindings are only ever appended, so the index stays valid.
        const qsizetype nummer = m_bindungen.size();
        connect(kuerzel, &QShortcut::activated, this, [this, nummer] {
            if (QAbstractButton *knopf = ziel(m_bindungen.at(nummer)))
                knopf->click();
        });
        m_bindungen.append({kuerzel, {knopf}});
    }
    // Sets the initial enabled state from the buttons' visibility now.
    Aktualisieren();
}

QAbstractButton *Tastenkuerzel::ziel(const Bindung &b) const
{
    // isVisibleTo checks every ancestor up to the window, so a button inside a hidden panel counts
    // as out of sight even while the window itself is hidden.
    for (QAbstractButton *knopf : b.knoepfe)
        if (knopf->isVisibleTo(m_fenster) && knopf->isEnabled())
            return knopf;
    // With no target, Aktualisieren disables the shortcut, and an activation that still arrives
    // clicks nothing.
    return nullptr;
}

void Tastenkuerzel::Aktualisieren()
{
    // as_const keeps the loop from detaching the implicitly shared list.
    for (const Bindung &b : std::as_const(m_bindungen))
        b.kuerzel->setEnabled(ziel(b) != nullptr);
}
