// The announcement where the toolkit has an event of its own for it (Qt 6.8 and later): a
// QAccessibleAnnouncementEvent, which the AT-SPI bridge sends as the object's Announcement signal
// and the UI Automation bridge raises as a notification. A screen reader speaks it every time it
// comes, also when the text is the one it spoke last (Orca 48 says a description equal to the
// last one only once), so a result that repeats is heard again. The toolkit's own
// description-changed signal already carries the new text here, so nothing else is sent.
#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QWidget>

#include "accessibility_bus.h"

void TellAccessibilityBus(QWidget* target, const QString& text) {
    QAccessibleAnnouncementEvent event(target, text);
    QAccessible::updateAccessibility(&event);
}
