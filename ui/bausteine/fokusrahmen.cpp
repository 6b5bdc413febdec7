#include "ui/bausteine/fokusrahmen.h"

#include <QEvent>
#include <QPainter>

Fokusrahmen::Fokusrahmen(QWidget *control) : QWidget(control)
{
    setObjectName(control->objectName() + QStringLiteral("_Fokus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control->rect());
    raise();
    control->installEventFilter(this);
}

bool Fokusrahmen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void Fokusrahmen::paintEvent(QPaintEvent *)
{
    if (!parentWidget()->hasFocus())
        return;
    // The highlight colour alone may match the control's own colours (a blue banner);
    // the light line inside it stands out from a dark or middle ground.
    QPainter p(this);
    QPen stift(palette().color(QPalette::Highlight), 2);
    stift.setJoinStyle(Qt::MiterJoin);
    p.setPen(stift);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    stift.setColor(palette().color(QPalette::HighlightedText));
    p.setPen(stift);
    p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
}
