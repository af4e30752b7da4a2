#include "screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

// A panel is a pane inside the window. The toolkit would show a QFrame as a frame, the role of a
// top-level window, and a screen reader that looks for the window around the focused control
// stops there and finds it inactive, so it never speaks the focus inside a panel.
QAccessibleInterface* PanelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("PanelFrame") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

// A field that takes the focus moves its caret while it handles the focus, and a field whose text
// is set moves its caret too; the toolkit tells the bus about each caret at once, and about the
// focus only after the field has handled it. Orca takes a caret that has moved in a field that
// is focused by the time it looks as the focus having arrived there silently, and then has
// nothing to say when the focus event comes: Tab from one field to the next, or into a panel
// whose fields were just filled, was never spoken. A screen reader follows the caret of the
// focused control only, so caret and selection changes go out for the control whose focus has
// been told and for no other; what the caret shows then, the screen reader reads with the focus.
//
// This is the one update handler of the program, installed once and never taken away: what else
// is kept off the bus (a description that SetDescriptionUntold sets) it drops too, so that no
// second handler has to be put in its place for a while and the place handed back afterwards.
QAccessible::UpdateHandler previousHandler = nullptr;
QPointer<QObject> focusTold;
const QObject* describedUntold = nullptr;

void FocusFirst(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    // Without a handler the event goes to the toolkit's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(FocusFirst);
}

void FocusFirst(QAccessibleEvent* event) {
    QObject* object = event->object();
    switch (event->type()) {
        case QAccessible::Focus:
            focusTold = object;
            break;
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            if (object == nullptr || object != focusTold) {
                return;
            }
            break;
        case QAccessible::DescriptionChanged:
            if (object != nullptr && object == describedUntold) {
                return;
            }
            break;
        default:
            break;
    }
    Forward(event);
}

}  // namespace

void InstallScreenReaderSupport() {
    static const bool installed = [] {
        QAccessible::installFactory(PanelAccessible);
        previousHandler = QAccessible::installUpdateHandler(FocusFirst);
        return true;
    }();
    (void)installed;
}

void SetDescriptionUntold(QWidget* target, const QString& text) {
    InstallScreenReaderSupport();
    describedUntold = target;
    target->setAccessibleDescription(text);
    describedUntold = nullptr;
}
