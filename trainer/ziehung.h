#pragma once

#include "trainer/paarid.h"

class Uebung;
class Zufallsquelle;

// A way of drawing the pair to show next. Each draw takes numbers from the random source
// until it has a pair other than the one shown before, unless that is the only one.
class Ziehung
{
public:
    virtual ~Ziehung() = default;
    // None when there is nothing to draw from.
    virtual PaarId Ziehen(const Uebung &uebung, Zufallsquelle &zufall) const = 0;
};

// Any pair of the vocabulary that can be asked.
class ZufallsZiehung final : public Ziehung
{
public:
    PaarId Ziehen(const Uebung &uebung, Zufallsquelle &zufall) const override;
};

// Only the mistakes still to repeat, taken in the order of their rows.
class FehlerZiehung final : public Ziehung
{
public:
    PaarId Ziehen(const Uebung &uebung, Zufallsquelle &zufall) const override;
};
