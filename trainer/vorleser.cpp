#include "trainer/vorleser.h"

#include "trainer/sprachnamen.h"
#include "trainer/sprecher.h"
#include "trainer/vokabeldokument.h"

#include <QSettings>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString SchluesselFragen = u"Sprachausgabe/FragenVorlesen"_s;
const QString SchluesselNeben = u"Sprachausgabe/NebenBildschirmleser"_s;
const QString SchluesselSprachen = u"Sprachausgabe/Sprachen"_s;

// An option that is off by default: only "true" or 1 turns it on, anything else the file
// holds, an empty or broken value included, means the default.
bool An(const QVariant &wert)
{
    const QString text = wert.toString().trimmed().toLower();
    return text == u"true" || text == u"1";
}

QString Schluessel(const QString &sprachname)
{
    return sprachname.trimmed();
}

} // namespace

Vorleser::Vorleser(const Uebung &uebung, Sprecher *sprecher, QSettings *einstellungen,
                   QObject *parent)
    : QObject(parent), m_uebung(uebung), m_sprecher(sprecher), m_einstellungen(einstellungen)
{
    if (m_einstellungen) {
        m_fragenVorlesen = An(m_einstellungen->value(SchluesselFragen));
        m_nebenBildschirmleser = An(m_einstellungen->value(SchluesselNeben));
        wahlenLesen();
    }
    if (m_sprecher)
        connect(m_sprecher, &Sprecher::zustandGeaendert, this, &Vorleser::zustandGeaendert);
    connect(&uebung, &Uebung::paarGezeigt, this, &Vorleser::paarGezeigt);
    connect(&uebung, &Uebung::aufgeloest, this, [this](PaarId id) { m_aufgeloest = id; });
    // A new vocabulary may name other languages.
    connect(&uebung.Dokument(), &Vokabeldokument::zurueckgesetzt, this, [this] {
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
    if (m_sprecher->Sprachen().isEmpty())
        return u"Die Sprachausgabe hat keine Stimmen."_s;
    return {};
}

QString Vorleser::Hindernis(const QString &sprachname) const
{
    if (QString grund = Hindernis(); !grund.isEmpty())
        return grund;
    if (Gefragt(sprachname) && !Stimmsprache(sprachname))
        return Grund(Ergebnis::KeineStimme, sprachname);
    return {};
}

void Vorleser::FragenVorlesenSetzen(bool an)
{
    if (m_fragenVorlesen == an)
        return;
    m_fragenVorlesen = an;
    if (!an)
        Anhalten();
    schreiben(SchluesselFragen, an);
    Q_EMIT zustandGeaendert();
}

void Vorleser::NebenBildschirmleserSetzen(bool an)
{
    if (m_nebenBildschirmleser == an)
        return;
    m_nebenBildschirmleser = an;
    schreiben(SchluesselNeben, an);
    Q_EMIT zustandGeaendert();
}

Vorleser::Stimmwahl Vorleser::Wahl(const QString &sprachname) const
{
    return m_wahlen.value(Schluessel(sprachname));
}

void Vorleser::WahlSetzen(const QString &sprachname, const Stimmwahl &wahl)
{
    const QString name = Schluessel(sprachname);
    if (name.isEmpty() || m_wahlen.value(name) == wahl)
        return;
    if (wahl == Stimmwahl())
        m_wahlen.remove(name);
    else
        m_wahlen.insert(name, wahl);
    wahlenSchreiben();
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
    const PaarId id = m_uebung.GezeigtesPaar();
    if (!id.Gueltig())
        return std::nullopt;
    int spalte = -1;
    switch (m_uebung.AktuelleAnsicht()) {
    case Uebung::Ansicht::Frage:
    case Uebung::Ansicht::FalscheAntwort:
    case Uebung::Ansicht::Karte:
        spalte = m_uebung.GegebeneSpalte();
        break;
    case Uebung::Ansicht::KarteGewendet: // the turned flashcard shows its solution
        spalte = m_uebung.GefragteSpalte();
        break;
    case Uebung::Ansicht::Loesung:
        // Only a solution that is on screen: one "Auflösen" could not find stays unsaid.
        if (m_aufgeloest == id)
            spalte = m_uebung.GefragteSpalte();
        break;
    case Uebung::Ansicht::Lernpaar:
        spalte = m_uebung.GefragteSpalte();
        break;
    default:
        break;
    }
    if (spalte < 0)
        return std::nullopt;
    const Vokabeldokument &d = m_uebung.Dokument();
    return Wort{d.Wort(id, spalte), d.Sprache(spalte)};
}

Vorleser::Ergebnis Vorleser::Sprechen(const QString &text, const QString &sprachname)
{
    if (!Hindernis().isEmpty())
        return Ergebnis::Gestoert;
    if (text.trimmed().isEmpty())
        return Ergebnis::NichtsDa;
    if (text.size() > LaengstesWort)
        return Ergebnis::ZuLang;
    const std::optional<QLocale> sprache = Stimmsprache(sprachname);
    if (!sprache)
        return Ergebnis::KeineStimme;
    Stimmwahl wahl = Wahl(sprachname);
    if (!m_sprecher->Stimmen(*sprache).contains(wahl.stimme))
        wahl.stimme.clear();
    m_sprecher->Sprechen(text, *sprache, wahl.stimme, wahl.tempo);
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
    case Ergebnis::Gesprochen:
        break;
    }
    return {};
}

void Vorleser::paarGezeigt(PaarId id, Richtung richtung)
{
    // What was spoken for the pair before stops with the next one.
    Anhalten();
    m_aufgeloest = {};
    if (!m_fragenVorlesen)
        return;
    if (!m_nebenBildschirmleser && m_bildschirmleser && m_bildschirmleser())
        return;
    const int spalte = richtung == Richtung::Sprache1Gegeben ? 0 : 1;
    const Vokabeldokument &d = m_uebung.Dokument();
    const Ergebnis ergebnis = Sprechen(d.Wort(id, spalte), d.Sprache(spalte));
    // The engine's own trouble is on the menu entry; a note for each question would
    // only repeat it.
    if (ergebnis == Ergebnis::ZuLang || ergebnis == Ergebnis::KeineStimme)
        Q_EMIT nichtVorgelesen(Grund(ergebnis, d.Sprache(spalte)));
}

void Vorleser::wahlenLesen()
{
    const int anzahl = m_einstellungen->beginReadArray(SchluesselSprachen);
    for (int i = 0; i < anzahl; ++i) {
        m_einstellungen->setArrayIndex(i);
        const QString name = Schluessel(m_einstellungen->value(u"Name"_s).toString());
        if (name.isEmpty())
            continue;
        Stimmwahl wahl;
        // What cannot be read is the default: the name's language, its first voice, the
        // normal rate.
        const QLocale sprache(m_einstellungen->value(u"Sprache"_s).toString());
        if (sprache.language() != QLocale::C)
            wahl.sprache = sprache.name();
        wahl.stimme = m_einstellungen->value(u"Stimme"_s).toString();
        bool zahl = false;
        const double tempo = m_einstellungen->value(u"Tempo"_s).toDouble(&zahl);
        if (zahl && tempo >= -1 && tempo <= 1)
            wahl.tempo = tempo;
        if (wahl != Stimmwahl())
            m_wahlen.insert(name, wahl);
    }
    m_einstellungen->endArray();
}

void Vorleser::wahlenSchreiben()
{
    if (!m_einstellungen)
        return;
    QStringList namen = m_wahlen.keys();
    namen.sort();
    m_einstellungen->remove(SchluesselSprachen);
    m_einstellungen->beginWriteArray(SchluesselSprachen, int(namen.size()));
    for (int i = 0; i < namen.size(); ++i) {
        const Stimmwahl &wahl = m_wahlen[namen.at(i)];
        m_einstellungen->setArrayIndex(i);
        m_einstellungen->setValue(u"Name"_s, namen.at(i));
        m_einstellungen->setValue(u"Sprache"_s, wahl.sprache);
        m_einstellungen->setValue(u"Stimme"_s, wahl.stimme);
        m_einstellungen->setValue(u"Tempo"_s, wahl.tempo);
    }
    m_einstellungen->endArray();
    m_einstellungen->sync();
}

void Vorleser::schreiben(const QString &schluessel, const QVariant &wert)
{
    // Written at once, so that no way of ending keeps the old value.
    if (!m_einstellungen)
        return;
    m_einstellungen->setValue(schluessel, wert);
    m_einstellungen->sync();
}
