#pragma once

#include <QColor>

class QWidget;

// Gives the widget's text the colour, as its palette's WindowText.
void Einfaerben(QWidget *w, const QColor &farbe);
