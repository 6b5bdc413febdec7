#pragma once

#include "uebung/auswahl.h"
#include "uebung/begriffe.h"
#include "uebung/durchgang.h"
#include "uebung/ziehung.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <set>
#include <utility>

class Vokabeldokument;
class Zufallsquelle;

// The rules of comparing an answer with its solution. Off, a rule forgives what a typist
// does not mean: the case (with Unicode case folding), and blanks at the ends or doubled
// inside. Both on compares exactly.
struct Vergleichsregeln
{
    bool schreibung = true;
    bool leerzeichen = true;

    bool Stimmt(QString antwort, QString loesung) const;
    friend bool operator==(const Vergleichsregeln &, const Vergleichsregeln &) = default;
};

Q_DECLARE_METATYPE(Vergleichsregeln)

// How "Abfrage" asks: the answer typed, a flashcard graded, or one of up to four answers
// chosen.
enum class Abfrageart { Eintippen, Karteikarten, Auswahlfragen };

// The quiz's options beyond the rules of the comparison; all off by default, which is the
// quiz as it always was.
struct Abfrageoptionen
{
    bool loesungZeigen = false;
    bool durchgang = false;
    Abfrageart art = Abfrageart::Eintippen;
    friend bool operator==(const Abfrageoptionen &, const Abfrageoptionen &) = default;
};

Q_DECLARE_METATYPE(Abfrageart)

// The practice session: what the main panel is at work on, the pair on screen and the
// direction, how the quiz asks (typed, flashcards, multiple choice, with the choices), the
// modes that choose what is asked (the mistakes, the due pairs, a round) and the draw
// they make, the score, the mistakes to repeat and the rules of the comparison. It draws
// pairs from a Vokabeldokument and says each verdict once, through `beantwortet`, which
// the schedule, speech and the window follow.
class Uebung : public QObject
{
    Q_OBJECT

public:
    // What the main panel is at work on, and so what Enter in the answer box, "Löschen"
    // and "Auflösen" act on. docs/aufbau.md shows the transitions.
    enum class Ansicht {
        Anfang,             // nothing yet since the start
        Leer,               // no work at hand: Enter does nothing
        Eingabe,            // entering pairs: Enter stores the typed pair
        Frage,              // a question open: Enter checks the answer
        FalscheAntwort,     // a wrong answer on screen: Enter checks it again
        Loesung,            // "Auflösen" showed the solution: the answer box is closed
        ZwischenFragen,     // quiz, no question open: Enter asks the next one
        Lernpaar,           // a pair to learn on screen: "Löschen" deletes it
        ZwischenLernpaaren, // learning, no pair on screen; Enter shows the next pair
        Karte,              // a flashcard shows its given word: it is to be turned
        KarteGewendet,      // the flashcard shows its solution: it is to be graded
    };

    // What a request for the next question found.
    enum class Abfrageergebnis {
        Gefragt,          // a question is on screen
        KeinePaare,       // no pair can be asked
        NichtsFaellig,    // the due mode has nothing left today
        DurchgangBeendet, // every pair of the round was asked: DurchgangBeenden sums it up
        NichtsGezogen,    // the draw found nothing; the screen stays as it was
    };

    Uebung(const Vokabeldokument &dokument, Zufallsquelle &zufall, QObject *parent = nullptr);
    ~Uebung() override;

