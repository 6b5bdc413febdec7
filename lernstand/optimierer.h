#pragma once

#include "uebung/begriffe.h"

#include <QList>

#include <array>
#include <functional>

// Fitting the model's 21 weights to one learner's answers.
//
// Each answer on a later learning day than the pair's answer before is a prediction: the
// weights give its probability of recall from the pair's history, and the fit lowers the
// log loss of those probabilities against what the learner answered. Answers within one
// learning day are part of the history but predict nothing, as recall then is near 1 by
// the model's own account.
//
// The method follows the model's published optimizer: the stabilities after a first answer
// are fitted first from each pair's first answer on a later day, with rare day counts left
// out; then all weights move by Adam's steps, held near where they started by a penalty and
// within the model's bounds, and the best weights seen are kept. Unlike the published one,
// each step takes the gradient over all predictions at once rather than over batches of
// them, and every prediction counts the same. The gradients are exact: each answer carries
// the derivatives of the pair's stability and difficulty by all 21 weights forward, from
// each formula's own derivatives. The same input gives the same weights on any machine.

struct Wiederholung
{
    Bewertung bewertung;
    int tage; // days since the pair's previous answer; 0 for its first
};
using Verlauf = QList<Wiederholung>; // one pair in one direction, oldest first

struct Optimierung
{
    std::array<double, 21> gewichte;
    double verlustVorher = 0;  // log loss with the weights it started from
    double verlustNachher = 0; // log loss with the fitted weights
};

// Starts from the FSRS-6 defaults; `weiter(share done)` returning false stops it early.
// Stopped, it gives the defaults back with the loss they have.
Optimierung Optimieren(const QList<Verlauf> &verlaeufe,
                       const std::function<bool(double)> &weiter = {});

// The mean log loss of `gewichte` over the predictions in `verlaeufe`; 0 without any.
double Logverlust(const QList<Verlauf> &verlaeufe, const std::array<double, 21> &gewichte);

// The derivatives of that loss by each weight.
std::array<double, 21> Logverlustgradient(const QList<Verlauf> &verlaeufe,
                                          const std::array<double, 21> &gewichte);

// How many answers in `verlaeufe` are predictions.
int Vorhersagen(const QList<Verlauf> &verlaeufe);

// Below this many predictions fitting moves no more than the first stabilities, as in the
// published optimizer; below a handful it moves nothing.
constexpr int MindestVorhersagen = 64;
