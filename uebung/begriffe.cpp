#include "uebung/begriffe.h"

#include <QString>

#include <cmath>

double ProzentRichtig(int richtig, int falsch)
{
    if (richtig + falsch == 0)
        return 0;
    // Rounded to the 15 digits the score shows before it is cut, so that 57 of 100 gives
    // 57 and not 56.99.
    const double anteil = double(richtig) / double(richtig + falsch) * 100;
    const double gezeigt = QString::number(anteil, 'g', 15).toDouble();
    return std::floor(gezeigt * 100) / 100;
}
