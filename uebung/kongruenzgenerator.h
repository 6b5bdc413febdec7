#pragma once

#include "uebung/zufallsquelle.h"

#include <cstdint>

// The program's own generator: a 24-bit linear congruential sequence that is never
// seeded, so every start draws the same series.
class Kongruenzgenerator final : public Zufallsquelle
{
public:
    float Naechste() override
    {
        m_x = (m_x * 1140671485u + 12820163u) & 0xFFFFFFu;
        return static_cast<float>(m_x) / 16777216.0f;
    }

private:
    std::uint32_t m_x = 327680u;
};
