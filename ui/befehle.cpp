#include "ui/befehle.h"

#include "ui/steuerelemente.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

const QList<Befehle::Befehl> &Befehle::Tabelle()
{
    // Desktop conventions where there are some; no key that edits text in a text box
    // (Ctrl+A, C, V, X, Z, Y, E, K, U, Ctrl+Del, ...), so that those keep working there.
    using S = Steuerelement;
    using F = Fensterbefehl;
    using M = Menue;
    const auto taste = [](QKeyCombination k) { return QKeySequence(k); };
    static const QList<Befehl> befehle{
        {S::Neu, F::Keiner, taste(Qt::CTRL | Qt::Key_N), u"Beginnt eine neue Vokabelsammlung"_s,
         M::Datei, u"&Neu"_s},
        {S::Laden, F::Keiner, taste(Qt::CTRL | Qt::Key_O), u"Lädt eine Vokabeldatei"_s, M::Datei,
         u"&Laden"_s},
        {S::Speichern, F::Keiner, taste(Qt::CTRL | Qt::Key_S),
         u"Speichert die Vokabeln in eine Datei"_s, M::Datei, u"&Speichern"_s},
        {std::nullopt, F::Oeffnen, taste(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
         u"Lädt eine Vokabeldatei aus einem beliebigen Ordner"_s, M::Datei, u"Ö&ffnen…"_s, true},
        {std::nullopt, F::SpeichernUnter, taste(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         u"Speichert die Vokabeln in einem beliebigen Ordner"_s, M::Datei, u"Speichern &unter…"_s},
        {S::Beenden, F::Keiner, taste(Qt::CTRL | Qt::Key_Q),
         u"Beendet Quelvarn, ohne zu speichern"_s, M::Datei, u"&Beenden"_s, true},
        {S::Eingeben, F::Keiner, taste(Qt::CTRL | Qt::Key_I), u"Neue Wortpaare eingeben"_s,
         M::Vokabeln, u"&Eingabe"_s},
        {std::nullopt, F::Wortliste, taste(Qt::CTRL | Qt::Key_T),
         u"Zeigt alle Wortpaare zum Suchen und Bearbeiten"_s, M::Vokabeln, u"&Wortliste"_s},
        {S::Löschen, F::Keiner, taste(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
         u"Löscht das beim Lernen gezeigte Wortpaar"_s, M::Vokabeln, u"&Löschen"_s},
        {S::Abfragen, F::Keiner, taste(Qt::CTRL | Qt::Key_F), u"Fragt ein zufälliges Wortpaar ab"_s,
         M::Abfrage, u"&Abfrage"_s},
        {S::Automatik, F::Keiner, taste(Qt::CTRL | Qt::Key_L),
         u"Zeigt ein zufälliges Wortpaar mit Übersetzung"_s, M::Abfrage, u"&Lernen"_s},
        {S::Prüfen, F::Keiner, taste(Qt::CTRL | Qt::Key_P), u"Prüft die Antwort"_s, M::Abfrage,
         u"&Prüfen"_s},
        {S::Command1, F::Keiner, taste(Qt::CTRL | Qt::Key_R), u"Zeigt die richtige Antwort"_s,
         M::Abfrage, u"A&uflösen"_s},
        // The model gives the text, with the count of pairs left.
        {std::nullopt, F::FehlerWiederholen, taste(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
         u"Fragt nur die falsch beantworteten und aufgelösten Wortpaare ab"_s, M::Abfrage,
         u"&Fehler wiederholen"_s, true},
        // Named after the languages once they are known.
        {S::Option1, F::Keiner, taste(Qt::CTRL | Qt::Key_1), u"Die erste Sprache ist gegeben"_s,
         M::Abfrage, u"Sprache 1 gegeben"_s, true},
        {S::Option2, F::Keiner, taste(Qt::CTRL | Qt::Key_2), u"Die zweite Sprache ist gegeben"_s,
         M::Abfrage, u"Sprache 2 gegeben"_s},
        {std::nullopt, F::Schreibung, QKeySequence(),
         u"Unterscheidet beim Prüfen große und kleine Buchstaben"_s, M::Abfrage,
         u"&Groß- und Kleinschreibung beachten"_s, true},
        {std::nullopt, F::Leerzeichen, QKeySequence(),
         u"Zählt beim Prüfen Leerzeichen am Rand und doppelte Leerzeichen mit"_s, M::Abfrage,
         u"L&eerzeichen beachten"_s},
        {S::Help, F::Keiner, taste(Qt::Key_F1), u"Öffnet die Hilfe"_s, M::Hilfe, u"&Inhalt"_s},
        {std::nullopt, F::Ueber, QKeySequence(), u"Zeigt die Version von Quelvarn"_s, M::Hilfe,
         u"Ü&ber Quelvarn"_s},
        // One key accepts and one cancels in whichever panel is open; the file panel
        // first, as it lies over the others.
        {S::Datei, F::Keiner, taste(Qt::CTRL | Qt::Key_Return),
         u"Lädt oder speichert die gewählte Datei"_s},
        {S::OK2, F::Keiner, taste(Qt::CTRL | Qt::Key_Return),
         u"Übernimmt die Namen der Sprachen"_s},
        {S::Übernehmen, F::Keiner, taste(Qt::CTRL | Qt::Key_Return),
         u"Fügt das eingegebene Wortpaar hinzu"_s},
        {S::Abruch, F::Keiner, taste(Qt::Key_Escape), u"Schließt die Dateiauswahl"_s},
        {S::Abbruch2, F::Keiner, taste(Qt::Key_Escape), u"Schließt die Eingabe der Sprachnamen"_s},
        {S::Abbruch, F::Keiner, taste(Qt::Key_Escape), u"Beendet den Eingabemodus"_s},
    };
    return befehle;
}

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

Befehle::Befehle(QWidget *fenster, QMenuBar *leiste, const Steuerelemente &elemente,
                 std::function<void(Fensterbefehl)> ausfuehren,
                 std::function<bool(Steuerelement)> wirkt)
    : QObject(fenster), m_fenster(fenster), m_wirkt(std::move(wirkt))
{
    const std::array<QMenu *, 5> menues{
        nullptr, leiste->addMenu(u"&Datei"_s), leiste->addMenu(u"&Vokabeln"_s),
        leiste->addMenu(u"&Abfrage"_s), leiste->addMenu(u"&Hilfe"_s)};
    auto *richtungen = new QActionGroup(this);
    for (const Befehl &b : Tabelle()) {
        auto *knopf = b.knopf ? qobject_cast<QAbstractButton *>(elemente[*b.knopf]) : nullptr;
        Q_ASSERT(knopf || b.fensterbefehl != Fensterbefehl::Keiner);
        if (knopf)
            knopf->setToolTip(u"%1 (%2)"_s.arg(b.beschreibung, TastenText(b.taste)));
        if (b.eintrag.isEmpty()) {
            const auto gleich = std::find_if(m_bindungen.begin(), m_bindungen.end(),
                                             [&](const Bindung &x) { return x.taste == b.taste; });
            if (gleich != m_bindungen.end() && knopf) {
                gleich->knoepfe << Knopf{*b.knopf, knopf};
                continue;
            }
        }
        Bindung bindung{b.fensterbefehl, b.taste, {}};
        if (knopf)
            bindung.knoepfe << Knopf{*b.knopf, knopf};
        const qsizetype nummer = m_bindungen.size();
        const auto ausloesen = [this, nummer, ausfuehren, was = b.fensterbefehl] {
            const Bindung &x = m_bindungen.at(nummer);
            if (x.knoepfe.isEmpty())
                ausfuehren(was);
            else if (QAbstractButton *ziel = this->ziel(x))
                ziel->click();
        };
        if (!b.eintrag.isEmpty()) {
            QMenu *menue = menues.at(size_t(b.menue));
            if (b.trennerDavor)
                menue->addSeparator();
            QAction *eintrag = menue->addAction(b.eintrag);
            eintrag->setShortcut(b.taste);
            eintrag->setStatusTip(b.beschreibung);
            if (b.knopf == Steuerelement::Option1 || b.knopf == Steuerelement::Option2) {
                eintrag->setCheckable(true);
                eintrag->setActionGroup(richtungen);
                (b.knopf == Steuerelement::Option1 ? m_richtung1 : m_richtung2) = eintrag;
            }
            const std::pair<Fensterbefehl, Menuepunkt Fensterzustand::*> punkte[] = {
                {Fensterbefehl::FehlerWiederholen, &Fensterzustand::FehlerWiederholen},
                {Fensterbefehl::Schreibung, &Fensterzustand::Schreibung},
                {Fensterbefehl::Leerzeichen, &Fensterzustand::Leerzeichen},
            };
            for (const auto &[befehl, punkt] : punkte)
                if (b.fensterbefehl == befehl) {
                    eintrag->setCheckable(true);
                    m_menuepunkte.emplace_back(punkt, eintrag);
                }
            connect(eintrag, &QAction::triggered, this, ausloesen);
            bindung.eintrag = eintrag;
        } else {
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

QAbstractButton *Befehle::ziel(const Bindung &b) const
{
    for (const auto &[element, knopf] : b.knoepfe)
        if (knopf->isVisibleTo(m_fenster) && knopf->isEnabled() && m_wirkt(element))
            return knopf;
    return nullptr;
}

QAction *Befehle::Eintrag(Fensterbefehl befehl) const
{
    for (const Bindung &b : m_bindungen)
        if (b.fensterbefehl == befehl && befehl != Fensterbefehl::Keiner)
            return b.eintrag;
    return nullptr;
}

void Befehle::Aktualisieren(const Fensterzustand &z)
{
    for (const Bindung &b : std::as_const(m_bindungen)) {
        const bool kann = b.knoepfe.isEmpty() || ziel(b) != nullptr;
        if (b.eintrag)
            b.eintrag->setEnabled(kann);
        if (b.kuerzel)
            b.kuerzel->setEnabled(kann);
    }
    m_richtung1->setText(z.SpracheGenannt(1) + u" gegeben"_s);
    m_richtung2->setText(z.SpracheGenannt(2) + u" gegeben"_s);
    m_richtung1->setChecked(z.Option1.Value);
    m_richtung2->setChecked(z.Option2.Value);
    // A checkable entry checks itself when chosen; the model decides whether it stays.
    for (const auto &[punkt, eintrag] : m_menuepunkte) {
        eintrag->setText((z.*punkt).Caption);
        eintrag->setChecked((z.*punkt).Checked);
        eintrag->setEnabled((z.*punkt).Enabled);
    }
}
