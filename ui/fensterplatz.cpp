#include "ui/fensterplatz.h"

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

std::optional<QRect> Daneben(QSize groesse, const QRect &neben, int oben, const QRect &frei)
{
    const QRect innen = frei.marginsRemoved(Rahmen);
    QRect ziel(QPoint(neben.right() + 1 + Rahmen.left(), oben), groesse.boundedTo(innen.size()));
    if (ziel.right() > innen.right()) {
        ziel.moveRight(neben.left() - 1 - Rahmen.right());
        if (ziel.left() < innen.left())
            return std::nullopt;
    }
    return SenkrechtHinein(ziel, innen);
}

} // namespace Fensterplatz
