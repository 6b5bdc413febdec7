#pragma once

// Pseudo-random numbers in [0, 1) for drawing pairs.
class Zufallsquelle
{
public:
    virtual ~Zufallsquelle() = default;
    virtual float Naechste() = 0;
};
