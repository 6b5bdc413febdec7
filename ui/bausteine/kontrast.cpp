/*
 * Computes WCAG 2 relative luminance and contrast ratio from a colour's sRGB channels and uses
 * them to adjust palettes. LesbarDeaktiviert moves disabled text towards black or white until it
 * reaches a goal ratio against the disabled ground. WieSchreibgeschuetzt gives the disabled group
 * the enabled group's text and base colours.
 */
#include "ui/bausteine/kontrast.h"

#include <algorithm>
#include <cmath>

namespace Kontrast {

namespace {

double linear(double kanal)
{
    // The channel lies in 0 to 1; the sRGB curve is undone so that the weights below act on linear
    // light.
    return kanal <= 0.04045 ? kanal / 12.92 : std::pow((kanal + 0.055) / 1.055, 2.4);
}

QColor mischen(const QColor &von, const QColor &zu, double anteil)
{
    const auto kanal = [anteil](int a, int b) { return int(std::lround(a + (b - a) * anteil)); };
    return QColor(kanal(von.red(), zu.red()), kanal(von.green(), zu.green()),
                  kanal(von.blue(), zu.blue()));
}

} // namespace

double RelativeLeuchtdichte(const QColor &farbe)
{
    const QColor c = farbe.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Verhaeltnis(const QColor &a, const QColor &b)
{
    const double la = RelativeLeuchtdichte(a), lb = RelativeLeuchtdichte(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette LesbarDeaktiviert(QPalette palette, double ziel)
{
    const QColor grund = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
    if (Verhaeltnis(text, grund) >= ziel)
        return palette;
    // Move towards black or white, whichever lies farther from the ground, in small
    // steps, and stop at the first colour that reaches the goal.
    const QColor pol = RelativeLeuchtdichte(grund) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // If even step 100, which is the pole itself, falls short, the text still becomes the pole.
    QColor neu = pol;
    for (int schritt = 1; schritt <= 100; ++schritt) {
        const QColor versuch = mischen(text, pol, schritt / 100.0);
        if (Verhaeltnis(versuch, grund) >= ziel) {
            neu = versuch;
            break;
        }
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, neu);
    return palette;
}

QPalette WieSchreibgeschuetzt(QPalette palette)
{
    for (const auto rolle : {QPalette::Text, QPalette::Base})
        palette.setColor(QPalette::Disabled, rolle, palette.color(QPalette::Active, rolle));
    return palette;
}

} // namespace Kontrast
