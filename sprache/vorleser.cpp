/*
 * Decides when and how words are read aloud through a Sprecher, which may be null, in which case
 * nothing is spoken and Hindernis says no engine is installed. It reads each new question on the
 * exercise's paarGezeigt, stops speech when the document is reset, and passes on the speaker's and
 * the document's changes as its own zustandGeaendert for the window. The two switches and the
 * voice chosen for each language are read from the settings once, at construction, and written
 * back on each change. Sprechen checks start, engine trouble, empty text, length and voice in that
 * order and returns the first Ergebnis that stops it; a question that comes during the start waits
 * in m_wartendeFrage.
 */
#include "sprache/vorleser.h"

#include "dokument/vokabeldokument.h"
#include "sprache/sprachnamen.h"
#include "sprache/sprecher.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString Schluessel(const QString &sprachname)
{
    // Only the ends are trimmed: "Englisch " and "Englisch" share a choice, "englisch" does not.
    return sprachname.trimmed();
}

} // namespace

Vorleser::Vorleser(const Uebung &uebung, Sprecher *sprecher, QSettings *einstellungen,
                   QObject *parent)
    : QObject(parent), m_uebung(uebung), m_sprecher(sprecher), m_einstellungen(einstellungen),
      m_fragenVorlesen(m_einstellungen.FragenVorlesen()),
      m_nebenBildschirmleser(m_einstellungen.NebenBildschirmleser()),
      m_wahlen(m_einstellungen.Stimmwahlen())
{
    if (m_sprecher)
        connect(m_sprecher, &Sprecher::zustandGeaendert, this, [this] {
            // A question that came while the engine started is read once it is up,
            // unless the next one came first.
            if (m_wartendeFrage && m_sprecher->StartVorbei()) {
                const auto [id, richtung] = *std::exchange(m_wartendeFrage, std::nullopt);
                // The pair may have changed while the engine started; a question no longer shown
                // is dropped.
                if (m_uebung.GezeigtesPaar() == id)
                    paarGezeigt(id, richtung);
            }
            Q_EMIT zustandGeaendert();
        });
    connect(&uebung, &Uebung::paarGezeigt, this, &Vorleser::paarGezeigt);
    // A new vocabulary may name other languages.
    connect(&uebung.Dokument(), &Vokabeldokument::zurueckgesetzt, this, [this] {
        // Stops a word of the old vocabulary that may still be speaking.
        Anhalten();
        Q_EMIT zustandGeaendert();
    });
    connect(&uebung.Dokument(), &Vokabeldokument::sprachenGeaendert, this,
            &Vorleser::zustandGeaendert);
}

Vorleser::~Vorleser() = default;

const Vokabeldokument &Vorleser::Dokument() const
{
    return m_uebung.Dokument();
}

QString Vorleser::Hindernis() const
{
    if (!m_sprecher)
        return Sprecher::KeineSprachausgabe();
    switch (m_sprecher->AktuellerZustand()) {
    case Sprecher::Zustand::Ruht:
        // It starts on the first word.
        return {};
    case Sprecher::Zustand::Startet:
        return u"Die Sprachausgabe startet noch."_s;
    case Sprecher::Zustand::Fehlt:
    case Sprecher::Zustand::Fehler: {
        const QString text = m_sprecher->Fehlertext();
        return text.isEmpty() ? u"Die Sprachausgabe meldet einen Fehler."_s : text;
    }
    case Sprecher::Zustand::Bereit:
    case Sprecher::Zustand::Spricht:
        break;
    }
    // The engine is up, but a list without languages means no word can be given a voice.
    if (m_sprecher->Sprachen().isEmpty())
        return u"Die Sprachausgabe hat keine Stimmen."_s;
    return {};
}

QString Vorleser::Hindernis(const QString &sprachname) const
{
    if (QString grund = Hindernis(); !grund.isEmpty())
        return grund;
    // A column counts only once GefragtMerken has marked it, so a column nobody used yet carries
    // no warning.
    if (Gefragt(sprachname) && !Stimmsprache(sprachname))
        return Grund(Ergebnis::KeineStimme, sprachname);
    return {};
}

