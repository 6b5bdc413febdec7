#pragma once

#include "uebung/begriffe.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <array>

// Where a pair stands in its schedule: never answered, in its first steps within a day,
// reviewed after days, or back in steps after it was forgotten.
enum class Phase { Neu = 0, Lernen = 1, Wiederholen = 2, Neulernen = 3 };

// What the schedule knows of one pair in one direction.
struct Lernstand
{
    double stabilitaet = 0;   // days; 0 while the pair has never been answered
    double schwierigkeit = 0; // 1..10
    QDateTime zuletzt;        // the last answer; invalid while new
    QDateTime faellig;        // when it is due next
    int wiederholungen = 0;
    int vergessen = 0; // answers graded Nochmal in review
    Phase phase = Phase::Neu;
    int schritt = 0; // the step done last, while in steps

    bool Neu() const { return !zuletzt.isValid(); }
    // In steps within a day: due at its moment, not on its day.
    bool InSchritten() const { return phase == Phase::Lernen || phase == Phase::Neulernen; }
};

// The model's settings: the target recall, its 21 weights, the steps in minutes and the
// hour a learning day begins.
struct Planparameter
{
    // The published defaults of the model's sixth version.
    static constexpr std::array<double, 21> Standardgewichte{
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

    double zielBehalten = 0.9;
    std::array<double, 21> gewichte = Standardgewichte;
    QList<int> lernschritte{1, 10}; // minutes
    QList<int> neulernschritte{10}; // minutes
    int tagesbeginn = 4;            // the hour a learning day begins
};

// A memory model with a power forgetting curve (FSRS, sixth version): each answer
// updates the pair's stability (the days until recall falls to 90 %) and difficulty.
// A new pair goes through learning steps of minutes, a forgotten one through relearning
// steps; answers within a learning day move stability by the short-term formula. In
// review the next answer is due from the start of the learning day on which recall is
// expected to fall to the target. Learning days are local and begin at the set hour.
//
// Built with a target alone, it schedules as the first schedule did: whole calendar
// days, no steps, each answer due again at its own time of day.
class Planer
{
public:
    explicit Planer(double zielBehalten = 0.9);
    explicit Planer(const Planparameter &parameter);

    const Planparameter &Parameter() const { return m_parameter; }

    Lernstand Bewerten(const Lernstand &stand, Bewertung bewertung, const QDateTime &jetzt) const;
    // The outcome of each grade at `jetzt`, Nochmal first.
    std::array<Lernstand, 4> Vorschau(const Lernstand &stand, const QDateTime &jetzt) const;

    // The learning day of a moment, and the moment a learning day begins.
    QDate Lerntag(const QDateTime &t) const;
    QDateTime Tagesanfang(const QDate &lerntag) const;
    // Whole learning days from `von` to `bis`, never negative.
    int Lerntage(const QDateTime &von, const QDateTime &bis) const;
    // Whether an answered pair is due at `jetzt`: in steps at its moment, in review from
    // the start of its learning day.
    bool IstFaellig(const Lernstand &stand, const QDateTime &jetzt) const;
    // When an answered pair falls due: its step's end, or the start of its learning day.
    QDateTime FaelligAb(const Lernstand &stand) const;

    // The probability of recall at `jetzt`; 0 for a pair never answered.
    double Abrufwahrscheinlichkeit(const Lernstand &stand, const QDateTime &jetzt) const;
    // The same on the learning day `heute`, for many pairs at once.
    double Abrufwahrscheinlichkeit(const Lernstand &stand, const QDate &heute) const;

    static constexpr int GroessterAbstand = 36500;

    // Whole local calendar days from `von` to `bis`, never negative.
    static int Tage(const QDateTime &von, const QDateTime &bis);
    // The local calendar date of a moment.
    static QDate Datum(const QDateTime &t);
    // The system's time zone, as the program found it at its start.
    static const QTimeZone &Zeitzone();

private:
    Lernstand bewertenOhneSchritte(const Lernstand &stand, Bewertung bewertung,
                                   const QDateTime &jetzt) const;
    double vergessenskurve(double tage, double stabilitaet) const;

    Planparameter m_parameter;
    // Built with a target alone: the first schedule's rules.
    bool m_tageweise = false;
};
