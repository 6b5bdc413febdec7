#pragma once

#include "dokument/paarid.h"

#include <QMetaType>

// The terms the practice, the schedule and speech share.

// Which language of a pair is given; the other is asked.
enum class Richtung { Sprache1Gegeben, Sprache2Gegeben };

// How well an answer was known, from forgotten to easy.
enum class Bewertung { Nochmal = 1, Schwer = 2, Gut = 3, Leicht = 4 };

constexpr Richtung Gegenrichtung(Richtung richtung)
{
    return richtung == Richtung::Sprache1Gegeben ? Richtung::Sprache2Gegeben
                                                 : Richtung::Sprache1Gegeben;
}

// The column (0 or 1) of the word given, and of the word asked, in a direction.
constexpr int GegebeneSpalte(Richtung richtung)
{
    return richtung == Richtung::Sprache1Gegeben ? 0 : 1;
}
constexpr int GefragteSpalte(Richtung richtung)
{
    return 1 - GegebeneSpalte(richtung);
}

// The share of right answers in percent, cut to two decimals; 0 before any answer.
double ProzentRichtig(int richtig, int falsch);

Q_DECLARE_METATYPE(Richtung)
Q_DECLARE_METATYPE(Bewertung)
Q_DECLARE_METATYPE(PaarId)
