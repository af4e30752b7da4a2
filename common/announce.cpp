#include "announce.h"

#include <QAccessible>
#include <QWidget>

#include "accessibility_bus.h"

void AnnounceToScreenReader(QWidget* target, const QString& text) {
    if (target == nullptr) return;
    // The toolkit sends its description-changed event on every call, also for the same text, so
    // a repeated result is told again.
    target->setAccessibleDescription(text);
    if (!QAccessible::isActive()) return;
    TellAccessibilityBus(target, text);
}
