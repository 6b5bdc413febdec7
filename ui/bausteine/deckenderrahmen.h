#pragma once

#include <QGroupBox>

// A frame that paints its own background, so that when it lies over other controls it
// hides them instead of letting them show through.
class DeckenderRahmen : public QGroupBox
{
    Q_OBJECT

public:
    explicit DeckenderRahmen(QWidget *parent = nullptr);

    // True when `unten`, a sibling lower in the stacking order, lies under this frame:
    // whole, or with one of its controls.
    bool Ueberdeckt(const QWidget *unten) const;
};
