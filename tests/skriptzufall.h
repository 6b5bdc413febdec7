/*
 * Test Zufallsquelle that returns the given floats in turn, wrapping to the first after the last,
 * and counts calls in aufrufe; setzen replaces the list and restarts from its first value.
 */
#pragma once

#include "uebung/zufallsquelle.h"

#include <QList>

#include <utility>

// Plays back a fixed list of numbers, over and over.
class SkriptZufall final : public Zufallsquelle
{
public:
    explicit SkriptZufall(QList<float> werte = {0.0f}) : m_werte(std::move(werte)) {}
    float Naechste() override
    {
        ++aufrufe;
        return m_werte.at(m_pos++ % m_werte.size());
    }
    void setzen(QList<float> werte)
    {
        m_werte = std::move(werte);
        m_pos = 0;
    }
    int aufrufe = 0;

private:
    QList<float> m_werte;
    qsizetype m_pos = 0;
};