    const Vokabeldokument &Dokument() const { return m_dokument; }
    Ansicht AktuelleAnsicht() const { return m_ansicht; }
    bool IstAbfrage() const;
    bool IstLernen() const;
    // The pair drawn last, and the one drawn before the current draw began.
    PaarId Aktuell() const { return m_aktuell; }
    PaarId Vorig() const { return m_vorig; }
    // The pair on screen in the quiz or in learning; none otherwise.
    PaarId GezeigtesPaar() const;
    Richtung AktuelleRichtung() const { return m_richtung; }
    int GegebeneSpalte() const { return ::GegebeneSpalte(m_richtung); }
    int GefragteSpalte() const { return ::GefragteSpalte(m_richtung); }
    // The words of the pair drawn last as asked: the given one and its solution.
    QString GegebenesWort() const;
    QString Loesung() const;
    // The column of the word the screen shows of the pair on it: the given word of a
    // question or an unturned card, the solution of a turned card, of a pair to learn, or
    // one "Auflösen" revealed. None while no word of a pair is on screen.
    std::optional<int> SpalteAufDemSchirm() const;
    // True while "Auflösen" or the correction closed the answer box, until the next
    // question, entering or learning opens it again.
    bool AntwortfeldGeschlossen() const { return m_antwortfeldGeschlossen; }

    int Richtig() const { return m_richtig; }
    int Falsch() const { return m_falsch; }
    // The share of right answers in percent, cut to two decimals; 0 before any answer.
    double Prozent() const;

    // The pairs answered wrong or revealed and not answered right since; in memory only.
    const std::set<PaarId> &Fehler() const { return m_fehler; }
    // Their rows, in order.
    QList<int> FehlerZeilen() const;
    bool FehlerModus() const { return m_fehlerModus; }
    const Vergleichsregeln &Regeln() const { return m_regeln; }

    // How the quiz asks, and whether it asks in rounds.
    const Abfrageoptionen &Optionen() const { return m_optionen; }
    // A change of rounds ends the round that runs.
    void OptionenSetzen(const Abfrageoptionen &optionen);
    const Durchgang &AktuellerDurchgang() const { return m_durchgang; }
    Durchgang &AktuellerDurchgang() { return m_durchgang; }

    // The schedule's way of drawing what is due; none: there is no schedule, and the due
    // mode is off.
    void FaelligZiehungSetzen(std::unique_ptr<Ziehung> ziehung);
    bool HatFaelligZiehung() const { return m_faelligZiehung != nullptr; }
    bool FaelligModus() const { return m_faelligModus; }
    // How many pairs the due mode can ask now in the current direction.
    int FaelligAnzahl() const;
    // The learner's choice of what is asked: the mistakes or the due pairs, never both.
    // A change ends the round that runs, which asked something else.
    void FehlerModusWaehlen(bool an);
    void FaelligModusWaehlen(bool an);

    // The next question the current way: begins a round where rounds are on and none
    // runs, draws the pair, and for multiple choice its answers.
    Abfrageergebnis Abfragen();
    // Asks a pair drawn the current way: false, with nothing changed, when there is none.
    bool Fragen();
    // Shows a flashcard of a pair drawn the current way: false when there is none.
    bool KarteZiehen();
    // The flashcard on screen shows its solution.
    void KarteWenden();
    // Grades the flashcard, which then leaves the screen; scored like an answer, right for
    // every grade but Nochmal. "Gewusst" is Gut and "Nicht gewusst" Nochmal, so that the
    // schedule's other grades can join as buttons of their own.
    void Bewerten(Bewertung bewertung);
    // How the question on screen is asked: as the options say, but typed where multiple
    // choice finds no second answer to offer.
    Abfrageart Frageart() const;
    // The answers of the multiple-choice question on screen; none for other questions.
    const Auswahl &Antworten() const { return m_auswahl; }
    // The answer chosen (0-based), -1 for none; decided once one was chosen wrong or the
    // solution revealed.
    int Gewaehlt() const { return m_gewaehlt; }
    bool Entschieden() const { return m_entschieden; }
    // Chooses answer `nummer` (1..4) of the open multiple-choice question: right, wrong
    // (the question is then decided), or none when there is no such answer to choose.
    std::optional<bool> Waehlen(int nummer);
    // Shows a pair of the whole vocabulary to learn: false when there is none.
    bool Lernen();
    // Scores the answer to the pair drawn last; true when it is right.
    bool Pruefen(const QString &antwort);
    // "Auflösen": the answer box closes in the quiz; `gezeigt` says whether the solution
    // was shown, which makes the pair a mistake like a wrong answer.
    void Aufloesen(bool gezeigt);
    // The round that ran out ends, and the pair leaves the screen; its summary.
    Durchgangsbericht DurchgangBeenden();
    // Entering pairs begins and ends.
    void Eingeben();
    void EingabeBeenden();
    // The screen no longer shows the pair drawn last: it was emptied or covered.
    void PaarVerlassen();
    // The pair on screen leaves it, as after a change to that pair: the quiz ends, learning
    // waits for the next pair.
    void PaarSchliessen();
    // "Neu": learning goes on with the new vocabulary, entering and the quiz end.
    void NeuBegonnen();

