#pragma once

#include "uebung/begriffe.h"

#include <QDateTime>
#include <QTimeZone>

// What the schedule knows of one pair in one direction.
struct Lernstand
{
    double stabilitaet = 0;   // days; 0 while the pair has never been answered
    double schwierigkeit = 0; // 1..10
    QDateTime zuletzt;        // the last answer; invalid while new
    QDateTime faellig;        // when it is due next
    int wiederholungen = 0;
    int vergessen = 0; // answers graded Nochmal after the first

    bool Neu() const { return !zuletzt.isValid(); }
};

// A day-based memory model with a power forgetting curve: each answer updates the
// pair's stability (the days until recall falls to 90 %) and difficulty, and the next
// review is due when recall is expected to fall to the target. Whole days only, no
// random spread and no learning steps within a day. Days are local calendar days.
class Planer
{
public:
    explicit Planer(double zielBehalten = 0.9);

    Lernstand Bewerten(const Lernstand &stand, Bewertung bewertung, const QDateTime &jetzt) const;
    // The probability of recall at `jetzt`; 0 for a pair never answered.
    double Abrufwahrscheinlichkeit(const Lernstand &stand, const QDateTime &jetzt) const;
    // The same on the local date `heute`, for many pairs at once.
    static double Abrufwahrscheinlichkeit(const Lernstand &stand, const QDate &heute);

    static constexpr int GroessterAbstand = 36500;

    // Whole local calendar days from `von` to `bis`, never negative.
    static int Tage(const QDateTime &von, const QDateTime &bis);
    // The local calendar date of a moment.
    static QDate Datum(const QDateTime &t);
    // The system's time zone, as the program found it at its start.
    static const QTimeZone &Zeitzone();

private:
    double m_zielBehalten;
};
