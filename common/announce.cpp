/*
 * Stores a result in widget descriptions and, while accessibility is active, passes it to the bus
 * for one widget.
 */
#include "announce.h"

#include <QAccessible>
#include <QWidget>

#include "accessibility_bus.h"

void AnnounceToScreenReader(QWidget* spokenOn, const QString& text,
                            std::initializer_list<QWidget*> alsoHolding) {
    for (QWidget* holder : alsoHolding) {
        // Skipping `spokenOn` here keeps its description from being set twice, which on Linux
        // would send its change event twice.
        if (holder != nullptr && holder != spokenOn) {
            SetAnnouncedDescription(holder, text);
        }
    }
    if (spokenOn == nullptr) return;
    SetAnnouncedDescription(spokenOn, text);
    if (!QAccessible::isActive()) return;
    TellAccessibilityBus(spokenOn, text);
}

void ClearAnnouncement(QWidget* target) {
    if (target != nullptr && !target->accessibleDescription().isEmpty()) {
        SetAnnouncedDescription(target, QString());
    }
}
