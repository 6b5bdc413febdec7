#include "ui/bausteine/einpassen.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// How far the ink of a text reaches from its start, in logical pixels, as drawn at a
// pixel ratio: hinting makes it differ a little from the font's metrics.
double Tintenbreite(const QString &text, const QFont &schrift, qreal verhaeltnis)
{
    const QFontMetricsF fm(schrift);
    const QSizeF logisch(fm.horizontalAdvance(text) + 2 * fm.height(), 2 * fm.height());
    QImage bild((logisch * verhaeltnis).toSize(), QImage::Format_RGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    maler.drawText(QPointF(0, fm.ascent()), text);
    maler.end();
    for (int x = bild.width() - 1; x >= 0; --x)
        for (int y = 0; y < bild.height(); ++y)
            if (qRed(bild.pixel(x, y)) < 235)
                return (x + 1) / verhaeltnis;
    return 0;
}

} // namespace

void BeschriftungEinpassen(QLabel *bezeichnung)
{
    if (bezeichnung->text().isEmpty())
        return;
    double noetig = 0;
    for (qreal verhaeltnis : {1.0, 1.25, 1.5, 2.0})
        noetig =
            std::max(noetig, Tintenbreite(bezeichnung->text(), bezeichnung->font(), verhaeltnis));
    const int fehlt = int(std::ceil(noetig)) - bezeichnung->contentsRect().width();
    if (fehlt > 0)
        bezeichnung->resize(bezeichnung->width() + fehlt, bezeichnung->height());
}
