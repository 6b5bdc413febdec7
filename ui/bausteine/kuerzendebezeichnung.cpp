#include "ui/bausteine/kuerzendebezeichnung.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

KuerzendeBezeichnung::KuerzendeBezeichnung(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString KuerzendeBezeichnung::AngezeigterText() const
{
    const int breite = std::max(contentsRect().width() - 2 * margin() - std::max(indent(), 0), 0);
    const QString &ganz = text();
    // Shaping costs time and memory by the character, and a name may be megabytes long:
    // only a beginning that is far wider than the label is measured.
    const qsizetype genug = 4 * qsizetype(breite) + 64;
    if (ganz.size() <= genug)
        return fontMetrics().elidedText(ganz, Qt::ElideRight, breite);
    const QString anfang = ganz.left(ganz.at(genug - 1).isHighSurrogate() ? genug - 1 : genug);
    const QString gezeigt = fontMetrics().elidedText(anfang, Qt::ElideRight, breite);
    // A beginning that fits (characters without width) says nothing of the rest.
    return gezeigt != anfang ? gezeigt : fontMetrics().elidedText(ganz, Qt::ElideRight, breite);
}

bool KuerzendeBezeichnung::event(QEvent *ereignis)
{
    // The tooltip follows the text and the width at the moment it is asked for.
    if (ereignis->type() == QEvent::ToolTip)
        setToolTip(IstGekuerzt() ? text() : QString());
    return QLabel::event(ereignis);
}

void KuerzendeBezeichnung::paintEvent(QPaintEvent *ereignis)
{
    if (!IstGekuerzt()) {
        QLabel::paintEvent(ereignis);
        return;
    }
    QPainter maler(this);
    drawFrame(&maler);
    const QRect feld = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&maler, feld,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), AngezeigterText(), foregroundRole());
}
