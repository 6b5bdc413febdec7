#pragma once

#include "trainer/paarid.h"
#include "trainer/planer.h"
#include "trainer/ziehung.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <set>
#include <utility>

class Vokabeldokument;
class Zufallsquelle;

// Which language of a pair is given; the other is asked.
enum class Richtung { Sprache1Gegeben, Sprache2Gegeben };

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

Q_DECLARE_METATYPE(Richtung)
Q_DECLARE_METATYPE(Bewertung)
Q_DECLARE_METATYPE(Vergleichsregeln)
Q_DECLARE_METATYPE(PaarId)

// The practice at hand: what the main panel is at work on, the pair on screen and the
// direction, the score, the mistakes to repeat and the rules of the comparison. It draws
// pairs from a Vokabeldokument and says what happens to them.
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
    int GegebeneSpalte() const { return m_richtung == Richtung::Sprache1Gegeben ? 0 : 1; }
    int GefragteSpalte() const { return 1 - GegebeneSpalte(); }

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
    // Shows a pair of the whole vocabulary to learn: false when there is none.
    bool Lernen();
    // Scores the answer to the pair drawn last; true when it is right.
    bool Pruefen(const QString &antwort);
    // "Auflösen": the answer box closes in the quiz; `gezeigt` says whether the solution
    // was shown, which makes the pair a mistake like a wrong answer.
    void Aufloesen(bool gezeigt);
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
    // Replaces the way of drawing the quiz's pairs; none: the random one, or the mistakes
    // while they are repeated.
    void ZiehungSetzen(std::unique_ptr<Ziehung> ziehung);

Q_SIGNALS:
    void paarGezeigt(PaarId id, Richtung richtung);
    // Every verdict: an answer checked or a flashcard graded (`antwort` empty then).
    void antwortGeprueft(PaarId id, Richtung richtung, bool richtig, const QString &antwort);
    void karteBewertet(PaarId id, Richtung richtung, Bewertung bewertung);
    void aufgeloest(PaarId id, Richtung richtung);
    void punkteGeaendert();
    void fehlerGeaendert();
    void regelnGeaendert(const Vergleichsregeln &regeln);
    void richtungGeaendert(Richtung richtung);

private:
    PaarId ziehen(const Ziehung &ziehung);
    const Ziehung &ziehung() const;
    // Scores a verdict on the pair drawn last and keeps the mistakes.
    void werten(bool richtig);
    void fehlerEntfernen(PaarId id);

    const Vokabeldokument &m_dokument;
    Zufallsquelle &m_zufall;
    // A way of drawing set from outside; none: the mode's own.
    std::unique_ptr<Ziehung> m_ziehung;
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
    Vergleichsregeln m_regeln;
    // The rows of the current and the previous pair while the vocabulary is replaced.
    std::pair<int, int> m_zeilenVorDemZuruecksetzen;
};
