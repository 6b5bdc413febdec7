/*
 * Colours a widget's text by setting WindowText in a copy of its palette.
 */
#include "ui/bausteine/einfaerben.h"

#include <QPalette>
#include <QWidget>

void Einfaerben(QWidget *w, const QColor &farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}
