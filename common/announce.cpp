#include "announce.h"

#include <QAccessible>
#include <QWidget>

void AnnounceToScreenReader(QWidget* target, const QString& text)
{
    if (target == nullptr)
        return;
    // setAccessibleDescription sends the description-changed event itself when the text differs;
    // a repeated result must be heard again, so the event goes out in that case too.
    const bool same = target->accessibleDescription() == text;
    target->setAccessibleDescription(text);
    if (same && QAccessible::isActive()) {
        QAccessibleEvent event(target, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
