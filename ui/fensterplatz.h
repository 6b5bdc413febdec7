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

// Beside the frame `neben`, its top at `oben`: to the right, else to the left, moved into
// the screen from top to bottom; none where neither side has room.
std::optional<QRect> Daneben(QSize groesse, const QRect &neben, int oben, const QRect &frei);

} // namespace Fensterplatz