void Vorleser::FragenVorlesenSetzen(bool an)
{
    if (m_fragenVorlesen == an)
        return;
    m_fragenVorlesen = an;
    // Turning reading on starts the engine ahead of the first question, so that question need not
    // wait for it.
    if (!an)
        Anhalten();
    else if (m_sprecher)
        m_sprecher->Bereitmachen();
    m_einstellungen.FragenVorlesenSetzen(an);
    Q_EMIT zustandGeaendert();
}

void Vorleser::NebenBildschirmleserSetzen(bool an)
{
    if (m_nebenBildschirmleser == an)
        return;
    m_nebenBildschirmleser = an;
    m_einstellungen.NebenBildschirmleserSetzen(an);
    Q_EMIT zustandGeaendert();
}

Vorleser::Stimmwahl Vorleser::Wahl(const QString &sprachname) const
{
    return m_wahlen.value(Schluessel(sprachname));
}

void Vorleser::WahlSetzen(const QString &sprachname, const Stimmwahl &wahl)
{
    const QString name = Schluessel(sprachname);
    // Empty names are never stored, and an unchanged choice writes no settings and emits nothing.
    if (name.isEmpty() || m_wahlen.value(name) == wahl)
        return;
    // The default choice is removed rather than stored, so the settings hold only real choices.
    if (wahl == Stimmwahl())
        m_wahlen.remove(name);
    else
        m_wahlen.insert(name, wahl);
    m_einstellungen.StimmwahlenSetzen(m_wahlen);
    Q_EMIT zustandGeaendert();
}

namespace {

// The engine's order may change between starts; the choice must not.
QList<QLocale> Sortiert(QList<QLocale> sprachen)
{
    std::sort(sprachen.begin(), sprachen.end(),
              [](const QLocale &a, const QLocale &b) { return a.name() < b.name(); });
    return sprachen;
}

} // namespace

std::optional<QLocale> Vorleser::Stimmsprache(const QString &sprachname) const
{
    if (!m_sprecher)
        return std::nullopt;
    const Stimmwahl wahl = Wahl(sprachname);
    // A chosen locale is used only while the engine still offers it under that exact name;
    // otherwise the column's name decides.
    if (!wahl.sprache.isEmpty())
        for (const QLocale &s : m_sprecher->Sprachen())
            if (s.name() == wahl.sprache)
                return s;
    return NachDemNamen(sprachname);
}

std::optional<QLocale> Vorleser::NachDemNamen(const QString &sprachname) const
{
    const std::optional<QLocale> gemeint = Sprachnamen::Sprache(sprachname);
    if (!m_sprecher || !gemeint)
        return std::nullopt;
    std::optional<QLocale> treffer;
    // Example: "Englisch" means en_US; an engine offering en_GB and en_US gives en_US; one
    // offering en_AU and en_GB gives en_AU, the first by sorted name.
    for (const QLocale &s : Sortiert(m_sprecher->Sprachen())) {
        if (s.language() != gemeint->language())
            continue;
        if (s.territory() == gemeint->territory())
            return s;
        if (!treffer)
            treffer = s;
    }
    return treffer;
}

bool Vorleser::Gefragt(const QString &sprachname) const
{
    return m_gefragt.contains(Schluessel(sprachname));
}

void Vorleser::GefragtMerken(const QString &sprachname)
{
    m_gefragt.insert(Schluessel(sprachname));
    Q_EMIT zustandGeaendert();
}

std::optional<Vorleser::Wort> Vorleser::WortAufDemSchirm() const
{
    const std::optional<int> spalte = m_uebung.SpalteAufDemSchirm();
    if (!spalte)
        return std::nullopt;
    const Vokabeldokument &d = m_uebung.Dokument();
    return Wort{d.Wort(m_uebung.GezeigtesPaar(), *spalte), d.Sprache(*spalte)};
}

