// The announcement where the toolkit has an event of its own for it (Qt 6.8 and later): a
// QAccessibleAnnouncementEvent, which the AT-SPI bridge sends as the object's Announcement signal
// and the UI Automation bridge raises as a notification. A screen reader speaks it every time it
// comes, also when the text is the one it spoke last, so a result that repeats is heard again
// (Orca 48 speaks a changed description of the focused control, but one equal to the last it saw
// on that control not again).
//
// The description still carries the result, for a screen reader that reads the control again,
// but its change event stays off the bus: Orca 48 would speak the changed description and then
// the announcement, each new result twice.
#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QWidget>

#include "accessibility_bus.h"
#include "screen_reader.h"

void SetAnnouncedDescription(QWidget* target, const QString& text) {
    SetDescriptionUntold(target, text);
}

void TellAccessibilityBus(QWidget* target, const QString& text) {
    QAccessibleAnnouncementEvent event(target, text);
    QAccessible::updateAccessibility(&event);
}
