#pragma once

#include <QColor>
#include <QPalette>

// Contrast as WCAG 2 defines it, for text a user must read.
namespace Kontrast {

constexpr double MindestKontrast = 4.5; // WCAG AA for normal text

double RelativeLeuchtdichte(const QColor &farbe);
// 1 to 21; the order of the colours does not matter.
double Verhaeltnis(const QColor &a, const QColor &b);

// The palette with the text of disabled boxes darkened (or, on a dark ground,
// lightened) just enough to be read against their ground; the colour stays apart from
// the normal text colour, so a disabled box still looks disabled.
QPalette LesbarDeaktiviert(QPalette palette, double ziel = 5.0);

// The palette with the disabled text and base colours those of an enabled box, for a box
// that is disabled only while it shows something to read.
QPalette WieSchreibgeschuetzt(QPalette palette);

} // namespace Kontrast
