/*
 * Stores each control's widget under its index, named after the control.
 */
#include "ui/steuerelemente.h"

#include <QWidget>

void Steuerelemente::Eintragen(Steuerelement s, QWidget *w)
{
    w->setObjectName(Name(s).toString());
    m_widgets[size_t(s)] = w;
}
