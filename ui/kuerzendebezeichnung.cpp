/*
 * Label that draws plain text cut off with a trailing "…" when it does not fit its width, and
 * gives the full text as a tooltip only while it is cut.
 */
#include "ui/kuerzendebezeichnung.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

KuerzendeBezeichnung::KuerzendeBezeichnung(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString KuerzendeBezeichnung::AngezeigterText() const
{
    // Width left for text: a contents width of 100, margin 4 and indent -1 give 100 − 8 − 0 = 92.
    const int breite = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(breite, 0));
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
    // Drawn with the same margin inset as the width above. visualAlignment mirrors left and right
    // in right-to-left layouts.
    style()->drawItemText(&maler, feld,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), AngezeigterText(), foregroundRole());
}
