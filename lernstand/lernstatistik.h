#pragma once

#include "uebung/begriffe.h"

#include <QDate>
#include <QList>

class Lernplan;
struct Lernantwort;

// What the progress window shows of the vocabulary in hand, in one direction: answers
// per day over the last 30 days, pairs due per day over the next 30, the share of due
// answers that were right beside the target, and how many pairs are new, being learnt and
// known.
struct Lernstatistik
{
    static constexpr int Tage = 30;
    // Stability from which a pair counts as known, in days.
    static constexpr double Gefestigt = 21;

    struct Tag
    {
        QDate datum;
        int richtig = 0; // graded Schwer, Gut or Leicht
        int falsch = 0;  // graded Nochmal
        int faellig = 0; // pairs due that day; today's include those overdue
    };
    QList<Tag> vergangen; // the last 30 days, today last
    QList<Tag> kommend;   // today and the 29 days after it
    // The share of answers given when the pair was due that were right; negative without
    // any such answer.
    double trefferquote = -1;
    int faelligeAntworten = 0;
    double ziel = 0.9;
    int neu = 0;
    int lernend = 0;
    int gefestigt = 0;

    // From the schedule's states and the log of the vocabulary's answers.
    static Lernstatistik Berechnen(const Lernplan &plan, const QList<Lernantwort> &log,
                                   Richtung richtung);
};