Vorleser::Ergebnis Vorleser::Sprechen(const QString &text, const QString &sprachname)
{
    // Wartet asks the engine to start; with no Sprecher at all this is skipped and Hindernis below
    // gives Gestoert.
    if (m_sprecher && !m_sprecher->StartVorbei()) {
        m_sprecher->Bereitmachen();
        return Ergebnis::Wartet;
    }
    if (!Hindernis().isEmpty())
        return Ergebnis::Gestoert;
    if (text.trimmed().isEmpty())
        return Ergebnis::NichtsDa;
    // The length is counted in QString's UTF-16 units.
    if (text.size() > LaengstesWort)
        return Ergebnis::ZuLang;
    const std::optional<QLocale> sprache = Stimmsprache(sprachname);
    if (!sprache)
        return Ergebnis::KeineStimme;
    // A voice no longer installed gives way to the language's first; voices not yet
    // listed are asked for, and the engine finds a chosen one by its name meanwhile.
    Stimmwahl wahl = Wahl(sprachname);
    const QStringList stimmen = m_sprecher->Stimmen(*sprache);
    // While the voices are unknown, a chosen name goes to the engine unchecked; once listed, a
    // name not among them is cleared so the engine takes the language's first.
    if (stimmen.isEmpty())
        m_sprecher->StimmenAnfordern(*sprache);
    else if (!stimmen.contains(wahl.stimme))
        wahl.stimme.clear();
    m_sprecher->Sprechen(text, *sprache, wahl.stimme, wahl.tempo);
    // Marks that something went to the engine, so Anhalten has a reason to stop it.
    m_gegeben = true;
    return Ergebnis::Gesprochen;
}

void Vorleser::Anhalten()
{
    // The engine may not have said yet that it speaks: what was given to it is stopped.
    if (m_sprecher && std::exchange(m_gegeben, false))
        m_sprecher->Anhalten();
}

QString Vorleser::Grund(Ergebnis ergebnis, const QString &sprachname)
{
    switch (ergebnis) {
    case Ergebnis::ZuLang:
        return u"Das Wort ist länger als %1 Zeichen und wird nicht vorgelesen."_s.arg(
            LaengstesWort);
    case Ergebnis::KeineStimme:
        return u"Keine Stimme spricht „%1“; „Abfrage“ → „Sprachausgabe…“ wählt eine."_s.arg(
            sprachname.trimmed());
    case Ergebnis::NichtsDa:
        return u"Kein Wort zum Vorlesen."_s;
    case Ergebnis::Gestoert:
    // These outcomes need no note: the engine's trouble is shown elsewhere, the others are not
    // failures.
    case Ergebnis::Gesprochen:
    case Ergebnis::Wartet:
        break;
    }
    return {};
}

void Vorleser::paarGezeigt(PaarId id, Richtung richtung)
{
    // What was spoken for the pair before stops with the next one.
    Anhalten();
    // A question still waiting for the start is dropped before the new one is handled.
    m_wartendeFrage.reset();
    if (!m_fragenVorlesen)
        return;
    // The optional callback tells whether a screen reader runs; the question is then left to it
    // unless reading beside it is switched on.
    if (!m_nebenBildschirmleser && m_bildschirmleser && m_bildschirmleser())
        return;
    const int spalte = GegebeneSpalte(richtung);
    const Vokabeldokument &d = m_uebung.Dokument();
    const Ergebnis ergebnis = Sprechen(d.Wort(id, spalte), d.Sprache(spalte));
    // The zustandGeaendert handler reads this pair once the start is over.
    if (ergebnis == Ergebnis::Wartet)
        m_wartendeFrage = {id, richtung};
    // The engine's own trouble is on the menu entry; a note for each question would
    // only repeat it.
    if (ergebnis == Ergebnis::ZuLang || ergebnis == Ergebnis::KeineStimme)
        Q_EMIT nichtVorgelesen(Grund(ergebnis, d.Sprache(spalte)));
}
