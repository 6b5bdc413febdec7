#include "ui/bausteine/deckenderrahmen.h"

DeckenderRahmen::DeckenderRahmen(QWidget *parent) : QGroupBox(parent)
{
    setAutoFillBackground(true);
}

bool DeckenderRahmen::Ueberdeckt(const QWidget *unten) const
{
    if (!unten || unten == this || unten->parentWidget() != parentWidget() || !parentWidget())
        return false;
    // Children are kept in stacking order, the topmost last.
    const QObjectList &geschwister = parentWidget()->children();
    if (geschwister.indexOf(const_cast<QWidget *>(unten)) > geschwister.indexOf(this))
        return false;
    if (geometry().contains(unten->geometry()))
        return true;
    // A frame that only touches another one's border (the layout lets neighbours
    // overlap by a twip or so) covers it only where it lies over one of its controls.
    for (const QWidget *kind : unten->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect lage(unten->mapToParent(kind->pos()), kind->size());
        if (lage.intersects(geometry()))
            return true;
    }
    return false;
}
