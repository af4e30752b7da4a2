// What the program passes on to the accessibility bridge: the caret and selection changes of the
// control whose focus has been told and of no other, and every other event (the focus itself, the
// description changes that carry results, text and name changes) of every control. Accessibility
// is never active on the offscreen platform, so the toolkit sends no events there: the test hands
// them, in the order the toolkit sends them under a screen reader, to whatever handler is
// installed at the time, and records what reaches the place of the bridge. A result announced on
// the way (which sets a description itself) must leave the same filter installed behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "announce.h"
#include "screen_reader.h"

namespace {

std::vector<std::string> passedOn;

std::string Describe(const QAccessibleEvent& event) {
    const QObject* object = event.object();
    return std::to_string(event.type()) + " " +
           (object != nullptr ? object->objectName().toStdString() : "(none)");
}

void RecordPassedOn(QAccessibleEvent* event) {
    passedOn.push_back(Describe(*event));
}

// The program's handler, with the recorder where the bridge would be beneath it.
void InstallAboveRecorder() {
    static const bool installed = [] {
        QAccessible::installUpdateHandler(RecordPassedOn);
        InstallScreenReaderSupport();
        return true;
    }();
    (void)installed;
}

// What the toolkit would hand an event to now.
QAccessible::UpdateHandler InstalledHandler() {
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(installed);
    return installed;
}

enum class Kind { Focus, Caret, Selection, TextInserted, Description, Name, Announcement };

struct Step {
    const char* what;
    Kind kind;
    const char* control;
    bool passes;
};

// One field's text is set while another has the focus; then Tab moves the focus to it, and the
// field moves its caret while it takes the focus, before the toolkit tells the focus.
const Step kSteps[] = {
    {"a caret before any focus", Kind::Caret, "First", false},
    {"the focus reaching First", Kind::Focus, "First", true},
    {"First's caret", Kind::Caret, "First", true},
    {"First's selection", Kind::Selection, "First", true},
    {"Second's caret as its text is set", Kind::Caret, "Second", false},
    {"Second's selection as its text is set", Kind::Selection, "Second", false},
    {"Second's new text", Kind::TextInserted, "Second", true},
    {"Second's caret as Tab gives it the focus", Kind::Caret, "Second", false},
    {"the focus reaching Second", Kind::Focus, "Second", true},
    {"Second's caret as the user types", Kind::Caret, "Second", true},
    {"First's caret, the focus gone", Kind::Caret, "First", false},
    {"First's selection, the focus gone", Kind::Selection, "First", false},
    {"a result on a control without the focus", Kind::Description, "Button", true},
    {"a result on the focused control", Kind::Description, "Second", true},
    {"a new name", Kind::Name, "First", true},
    {"the focus reaching a button", Kind::Focus, "Button", true},
    {"Second's caret after the focus left it", Kind::Caret, "Second", false},
    // An announcement tells the bus only while accessibility is active, so nothing here; its own
    // description's change is kept off the bus with Qt 6.8 (and not sent while inactive before).
    {"a result announced on the focused button", Kind::Announcement, "Button", false},
    {"Second's caret after the announcement", Kind::Caret, "Second", false},
    {"the focus reaching Second after the announcement", Kind::Focus, "Second", true},
    {"a result announced on First", Kind::Announcement, "First", false},
    {"First's caret after the announcement", Kind::Caret, "First", false},
    {"Second's caret after both announcements", Kind::Caret, "Second", true},
};

std::unique_ptr<QAccessibleEvent> MakeEvent(Kind kind, QObject* control) {
    switch (kind) {
        case Kind::Focus:
            return std::make_unique<QAccessibleEvent>(control, QAccessible::Focus);
        case Kind::Caret:
            return std::make_unique<QAccessibleTextCursorEvent>(control, 1);
        case Kind::Selection:
            return std::make_unique<QAccessibleTextSelectionEvent>(control, 0, 1);
        case Kind::TextInserted:
            return std::make_unique<QAccessibleTextInsertEvent>(control, 0, QStringLiteral("12"));
        case Kind::Description:
            return std::make_unique<QAccessibleEvent>(control, QAccessible::DescriptionChanged);
        case Kind::Name:
            return std::make_unique<QAccessibleEvent>(control, QAccessible::NameChanged);
        case Kind::Announcement:
            // What the announcement sends of its own: its description's change.
            return std::make_unique<QAccessibleEvent>(control, QAccessible::DescriptionChanged);
    }
    return nullptr;
}

}  // namespace

TEST(CaretFilter, CaretsAndSelectionsOfTheToldFocusOnlyAndEverythingElse) {
    QWidget window;
    for (const char* name : {"First", "Second"}) {
        (new QLineEdit(&window))->setObjectName(name);
    }
    (new QPushButton(&window))->setObjectName("Button");
    InstallAboveRecorder();
    for (const Step& step : kSteps) {
        QObject* control = window.findChild<QObject*>(step.control);
        ASSERT_NE(control, nullptr) << step.control;
        const std::unique_ptr<QAccessibleEvent> event = MakeEvent(step.kind, control);
        passedOn.clear();
        if (step.kind == Kind::Announcement) {
            AnnounceToScreenReader(static_cast<QWidget*>(control),
                                   QStringLiteral("Результат ") + step.control);
        } else {
            const QAccessible::UpdateHandler handler = InstalledHandler();
            ASSERT_NE(handler, nullptr) << step.what;
            handler(event.get());
        }
        EXPECT_EQ(passedOn, step.passes ? std::vector<std::string>{Describe(*event)}
                                        : std::vector<std::string>{})
            << step.what;
    }
}
