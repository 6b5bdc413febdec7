#pragma once

#include "dokument/paarid.h"

#include <QStringList>

class Vokabeldokument;
class Zufallsquelle;
struct Vergleichsregeln;

// The answers of a multiple-choice question: the solution and up to three other words
// of its column, no two of them the same as the rules compare, in an order the random
// source gives.
struct Auswahl
{
    static constexpr int Hoechstens = 4;

    // For the pair `id`, asking column `spalte`. Only pairs that can be asked give words.
    static Auswahl Bilden(const Vokabeldokument &dokument, PaarId id, int spalte,
                          const Vergleichsregeln &regeln, Zufallsquelle &zufall);

    QStringList woerter;
    // The index of the solution in `woerter`; -1 when there is none (no such pair).
    int richtig = -1;
};