    void RichtungSetzen(Richtung richtung);
    void RegelnSetzen(const Vergleichsregeln &regeln);
    void PunkteZuruecksetzen();
    // Draws from the mistakes only, or again from every pair. The mode needs mistakes.
    void FehlerModusSetzen(bool an);
    // Replaces the random way of drawing the quiz's pairs outside the modes; none: the
    // random one.
    void ZiehungSetzen(std::unique_ptr<Ziehung> ziehung);

Q_SIGNALS:
    void paarGezeigt(PaarId id, Richtung richtung);
    // Every verdict, once: an answer checked or chosen (Gut or Nochmal, with the answer),
    // a flashcard graded, or the solution revealed (Nochmal, no answer).
    void beantwortet(PaarId id, Richtung richtung, Bewertung bewertung, const QString &antwort);
    void punkteGeaendert();
    void fehlerGeaendert();
    // The mistakes or the due mode was switched, or a round began or ended by a choice.
    void modusGeaendert();
    void regelnGeaendert(const Vergleichsregeln &regeln);
    void optionenGeaendert(const Abfrageoptionen &optionen);
    void richtungGeaendert(Richtung richtung);

private:
    Ziehkontext kontext() const;
    PaarId ziehen(const Ziehung &ziehung);
    // The draw of the quiz: a round's while rounds are on, else the mode's.
    const Ziehung &ziehung() const;
    // The draw of what is practised outside a round: the due pairs, the mistakes, or the
    // random one.
    const Ziehung &grundZiehung() const;
    // A question of the current kind on screen.
    void zeigen(Ansicht ansicht);
    // Scores a verdict on the pair drawn last, keeps the mistakes and the round, and says
    // it.
    void werten(Bewertung bewertung, const QString &antwort, bool zaehlen);
    void fehlerEntfernen(PaarId id);
    void frageLeeren();

    const Vokabeldokument &m_dokument;
    Zufallsquelle &m_zufall;
    // A way of drawing set from outside; none: the random one.
    std::unique_ptr<Ziehung> m_ziehung;
    std::unique_ptr<Ziehung> m_faelligZiehung;
    Ansicht m_ansicht = Ansicht::Anfang;
    PaarId m_aktuell;
    PaarId m_vorig;
    Richtung m_richtung = Richtung::Sprache1Gegeben;
    int m_richtig = 0;
    int m_falsch = 0;
    std::set<PaarId> m_fehler;
    // Mistakes whose pairs were removed, for the pairs' return by undoing.
    std::set<PaarId> m_entfernteFehler;
    bool m_fehlerModus = false;
    bool m_faelligModus = false;
    Vergleichsregeln m_regeln;
    Abfrageoptionen m_optionen;
    Durchgang m_durchgang;
    DurchgangsZiehung m_durchgangsZiehung{m_durchgang};
    Auswahl m_auswahl;
    int m_gewaehlt = -1;
    bool m_entschieden = false;
    // "Auflösen" showed the solution of the question on screen.
    bool m_aufgedeckt = false;
    bool m_antwortfeldGeschlossen = false;
    // The rows of the current and the previous pair while the vocabulary is replaced.
    std::pair<int, int> m_zeilenVorDemZuruecksetzen;
};
