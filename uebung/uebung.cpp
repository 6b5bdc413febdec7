/*
 * Drives the practice: it draws a pair, shows it in one of several views, judges the answer under
 * the comparison rules, and keeps the score, the set of pairs answered wrong, and a round. The
 * draw depends on the modes. The round's draw applies when the round option is on; otherwise the
 * order is the due draw, the mistakes draw, a draw set from outside, then a plain random draw.
 * Every verdict passes through werten, which updates mistakes, score and round together and emits
 * beantwortet. Document signals keep pair ids and the mistakes set in step with removals, undone
 * removals, edits and loads.
 */
#include "uebung/uebung.h"

#include "dokument/vokabeldokument.h"

#include <algorithm>

// The strings are copies, so simplified() does not change the caller's. With blanks and case both
// forgiven, " Das  Haus " matches "das haus".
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
    : QObject(parent), m_dokument(dokument), m_zufall(zufall), m_durchgang(dokument)
{
    // A pair removed or edited is no longer the question answered wrong; a vocabulary
    // loaded or begun anew has none.
    // A removed pair that comes back (undone) is a mistake again if it was one.
    connect(&dokument, &Vokabeldokument::paareWerdenEntfernt, this, [this](int erste, int letzte) {
        // Each removed mistake is remembered, so that inserting the same id again, as an undo
        // does, restores it.
        for (int z = erste; z <= letzte; ++z) {
            const PaarId id = m_dokument.Id(z);
            if (m_fehler.count(id) > 0)
                m_entfernteFehler.insert(id);
            fehlerEntfernen(id);
        }
    });
    connect(&dokument, &Vokabeldokument::paareEingefuegt, this, [this](int erste, int letzte) {
        bool zurueck = false;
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
        // Rows, not ids, are kept across the reset. Afterwards they are turned back into the ids
        // of whatever pairs stand at those rows.
        m_zeilenVorDemZuruecksetzen = {m_dokument.Zeile(m_aktuell), m_dokument.Zeile(m_vorig)};
    });
    connect(&dokument, &Vokabeldokument::zurueckgesetzt, this, [this] {
        m_aktuell = m_dokument.Id(m_zeilenVorDemZuruecksetzen.first);
        m_vorig = m_dokument.Id(m_zeilenVorDemZuruecksetzen.second);
        // Mistakes belong to the old vocabulary. The signal is sent only if there were mistakes or
        // the mode was on.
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
        // Only views with a pair on screen report it. Between questions m_aktuell stays set, but
        // no pair is shown.
        return m_aktuell;
    default:
        return {};
    }
}

QString Uebung::GegebenesWort() const
{
    return m_dokument.Wort(m_aktuell, GegebeneSpalte());
}

QString Uebung::Loesung() const
{
    return m_dokument.Wort(m_aktuell, GefragteSpalte());
}

std::optional<int> Uebung::SpalteAufDemSchirm() const
{
    if (!GezeigtesPaar().Gueltig())
        return std::nullopt;
    switch (m_ansicht) {
    case Ansicht::Frage:
    case Ansicht::FalscheAntwort:
    case Ansicht::Karte:
        // A question and the front of a card show the given word; the back of a card and a learned
        // pair show the asked word.
        return GegebeneSpalte();
    case Ansicht::KarteGewendet:
    case Ansicht::Lernpaar:
        return GefragteSpalte();
    case Ansicht::Loesung:
        // Only a solution that is on screen: one "Auflösen" could not find stays unsaid.
        if (m_aufgedeckt)
            return GefragteSpalte();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

double Uebung::Prozent() const
{
    return ProzentRichtig(m_richtig, m_falsch);
}

QList<int> Uebung::FehlerZeilen() const
{
    return kontext().FehlerZeilen();
}

Ziehkontext Uebung::kontext() const
{
    // The context is built anew for each draw, so it carries the current previous pair, direction
    // and mistakes.
    return {m_dokument, m_vorig, m_richtung, m_fehler};
}

PaarId Uebung::ziehen(const Ziehung &ziehung)
{
    const PaarId id = ziehung.Ziehen(kontext(), m_zufall);
    // A failed draw leaves the current and previous pair as they were.
    if (!id.Gueltig())
        return id;
    m_aktuell = id;
    m_vorig = id;
    return id;
}

const Ziehung &Uebung::grundZiehung() const
{
    static const ZufallsZiehung zufaellig;
    static const FehlerZiehung fehler;
    // The priority is: due mode with a due draw set, then mistakes mode, then a draw set with
    // ZiehungSetzen, then plain random.
    if (m_faelligModus && m_faelligZiehung)
        return *m_faelligZiehung;
    if (m_fehlerModus)
        return fehler;
    return m_ziehung ? *m_ziehung : static_cast<const Ziehung &>(zufaellig);
}

const Ziehung &Uebung::ziehung() const
{
    // While the round option is on, the round's draw overrides every mode. The modes still choose
    // which pairs the round starts with (see Abfragen).
    return m_optionen.durchgang ? m_durchgangsZiehung : grundZiehung();
}

void Uebung::OptionenSetzen(const Abfrageoptionen &optionen)
{
    if (m_optionen == optionen)
        return;
    // Switching the round option ends a running round, and only that switch counts as a change of
    // mode.
    const bool durchgang = m_optionen.durchgang != optionen.durchgang;
    m_optionen = optionen;
    if (durchgang)
        m_durchgang.Beenden();
    Q_EMIT optionenGeaendert(m_optionen);
    if (durchgang)
        Q_EMIT modusGeaendert();
}

void Uebung::FaelligZiehungSetzen(std::unique_ptr<Ziehung> ziehung)
{
    m_faelligZiehung = std::move(ziehung);
    // Without a due draw, due mode cannot stay on.
    if (!m_faelligZiehung && m_faelligModus)
        FaelligModusWaehlen(false);
}

int Uebung::FaelligAnzahl() const
{
    return m_faelligZiehung ? int(m_faelligZiehung->Paare(kontext()).size()) : 0;
}

void Uebung::FehlerModusWaehlen(bool an)
{
    if (an == m_fehlerModus)
        return;
    // Due mode and mistakes mode exclude each other. Any switch ends the round, because its pairs
    // came from the former mode.
    if (an)
        m_faelligModus = false;
    m_durchgang.Beenden();
    FehlerModusSetzen(an);
    Q_EMIT modusGeaendert();
}

void Uebung::FaelligModusWaehlen(bool an)
{
    // Due mode can only be switched on while a due draw is set.
    an = an && m_faelligZiehung;
    if (an == m_faelligModus)
        return;
    m_faelligModus = an;
    if (an)
        FehlerModusSetzen(false);
    m_durchgang.Beenden();
    Q_EMIT modusGeaendert();
}

void Uebung::frageLeeren()
{
    m_auswahl = Auswahl();
    m_gewaehlt = -1;
    m_entschieden = false;
    m_aufgedeckt = false;
}

Uebung::Abfrageergebnis Uebung::Abfragen()
{
    // Pairs with a side empty are never asked.
    if (m_dokument.FragbareAnzahl() < 1)
        return Abfrageergebnis::KeinePaare;
    // This is checked before a round starts, so an empty due list returns NichtsFaellig instead of
    // starting an empty round. A running round continues regardless.
    if (m_faelligModus && !m_durchgang.Laeuft() && FaelligAnzahl() == 0)
        return Abfrageergebnis::NichtsFaellig;
    m_antwortfeldGeschlossen = false;
    if (m_optionen.durchgang && !m_durchgang.Laeuft())
        m_durchgang.Beginnen(grundZiehung().Paare(kontext()), !m_fehlerModus && !m_faelligModus);
    const bool karte = m_optionen.art == Abfrageart::Karteikarten;
    // With a round running, a failed draw is reported as DurchgangBeendet.
    if (!(karte ? KarteZiehen() : Fragen()))
        return m_durchgang.Laeuft() ? Abfrageergebnis::DurchgangBeendet
                                    : Abfrageergebnis::NichtsGezogen;
    if (m_optionen.art == Abfrageart::Auswahlfragen) {
        // m_aktuell is the pair that Fragen or KarteZiehen has just drawn.
        m_auswahl = Auswahl::Bilden(m_dokument, m_aktuell, GefragteSpalte(), m_regeln, m_zufall);
        // One answer is no choice: the question is typed.
        if (m_auswahl.woerter.size() < 2)
            m_auswahl = Auswahl();
    }
    return Abfrageergebnis::Gefragt;
}

Abfrageart Uebung::Frageart() const
{
    // A multiple-choice question that fell back to typing is reported as Eintippen.
    if (m_optionen.art == Abfrageart::Auswahlfragen && m_auswahl.woerter.isEmpty())
        return Abfrageart::Eintippen;
    return m_optionen.art;
}

Durchgangsbericht Uebung::DurchgangBeenden()
{
    // The report is taken first, because Beenden clears the verdicts.
    Durchgangsbericht bericht = m_durchgang.Bericht();
    m_durchgang.Beenden();
    PaarSchliessen();
    return bericht;
}

void Uebung::zeigen(Ansicht ansicht)
{
    // Clearing before switching the view stops the choice and uncovered state of the previous pair
    // from carrying over.
    frageLeeren();
    m_ansicht = ansicht;
    Q_EMIT paarGezeigt(m_aktuell, m_richtung);
}

bool Uebung::Fragen()
{
    if (!ziehen(ziehung()).Gueltig())
        return false;
    zeigen(Ansicht::Frage);
    return true;
}

bool Uebung::KarteZiehen()
{
    if (!ziehen(ziehung()).Gueltig())
        return false;
    zeigen(Ansicht::Karte);
    return true;
}

void Uebung::KarteWenden()
{
    if (m_ansicht == Ansicht::Karte)
        m_ansicht = Ansicht::KarteGewendet;
}

void Uebung::Bewerten(Bewertung bewertung)
{
    m_ansicht = Ansicht::ZwischenFragen;
    // Cards are judged by the learner's rating: Schwer, Gut and Leicht count as right, Nochmal as
    // wrong.
    werten(bewertung, QString(), true);
}

std::optional<bool> Uebung::Waehlen(int nummer)
{
    // nummer counts from 1. Outside a question, or out of range, nothing is judged.
    if (m_ansicht != Ansicht::Frage || nummer < 1 || nummer > m_auswahl.woerter.size())
        return std::nullopt;
    // Pruefen scores the choice. A wrong choice then moves to the solution view through
    // Aufloesen(false), which neither uncovers nor scores again.
    const bool richtig = Pruefen(m_auswahl.woerter.at(nummer - 1));
    // The right one is marked, and beside it a wrong one chosen.
    if (!richtig)
        Aufloesen(false);
    m_gewaehlt = nummer - 1;
    m_entschieden = true;
    return richtig;
}

bool Uebung::Lernen()
{
    m_antwortfeldGeschlossen = false;
    // Learning always draws at random, outside any mode or round.
    if (!ziehen(ZufallsZiehung()).Gueltig())
        return false;
    zeigen(Ansicht::Lernpaar);
    return true;
}

bool Uebung::Pruefen(const QString &antwort)
{
    const bool richtig = m_regeln.Stimmt(antwort, Loesung());
    // Outside the quiz the view stays as it is, but the verdict is still scored.
    if (IstAbfrage())
        m_ansicht = richtig ? Ansicht::ZwischenFragen : Ansicht::FalscheAntwort;
    werten(richtig ? Bewertung::Gut : Bewertung::Nochmal, antwort, true);
    return richtig;
}

void Uebung::werten(Bewertung bewertung, const QString &antwort, bool zaehlen)
{
    const bool richtig = bewertung != Bewertung::Nochmal;
    // Only a pair for which Zeile gives more than 0 changes the mistakes set; the score and the
    // round count the verdict regardless.
    if (m_dokument.Zeile(m_aktuell) > 0) {
        const bool geaendert =
            richtig ? m_fehler.erase(m_aktuell) > 0 : m_fehler.insert(m_aktuell).second;
        if (geaendert)
            Q_EMIT fehlerGeaendert();
    }
    if (zaehlen) {
        ++(richtig ? m_richtig : m_falsch);
        Q_EMIT punkteGeaendert();
    }
    // Each verdict on a pair of a round counts in its summary, with the words as asked.
    if (m_durchgang.Laeuft())
        m_durchgang.Werten(m_aktuell, richtig, GegebenesWort(), Loesung());
    Q_EMIT beantwortet(m_aktuell, m_richtung, bewertung, antwort);
}

void Uebung::Aufloesen(bool gezeigt)
{
    const bool abfrage = IstAbfrage();
    // With gezeigt false this only moves to the solution view, as after a wrong choice. With
    // gezeigt true it also uncovers the solution and, in the quiz, records a mistake without
    // scoring it.
    if (abfrage)
        m_ansicht = Ansicht::Loesung;
    // The typed answer's box closes; the answers to choose from cover it.
    if (m_auswahl.woerter.isEmpty())
        m_antwortfeldGeschlossen = true;
    if (!gezeigt)
        return;
    m_aufgedeckt = true;
    // When there are answers to choose from, uncovering marks the question as decided.
    if (m_auswahl.richtig >= 0)
        m_entschieden = true;
    // A question given up is a mistake like a wrong answer; it is not scored. Outside the
    // quiz nothing was asked.
    if (abfrage)
        werten(Bewertung::Nochmal, QString(), false);
}

void Uebung::Eingeben()
{
    m_antwortfeldGeschlossen = false;
    frageLeeren();
    m_ansicht = Ansicht::Eingabe;
}

void Uebung::EingabeBeenden()
{
    if (m_ansicht == Ansicht::Eingabe)
        m_ansicht = Ansicht::Leer;
}

void Uebung::PaarVerlassen()
{
    frageLeeren();
    if (m_ansicht == Ansicht::Lernpaar)
        m_ansicht = Ansicht::ZwischenLernpaaren;
    else if (IstAbfrage())
        m_ansicht = Ansicht::ZwischenFragen;
}

void Uebung::PaarSchliessen()
{
    m_antwortfeldGeschlossen = false;
    frageLeeren();
    // IstAbfrage reads the view before it is replaced: quiz views become Leer, and all other views
    // become ZwischenLernpaaren.
    m_ansicht = IstAbfrage() ? Ansicht::Leer : Ansicht::ZwischenLernpaaren;
}

void Uebung::NeuBegonnen()
{
    frageLeeren();
    // The start view stays until something else is shown.
    if (IstLernen())
        m_ansicht = Ansicht::ZwischenLernpaaren;
    else if (m_ansicht != Ansicht::Anfang)
        m_ansicht = Ansicht::Leer;
}

void Uebung::RichtungSetzen(Richtung richtung)
{
    if (m_richtung == richtung)
        return;
    m_richtung = richtung;
    Q_EMIT richtungGeaendert(richtung);
}

void Uebung::RegelnSetzen(const Vergleichsregeln &regeln)
{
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
    // Only fehlerGeaendert is sent here; the choosing methods send modusGeaendert themselves.
    Q_EMIT fehlerGeaendert();
}

void Uebung::ZiehungSetzen(std::unique_ptr<Ziehung> ziehung)
{
    // No signal is sent; the new draw is used from the next draw on.
    m_ziehung = std::move(ziehung);
}

void Uebung::fehlerEntfernen(PaarId id)
{
    // Invalid ids, and ids not in the set, change nothing and send no signal.
    if (id.Gueltig() && m_fehler.erase(id) > 0)
        Q_EMIT fehlerGeaendert();
}
