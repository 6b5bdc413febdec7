/*
 * Drives the reading-aloud actions against a Vorleser. It picks the word to read, from the
 * word-list window while that is active and otherwise from the main window, reads it, and keeps
 * the action's enabled state, tooltip and check mark in step with Grund. Aktualisieren reruns
 * whenever the model is shown, the engine's state changes, the focus or active window changes, or
 * the word list's current word changes. A request made while the engine is still starting waits in
 * m_wartend and is carried out on the first state change after the start is over. When no voice
 * speaks a language name, the learner is asked for an installed language the first time that name
 * is met.
 */
#include "ui/vorlesesteuerung.h"

#include "dokument/vokabeldokument.h"
#include "sprache/sprachnamen.h"
#include "sprache/sprecher.h"
#include "trainer/meldungsdienst.h"
#include "ui/befehle.h"
#include "ui/hauptfenster.h"
#include "ui/sprachausgabedialog.h"
#include "ui/wortlistenfenster.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

// All three actions come from the main window's command table, so that table must exist before
// this object is built.
Vorlesesteuerung::Vorlesesteuerung(Hauptfenster &haupt, Vorleser &vorleser,
                                   Meldungsdienst &meldungen)
    : m_haupt(haupt), m_vorleser(vorleser), m_meldungen(meldungen),
      m_vorlesen(haupt.Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Vorlesen)),
      m_fragen(haupt.Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::FragenVorlesen)),
      m_einstellungen(haupt.Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Sprachausgabe))
{
    connect(m_vorlesen, &QAction::triggered, this, &Vorlesesteuerung::Vorlesen);
    connect(m_fragen, &QAction::triggered, this, &Vorlesesteuerung::FragenVorlesenUmschalten);
    connect(m_einstellungen, &QAction::triggered, this, &Vorlesesteuerung::EinstellungenZeigen);
    // The menu shows why "Vorlesen" is disabled.
    for (QObject *o : m_vorlesen->associatedObjects())
        if (auto *menue = qobject_cast<QMenu *>(o))
            menue->setToolTipsVisible(true);
    // A QAction's shortcut only fires while the action is enabled, so this second shortcut takes
    // the same key while it is disabled and announces the reason. Its key is read only here, so a
    // later change to the action's key does not reach it. ApplicationShortcut lets it fire in the
    // word list too.
    m_warum = new QShortcut(m_vorlesen->shortcut(), &haupt);
    m_warum->setContext(Qt::ApplicationShortcut);
    connect(m_warum, &QShortcut::activated, this, [this] { m_haupt.Ansagen(Grund()); });

    connect(&haupt, &Hauptfenster::modellGezeigt, this, &Vorlesesteuerung::Aktualisieren);
    connect(&vorleser, &Vorleser::zustandGeaendert, this, [this] {
        const Sprecher *sprecher = m_vorleser.AktuellerSprecher();
        // std::exchange clears m_wartend before the word is used, so a waiting word is read at
        // most once. State changes that come before the start is over leave it waiting.
        if (m_wartend && sprecher && sprecher->StartVorbei()) {
            const Vorleser::Wort wort = *std::exchange(m_wartend, std::nullopt);
            // A start that failed is said now, to the learner who asked.
            if (const QString grund = m_vorleser.Hindernis(); !grund.isEmpty())
                m_meldungen.Hinweis(grund);
            else
                vorlesen(wort);
        }
        Aktualisieren();
    });
    // Once the event that showed the question is done, so that the note follows what
    // the screen reader hears of the question.
    connect(&vorleser, &Vorleser::nichtVorgelesen, this, [this](const QString &grund) {
        QTimer::singleShot(0, this, [this, grund] { m_haupt.Ansagen(grund); });
    });
    // The active window decides what "Vorlesen" reads.
    const auto fensterGewechselt = [this] {
        wortlisteVerbinden();
        Aktualisieren();
    };
    connect(qApp, &QApplication::focusChanged, this, fensterGewechselt);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, fensterGewechselt);
    Aktualisieren();
}

void Vorlesesteuerung::wortlisteVerbinden()
{
    // Connects at most once. The list window may be created after this object, so every focus
    // change tries again; the QPointer drops a destroyed window so that a new one gets connected.
    if (m_wortliste || !m_haupt.Wortliste())
        return;
    m_wortliste = m_haupt.Wortliste();
    connect(m_wortliste, &Wortlistenfenster::aktuellesWortGeaendert, this,
            &Vorlesesteuerung::Aktualisieren);
}

std::optional<Vorleser::Wort> Vorlesesteuerung::ZuLesen() const
{
    if (m_wortliste && m_wortliste->isActiveWindow()) {
        const auto zelle = m_wortliste->AktuellesWort();
        if (!zelle)
            return std::nullopt;
        // The cell's column picks which of the document's two languages the word is in.
        return Vorleser::Wort{zelle->first, m_vorleser.Dokument().Sprache(zelle->second)};
    }
    return m_vorleser.WortAufDemSchirm();
}

QString Vorlesesteuerung::Grund() const
{
    // The order of checks matters: an obstacle for the whole engine comes first, then having
    // nothing to read, then an obstacle for the word's own language. An empty result means reading
    // can go ahead.
    if (QString grund = m_vorleser.Hindernis(); !grund.isEmpty())
        return grund;
    const auto wort = ZuLesen();
    // A word of only blanks counts as nothing to read.
    if (!wort || wort->text.trimmed().isEmpty())
        return Vorleser::Grund(Vorleser::Ergebnis::NichtsDa, {});
    return m_vorleser.Hindernis(wort->sprachname);
}

