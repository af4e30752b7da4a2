#include "announce.h"

#include <QAccessible>
#include <QWidget>

#include "accessibility_bus.h"

void AnnounceToScreenReader(QWidget* target, const QString& text) {
    if (target == nullptr) return;
    SetAnnouncedDescription(target, text);
    if (!QAccessible::isActive()) return;
    TellAccessibilityBus(target, text);
}
