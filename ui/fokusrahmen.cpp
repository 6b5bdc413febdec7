#include "ui/fokusrahmen.h"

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
    QPainter p(this);
    QPen stift(palette().color(QPalette::Highlight), 2);
    stift.setJoinStyle(Qt::MiterJoin);
    p.setPen(stift);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
