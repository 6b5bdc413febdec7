#pragma once

#include "uebung/ziehung.h"

class Lernplan;

// The pairs due now in the practice's direction (those whose step has ended first, then
// the least likely recalled); then, while fewer than `neueProTag` pairs were first
// answered on this learning day, pairs never answered, in the order of their rows. When
// neither is left, the pairs whose step ends within minutes. None when nothing is left.
class FaelligZiehung final : public Ziehung
{
public:
    FaelligZiehung(const Lernplan &plan, int neueProTag) : m_plan(plan), m_neueProTag(neueProTag) {}
    PaarId Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const override;
    // What a draw can reach now: the due pairs, then today's new ones, in that order.
    QList<PaarId> Paare(const Ziehkontext &kontext) const override;

    // The pairs a draw can reach now, in that order, and how many they are.
    static QList<PaarId> Heute(const Lernplan &plan, Richtung richtung, int neueProTag);
    static int Anzahl(const Lernplan &plan, Richtung richtung, int neueProTag);

private:
    const Lernplan &m_plan;
    int m_neueProTag;
};
