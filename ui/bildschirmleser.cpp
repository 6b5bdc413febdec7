#include "ui/bildschirmleser.h"

#include <QDBusMessage>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

bool Bildschirmleser::Laeuft(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage frage = QDBusMessage::createMethodCall(
        u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    frage << u"org.a11y.Status"_s << u"ScreenReaderEnabled"_s;
    // Asked, not started: a desktop without the launcher has no screen reader either.
    frage.setAutoStartService(false);
    const QDBusMessage antwort = bus.call(frage, QDBus::Block, 500);
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty())
        return false;
    return qvariant_cast<QDBusVariant>(antwort.arguments().constFirst()).variant().toBool();
}
