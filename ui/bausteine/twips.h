#pragma once

#include <QPoint>
#include <QRect>

// Sizes are given in twips, 15 to a logical pixel at 96 dots per inch; Qt's high-DPI
// scaling does the rest.
constexpr int AusTwips(int twips)
{
    return twips / 15;
}

constexpr QRect TwipsRechteck(int links, int oben, int breite, int hoehe)
{
    return {AusTwips(links), AusTwips(oben), AusTwips(breite), AusTwips(hoehe)};
}
