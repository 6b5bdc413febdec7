#pragma once

// Looks at rendered pixels the way a user would: which colours, how much contrast,
// where the ink of a text lies. Comparisons tolerate small differences of fonts and
// anti-aliasing; none compares images byte for byte.

#include "ui/bausteine/kontrast.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace Bild {

inline QImage von(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of an image that shows a logical rectangle, whatever the pixel ratio.
inline QImage ausschnitt(const QImage &bild, const QRect &logisch)
{
    const qreal v = bild.devicePixelRatio();
    const QRect echt(qRound(logisch.x() * v), qRound(logisch.y() * v), qRound(logisch.width() * v),
                     qRound(logisch.height() * v));
    QImage teil = bild.copy(echt);
    teil.setDevicePixelRatio(v);
    return teil;
}

inline int abstand(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The share of pixels that differ clearly (by more than `schwelle` in a channel);
// 1 when the sizes differ.
inline double abweichung(const QImage &a, const QImage &b, int schwelle = 40)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 anders = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            anders += abstand(a.pixel(x, y), b.pixel(x, y)) > schwelle;
    return double(anders) / (qint64(a.width()) * a.height());
}

inline QColor haeufigsteFarbe(const QImage &bild)
{
    QHash<QRgb, int> zaehler;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ++zaehler[bild.pixel(x, y) | 0xff000000u];
    QRgb beste = 0;
    int anzahl = -1;
    for (auto it = zaehler.cbegin(); it != zaehler.cend(); ++it)
        if (it.value() > anzahl) {
            beste = it.key();
            anzahl = it.value();
        }
    return QColor::fromRgb(beste);
}

// The highest contrast of any pixel against the ground: that of the text's own
// colour where a stem is drawn solid.
inline double hoechsterKontrast(const QImage &bild, const QColor &grund)
{
    double best = 1.0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            best = std::max(best, Kontrast::Verhaeltnis(QColor::fromRgb(bild.pixel(x, y)), grund));
    return best;
}

// Columns, in device pixels, that hold ink: pixels clearly apart from the ground.
struct Tinte
{
    int links = -1;
    int rechts = -1; // last inked column, inclusive
    bool leer() const { return links < 0; }
};

inline Tinte tinte(const QImage &bild, const QColor &grund, int schwelle = 60)
{
    Tinte t;
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            if (abstand(bild.pixel(x, y), grund.rgb()) > schwelle) {
                if (t.links < 0)
                    t.links = x;
                t.rechts = x;
                break;
            }
    return t;
}

// The width, in logical pixels, of the ink of a text drawn from x = 0 in the font,
// at the pixel ratio given: what the text needs of its control.
inline double tintenBreite(const QString &text, const QFont &schrift, qreal verhaeltnis)
{
    const QFontMetricsF fm(schrift);
    const int breite = int(fm.horizontalAdvance(text) * 2 + 40);
    const int hoehe = int(fm.height() * 2 + 10);
    QImage bild(int(breite * verhaeltnis), int(hoehe * verhaeltnis), QImage::Format_RGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    maler.drawText(QPointF(0, fm.ascent() + 4), text);
    maler.end();
    const Tinte t = tinte(bild, Qt::white, 20);
    return t.leer() ? 0.0 : (t.rechts + 1) / verhaeltnis;
}

} // namespace Bild
