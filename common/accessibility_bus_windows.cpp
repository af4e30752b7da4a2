// The announcement on Windows, where screen readers (Narrator, NVDA, JAWS) listen to UI
// Automation. The toolkit's UI Automation bridge raises a value-change event whose value is a
// text as a UI Automation notification on that control (UiaRaiseNotificationEvent, "important,
// most recent"; a change of the Value property on Windows older than 10 1709), which a screen
// reader speaks at once wherever the focus is; it does so for every kind of control, with a
// value of its own or not. The bridge sends nothing before a UI Automation client has asked for
// the window or while none listens, so this costs nothing without a screen reader.
#include <QAccessible>
#include <QWidget>

#include "accessibility_bus.h"

// The toolkit sends its description-changed event on every call, also for the same text, so a
// repeated result is told again.
void SetAnnouncedDescription(QWidget* target, const QString& text) {
    target->setAccessibleDescription(text);
}

void TellAccessibilityBus(QWidget* target, const QString& text) {
    QAccessibleValueChangeEvent event(target, text);
    QAccessible::updateAccessibility(&event);
}
