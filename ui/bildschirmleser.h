#pragma once

#include <QDBusConnection>

// Whether a screen reader runs on the desktop, as assistive technology says it there:
// the property ScreenReaderEnabled of org.a11y.Status on the accessibility bus's
// launcher, org.a11y.Bus on the session bus. An accessibility bus that is only up (which
// makes Qt's accessibility active) is no screen reader.
class Bildschirmleser
{
public:
    static bool Laeuft(const QDBusConnection &bus = QDBusConnection::sessionBus());
};
