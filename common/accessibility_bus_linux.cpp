// The announcement on Linux: screen readers listen on the AT-SPI accessibility bus.
#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

#include "accessibility_bus.h"

namespace {

// The toolkit's accessibility bridge talks to the accessibility bus over a connection of this
// name and publishes each object at this prefix plus the object's accessible id.
const char* const kBridgeConnection = "a11y";
const char* const kObjectPathPrefix = "/org/a11y/atspi/accessible/";
const char* const kApplicationPath = "/org/a11y/atspi/accessible/root";

}  // namespace

// The toolkit sends its description-changed event on every call, also for the same text, so a
// repeated result is told again.
void SetAnnouncedDescription(QWidget* target, const QString& text) {
    target->setAccessibleDescription(text);
}

// The toolkit's own description-changed signal carries the object's reference where the new
// text belongs, and a screen reader that speaks the text it is given (Orca 43) has nothing to
// say. This sends the same signal once more, from the bridge's own connection and for the
// object it published, with the text. Without a bridge connected there is nothing to do.
void TellAccessibilityBus(QWidget* target, const QString& text) {
    const QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
    if (iface == nullptr) return;
    const QString path =
        QString::fromLatin1(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(iface));

    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QString::fromLatin1(kApplicationPath));
    application.endStructure();

    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(text)) << QVariant::fromValue(application);
    bus.send(signal);
}
