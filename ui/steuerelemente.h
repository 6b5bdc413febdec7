#pragma once

#include "trainer/steuerelement.h"

#include <array>

class QWidget;

// The one table from each named control to its widget. The window fills it as it
// builds its controls; the keys, the accessible names and the focus look up here.
class Steuerelemente
{
public:
    // Gives the widget its control's name as object name.
    void Eintragen(Steuerelement s, QWidget *w);
    // Never null once the window is built (every control is entered).
    QWidget *operator[](Steuerelement s) const { return m_widgets[size_t(s)]; }

private:
    std::array<QWidget *, SteuerelementAnzahl> m_widgets{};
};
