#pragma once

#include "dokument/paarid.h"
#include "uebung/begriffe.h"

#include <QList>

#include <set>

class Vokabeldokument;
class Zufallsquelle;

// What a draw may look at: the vocabulary, the pair shown before, the direction asked
// and the mistakes still to repeat.
struct Ziehkontext
{
    const Vokabeldokument &dokument;
    PaarId vorig;
    Richtung richtung;
    const std::set<PaarId> &fehler;

    // The rows of the mistakes, in order.
    QList<int> FehlerZeilen() const;
};

// A way of drawing the pair to show next. Each draw takes numbers from the random source
// until it has a pair other than the one shown before, unless that is the only one.
class Ziehung
{
public:
    virtual ~Ziehung() = default;
    // None when there is nothing to draw from.
    virtual PaarId Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const = 0;
    // Every pair this way reaches now, which a round over it asks; none by default.
    virtual QList<PaarId> Paare(const Ziehkontext &kontext) const;
};

// Any pair of the vocabulary that can be asked. A round over it takes every pair, since
// one half empty now may be whole by the time it is drawn.
class ZufallsZiehung final : public Ziehung
{
public:
    PaarId Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const override;
    QList<PaarId> Paare(const Ziehkontext &kontext) const override;
};

// Only the mistakes still to repeat, taken in the order of their rows.
class FehlerZiehung final : public Ziehung
{
public:
    PaarId Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const override;
    QList<PaarId> Paare(const Ziehkontext &kontext) const override;
};
