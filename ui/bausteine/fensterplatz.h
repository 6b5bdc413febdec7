#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

// Where a new window goes on the screen. Before a window is first shown its frame is not
// known, so each place leaves room for a title bar and borders; the rectangles are the
// window's inside, as QWidget::setGeometry takes them. `frei` is the screen's available
// area.
namespace Fensterplatz {

inline constexpr QMargins Rahmen(8, 40, 8, 8);

// Centred over `ueber`, and moved into the screen; shrunk where it is larger.
QRect Zentriert(QSize groesse, const QRect &ueber, const QRect &frei);

// Beside the frame `neben`, its top at `oben`, moved into the screen from top to bottom:
// to the right, else to the left; where neither side has room for the whole width, on the
// roomier side as wide as it allows, down to `mindestBreite`. None where that is too narrow.
std::optional<QRect> Daneben(QSize groesse, int mindestBreite, const QRect &neben, int oben,
                             const QRect &frei);

} // namespace Fensterplatz