void Vorlesesteuerung::Aktualisieren()
{
    const QString grund = Grund();
    const bool kann = grund.isEmpty();
    m_vorlesen->setEnabled(kann);
    m_warum->setEnabled(!kann);
    // Nothing to read needs no reason beyond what the entry does.
    const bool nichtsDa = grund == Vorleser::Grund(Vorleser::Ergebnis::NichtsDa, {});
    m_vorlesen->setToolTip(
        kann || nichtsDa
            ? u"%1 (%2)"_s.arg(m_vorlesen->statusTip(), Befehle::TastenText(m_vorlesen->shortcut()))
            : grund);
    // Takes the check mark from the Vorleser, so it stays right even when the option changed
    // somewhere else.
    m_fragen->setChecked(m_vorleser.FragenVorlesen());
}

void Vorlesesteuerung::Vorlesen()
{
    if (const auto wort = ZuLesen())
        vorlesen(*wort);
}

void Vorlesesteuerung::vorlesen(const Vorleser::Wort &wort)
{
    Vorleser::Ergebnis ergebnis = m_vorleser.Sprechen(wort.text, wort.sprachname);
    // The engine starts with this first word, which it reads once it is up.
    if (ergebnis == Vorleser::Ergebnis::Wartet) {
        m_wartend = wort;
        return;
    }
    // The name is marked as asked before the dialog opens, so cancelling also counts. The next
    // attempt then falls through to the hint below instead of asking again.
    if (ergebnis == Vorleser::Ergebnis::KeineStimme && !m_vorleser.Gefragt(wort.sprachname)) {
        m_vorleser.GefragtMerken(wort.sprachname);
        if (const auto sprache = spracheErfragen(wort.sprachname)) {
            Vorleser::Stimmwahl wahl = m_vorleser.Wahl(wort.sprachname);
            // Only the language in the stored choice for this name changes; its other settings
            // stay as they were.
            wahl.sprache = sprache->name();
            m_vorleser.WahlSetzen(wort.sprachname, wahl);
            // One retry only. If it still finds no voice, the hint below reports it.
            ergebnis = m_vorleser.Sprechen(wort.text, wort.sprachname);
        } else {
            return;
        }
    }
    // Other results, such as Wartet after the retry, say nothing here.
    if (ergebnis == Vorleser::Ergebnis::ZuLang || ergebnis == Vorleser::Ergebnis::KeineStimme)
        m_meldungen.Hinweis(Vorleser::Grund(ergebnis, wort.sprachname));
}

std::optional<QLocale> Vorlesesteuerung::spracheErfragen(const QString &sprachname)
{
    const Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    if (!sprecher)
        return std::nullopt;
    QList<QLocale> sprachen = sprecher->Sprachen();
    // Sorted by the name shown, compared with the locale's rules. The entries are built from this
    // same order, so an entry's index is the index of its locale.
    std::sort(sprachen.begin(), sprachen.end(), [](const QLocale &a, const QLocale &b) {
        return Sprachnamen::Anzeige(a).localeAwareCompare(Sprachnamen::Anzeige(b)) < 0;
    });
    QStringList eintraege;
    for (const QLocale &s : std::as_const(sprachen))
        eintraege << Sprachnamen::Anzeige(s);
    // Uses the active window as the parent, so the dialog opens over the word list when that is in
    // front.
    QWidget *eltern = QApplication::activeWindow() ? QApplication::activeWindow() : &m_haupt;
    bool gewaehlt = false;
    const QString wahl = QInputDialog::getItem(
        eltern, u"Vorlesen"_s,
        u"Keine Stimme spricht „%1“. In welcher Sprache soll Quelvarn „%1“ vorlesen?"_s.arg(
            sprachname.trimmed()),
        eintraege, 0, false, &gewaehlt);
    // Maps the text back to a locale. If two entries show the same name, the first one wins.
    const auto nummer = eintraege.indexOf(wahl);
    if (!gewaehlt || nummer < 0)
        return std::nullopt;
    return sprachen.at(nummer);
}

void Vorlesesteuerung::FragenVorlesenUmschalten()
{
    m_vorleser.FragenVorlesenSetzen(!m_vorleser.FragenVorlesen());
    Aktualisieren();
}

void Vorlesesteuerung::EinstellungenZeigen()
{
    // The dialog lists the voices, which the engine knows once it is up.
    if (Sprecher *sprecher = m_vorleser.AktuellerSprecher())
        sprecher->Bereitmachen();
    const Vokabeldokument &dokument = m_vorleser.Dokument();
    QStringList namen;
    // Both columns, trimmed, with empty names skipped and duplicates dropped: "Englisch" and "
    // Englisch " give one entry.
    for (int spalte = 0; spalte < 2; ++spalte)
        if (!dokument.Sprache(spalte).trimmed().isEmpty() &&
            !namen.contains(dokument.Sprache(spalte).trimmed()))
            namen << dokument.Sprache(spalte).trimmed();
    QWidget *eltern = QApplication::activeWindow() ? QApplication::activeWindow() : &m_haupt;
    SprachausgabeDialog dialog(m_vorleser, namen, eltern);
    dialog.exec();
    // The dialog may have changed voices or options, so the actions are refreshed once it closes.
    Aktualisieren();
}
