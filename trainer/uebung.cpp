/*
 * Tracks the practice on the main panel: which view it is in, the pair drawn last, the direction,
 * the score and the set of mistakes. The constructor subscribes to the Vokabeldokument's signals
 * so that the mistakes follow removals, re-insertions, cell edits and full resets of the
 * vocabulary. Fragen, KarteZiehen and Lernen draw a pair through a Ziehung, set the view and emit
 * paarGezeigt. Pruefen and Bewerten pass their verdict through werten, which counts it and keeps
 * the mistakes. The remaining methods only move the view between its states.
 */
#include "trainer/uebung.h"

#include "trainer/vokabeldokument.h"

#include <cmath>

// With leerzeichen off, simplified() trims both ends and turns each inner run of whitespace into
// one space, so " das  Haus " matches "das Haus"; with schreibung off the comparison ignores case.
bool Vergleichsregeln::Stimmt(QString antwort, QString loesung) const
{
    if (!leerzeichen) {
        antwort = antwort.simplified();
        loesung = loesung.simplified();
    }
    return QString::compare(antwort, loesung,
                            schreibung ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

Uebung::Uebung(const Vokabeldokument &dokument, Zufallsquelle &zufall, QObject *parent)
    : QObject(parent), m_dokument(dokument), m_zufall(zufall)
{
    // A pair removed or edited is no longer the question answered wrong; a vocabulary
    // loaded or begun anew has none.
    // A removed pair that comes back (undone) is a mistake again if it was one.
    connect(&dokument, &Vokabeldokument::paareWerdenEntfernt, this, [this](int erste, int letzte) {
        // The ids are read from the rows themselves, so this handler relies on the rows still
        // being present when the signal arrives.
        for (int z = erste; z <= letzte; ++z) {
            const PaarId id = m_dokument.Id(z);
            // The mistake is parked in m_entfernteFehler before it is dropped, so that undoing the
            // removal can restore it.
            if (m_fehler.count(id) > 0)
                m_entfernteFehler.insert(id);
            fehlerEntfernen(id);
        }
    });
    connect(&dokument, &Vokabeldokument::paareEingefuegt, this, [this](int erste, int letzte) {
        bool zurueck = false;
        // The insert stands before `|| zurueck`, so it runs for every returning row even after
        // zurueck is already true.
        for (int z = erste; z <= letzte; ++z)
            if (m_entfernteFehler.erase(m_dokument.Id(z)) > 0)
                zurueck = m_fehler.insert(m_dokument.Id(z)).second || zurueck;
        if (zurueck)
            Q_EMIT fehlerGeaendert();
    });
    connect(&dokument, &Vokabeldokument::zelleGeaendert, this,
            [this](int zeile, int) { fehlerEntfernen(m_dokument.Id(zeile)); });
    // Across a load the draw keeps to rows: after the same file is loaded again, the pair
    // asked last is not asked first.
    connect(&dokument, &Vokabeldokument::wirdZurueckgesetzt, this, [this] {
        // Rows are kept instead of ids, so that after the reset the current and previous pair are
        // looked up again at the same rows.
        m_zeilenVorDemZuruecksetzen = {m_dokument.Zeile(m_aktuell), m_dokument.Zeile(m_vorig)};
    });
    connect(&dokument, &Vokabeldokument::zurueckgesetzt, this, [this] {
        m_aktuell = m_dokument.Id(m_zeilenVorDemZuruecksetzen.first);
        m_vorig = m_dokument.Id(m_zeilenVorDemZuruecksetzen.second);
        // This is taken before the clearing, so fehlerGeaendert is emitted only when there were
        // mistakes or the mode was on.
        const bool waren = !m_fehler.empty() || m_fehlerModus;
        m_fehler.clear();
        m_entfernteFehler.clear();
        if (m_fehlerModus)
            FehlerModusSetzen(false);
        if (waren)
            Q_EMIT fehlerGeaendert();
    });
}

Uebung::~Uebung() = default;

bool Uebung::IstAbfrage() const
{
    return m_ansicht == Ansicht::Frage || m_ansicht == Ansicht::FalscheAntwort ||
           m_ansicht == Ansicht::Loesung || m_ansicht == Ansicht::ZwischenFragen ||
           m_ansicht == Ansicht::Karte || m_ansicht == Ansicht::KarteGewendet;
}

bool Uebung::IstLernen() const
{
    return m_ansicht == Ansicht::Lernpaar || m_ansicht == Ansicht::ZwischenLernpaaren;
}

PaarId Uebung::GezeigtesPaar() const
{
    switch (m_ansicht) {
    case Ansicht::Frage:
    case Ansicht::FalscheAntwort:
    case Ansicht::Loesung:
    case Ansicht::Lernpaar:
    case Ansicht::Karte:
    case Ansicht::KarteGewendet:
        return m_aktuell;
    default:
        return {};
    }
}

double Uebung::Prozent() const
{
    if (m_richtig + m_falsch == 0)
        return 0;
    // Rounded to the 15 digits the score shows before it is cut, so that 57 of 100 gives
    // 57 and not 56.99.
    const double anteil = double(m_richtig) / double(m_richtig + m_falsch) * 100;
    // Two of three gives 66.6666666666667 after this step, and the floor below then cuts it to
    // 66.66.
    const double gezeigt = QString::number(anteil, 'g', 15).toDouble();
    return std::floor(gezeigt * 100) / 100;
}

QList<int> Uebung::FehlerZeilen() const
{
    QList<int> zeilen;
    // Mistakes whose pair has no row (Zeile gives 0) are skipped; the sort is needed because the
    // set is ordered by id, not by row.
    zeilen.reserve(qsizetype(m_fehler.size()));
    for (const PaarId id : m_fehler)
        if (const int zeile = m_dokument.Zeile(id); zeile > 0)
            zeilen << zeile;
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

PaarId Uebung::ziehen(const Ziehung &ziehung)
{
    const PaarId id = ziehung.Ziehen(*this, m_zufall);
    // When nothing can be drawn, m_aktuell and m_vorig stay as they were, which is what lets
    // Fragen return false with nothing changed.
    if (!id.Gueltig())
        return id;
    m_aktuell = id;
    m_vorig = id;
    return id;
}

const Ziehung &Uebung::ziehung() const
{
    // The static instances are used when no Ziehung has been set from outside; a Ziehung set from
    // outside takes priority over the mistake mode.
    static const ZufallsZiehung zufaellig;
    static const FehlerZiehung fehler;
    if (m_ziehung)
        return *m_ziehung;
    return m_fehlerModus ? static_cast<const Ziehung &>(fehler) : zufaellig;
}

bool Uebung::Fragen()
{
    if (!ziehen(ziehung()).Gueltig())
        return false;
    m_ansicht = Ansicht::Frage;
    Q_EMIT paarGezeigt(m_aktuell, m_richtung);
    return true;
}

bool Uebung::KarteZiehen()
{
    if (!ziehen(ziehung()).Gueltig())
        return false;
    m_ansicht = Ansicht::Karte;
    Q_EMIT paarGezeigt(m_aktuell, m_richtung);
    return true;
}

void Uebung::KarteWenden()
{
    if (m_ansicht == Ansicht::Karte)
        m_ansicht = Ansicht::KarteGewendet;
}

void Uebung::Bewerten(Bewertung bewertung)
{
    // Any grade but Nochmal counts as known; the view is set before the signals, so their
    // receivers already see the card gone.
    const bool gewusst = bewertung != Bewertung::Nochmal;
    m_ansicht = Ansicht::ZwischenFragen;
    werten(gewusst);
    Q_EMIT karteBewertet(m_aktuell, m_richtung, bewertung);
    Q_EMIT antwortGeprueft(m_aktuell, m_richtung, gewusst, QString());
}

bool Uebung::Lernen()
{
    // Learning always draws from the whole vocabulary, whatever Ziehung or mistake mode the quiz
    // uses.
    if (!ziehen(ZufallsZiehung()).Gueltig())
        return false;
    m_ansicht = Ansicht::Lernpaar;
    Q_EMIT paarGezeigt(m_aktuell, m_richtung);
    return true;
}

bool Uebung::Pruefen(const QString &antwort)
{
    const bool richtig = m_regeln.Stimmt(antwort, m_dokument.Wort(m_aktuell, GefragteSpalte()));
    // In learning the answer is still scored, but the view stays as it is.
    if (IstAbfrage())
        m_ansicht = richtig ? Ansicht::ZwischenFragen : Ansicht::FalscheAntwort;
    werten(richtig);
    Q_EMIT antwortGeprueft(m_aktuell, m_richtung, richtig, antwort);
    return richtig;
}

void Uebung::werten(bool richtig)
{
    // A pair whose row is gone is still counted in the score but is not added to the mistakes.
    if (m_dokument.Zeile(m_aktuell) > 0) {
        const bool geaendert =
            richtig ? m_fehler.erase(m_aktuell) > 0 : m_fehler.insert(m_aktuell).second;
        if (geaendert)
            Q_EMIT fehlerGeaendert();
    }
    ++(richtig ? m_richtig : m_falsch);
    Q_EMIT punkteGeaendert();
}

void Uebung::Aufloesen(bool gezeigt)
{
    const bool abfrage = IstAbfrage();
    if (abfrage)
        m_ansicht = Ansicht::Loesung;
    // Without a shown solution only the view changes: no mistake is recorded and aufgeloest is not
    // emitted.
    if (!gezeigt)
        return;
    // A question given up is a mistake like a wrong answer.
    if (abfrage && m_dokument.Zeile(m_aktuell) > 0 && m_fehler.insert(m_aktuell).second)
        Q_EMIT fehlerGeaendert();
    Q_EMIT aufgeloest(m_aktuell, m_richtung);
}

void Uebung::Eingeben()
{
    m_ansicht = Ansicht::Eingabe;
}

void Uebung::EingabeBeenden()
{
    if (m_ansicht == Ansicht::Eingabe)
        m_ansicht = Ansicht::Leer;
}

void Uebung::PaarVerlassen()
{
    if (m_ansicht == Ansicht::Lernpaar)
        m_ansicht = Ansicht::ZwischenLernpaaren;
    else if (IstAbfrage())
        m_ansicht = Ansicht::ZwischenFragen;
}

void Uebung::PaarSchliessen()
{
    // Outside the quiz, every view (not only Lernpaar) becomes ZwischenLernpaaren.
    m_ansicht = IstAbfrage() ? Ansicht::Leer : Ansicht::ZwischenLernpaaren;
}

void Uebung::NeuBegonnen()
{
    // Anfang is kept, so a vocabulary begun anew before any work still shows the start view.
    if (IstLernen())
        m_ansicht = Ansicht::ZwischenLernpaaren;
    else if (m_ansicht != Ansicht::Anfang)
        m_ansicht = Ansicht::Leer;
}

void Uebung::RichtungSetzen(Richtung richtung)
{
    // Returning early means the signal is emitted only for a real change of direction.
    if (m_richtung == richtung)
        return;
    m_richtung = richtung;
    Q_EMIT richtungGeaendert(richtung);
}

void Uebung::RegelnSetzen(const Vergleichsregeln &regeln)
{
    // As with the direction, regelnGeaendert is emitted only when the rules actually differ.
    if (m_regeln == regeln)
        return;
    m_regeln = regeln;
    Q_EMIT regelnGeaendert(regeln);
}

void Uebung::PunkteZuruecksetzen()
{
    m_richtig = 0;
    m_falsch = 0;
    Q_EMIT punkteGeaendert();
}

void Uebung::FehlerModusSetzen(bool an)
{
    if (m_fehlerModus == an)
        return;
    m_fehlerModus = an;
    Q_EMIT fehlerGeaendert();
}

void Uebung::ZiehungSetzen(std::unique_ptr<Ziehung> ziehung)
{
    // Passing null restores the draw chosen by ziehung(): random, or the mistakes while they are
    // being repeated.
    m_ziehung = std::move(ziehung);
}

void Uebung::fehlerEntfernen(PaarId id)
{
    // An invalid id, such as that of a row without a pair, is ignored.
    if (id.Gueltig() && m_fehler.erase(id) > 0)
        Q_EMIT fehlerGeaendert();
}
