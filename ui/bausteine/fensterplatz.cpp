#include "ui/bausteine/fensterplatz.h"

#include <algorithm>

namespace Fensterplatz {

namespace {

// The rectangle moved down or up into `innen`, which it must not be higher than.
QRect SenkrechtHinein(QRect ziel, const QRect &innen)
{
    ziel.moveTop(std::clamp(ziel.top(), innen.top(), innen.bottom() - ziel.height() + 1));
    return ziel;
}

} // namespace

QRect Zentriert(QSize groesse, const QRect &ueber, const QRect &frei)
{
    const QRect innen = frei.marginsRemoved(Rahmen);
    QRect ziel(QPoint(), groesse.boundedTo(innen.size()));
    ziel.moveCenter(ueber.center());
    ziel.moveLeft(std::clamp(ziel.left(), innen.left(), innen.right() - ziel.width() + 1));
    return SenkrechtHinein(ziel, innen);
}

std::optional<QRect> Daneben(QSize groesse, int mindestBreite, const QRect &neben, int oben,
                             const QRect &frei)
{
    const QRect innen = frei.marginsRemoved(Rahmen);
    const QSize passend = groesse.boundedTo(innen.size());
    // The first column right of the frame, the last one left of it, and the width each
    // side has.
    const int rechtsAb = neben.right() + 1 + Rahmen.left();
    const int linksBis = neben.left() - 1 - Rahmen.right();
    const int rechts = innen.right() - rechtsAb + 1;
    const int links = linksBis - innen.left() + 1;
    const bool nachRechts =
        rechts >= passend.width() || (links < passend.width() && rechts >= links);
    const int breite = std::min(passend.width(), nachRechts ? rechts : links);
    if (breite < mindestBreite)
        return std::nullopt;
    QRect ziel(QPoint(), QSize(breite, passend.height()));
    ziel.moveTop(oben);
    if (nachRechts)
        ziel.moveLeft(rechtsAb);
    else
        ziel.moveRight(linksBis);
    return SenkrechtHinein(ziel, innen);
}

} // namespace Fensterplatz
