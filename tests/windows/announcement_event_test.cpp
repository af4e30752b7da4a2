// The announcement under UI Automation: each result that the window tells a screen reader goes
// to the toolkit's bridge as a value-change event carrying the announced text (Qt 6.4), or as an
// announcement event (Qt 6.8), on the control that the announcement names, which the bridge
// raises as a UI Automation notification: one for each action, which a screen reader speaks
// wherever the focus is, so a second one would say the result twice. The window is asked for its
// UI Automation root as a client does (WM_GETOBJECT), which starts the toolkit's accessibility;
// a recorder beneath the program's own handler sees what goes on to the bridge, and passes it on.
#include <windows.h>

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QLineEdit>

#include <string>
#include <vector>

#include "form_driver.h"
#include "screen_reader.h"

namespace {

struct Told {
    std::string control;
    std::string text;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
    *out << told.control << " \"" << told.text << "\"";
}

std::vector<Told> told;

void RecordAndPassOn(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        told.push_back({event->object() != nullptr ? event->object()->objectName().toStdString()
                                                   : std::string("(none)"),
                        static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString()});
    }
#endif
    if (event->type() == QAccessible::ValueChanged) {
        const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        // The bridge raises a notification only for a text.
        told.push_back({event->object() != nullptr ? event->object()->objectName().toStdString()
                                                   : std::string("(none)"),
                        value.typeId() == QMetaType::QString ? value.toString().toStdString()
                                                             : std::string("(not a text)")});
    }
    const QAccessible::UpdateHandler above = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(above);
}

// What a UI Automation client sends a window to get its root element (UiaRootObjectId).
constexpr LPARAM kUiaRootObjectId = -25;

}  // namespace

class UiaAnnouncement : public DrivenForm {
protected:
    void SetUp() override {
        // Beneath the program's handler, before the first panel installs it.
        static const bool installed = [] {
            QAccessible::installUpdateHandler(RecordAndPassOn);
            InstallScreenReaderSupport();
            return true;
        }();
        (void)installed;
        DrivenForm::SetUp();
        SendMessageW(reinterpret_cast<HWND>(form->winId()), WM_GETOBJECT, 0, kUiaRootObjectId);
        ASSERT_TRUE(QAccessible::isActive());
        told.clear();
    }

    void setText(const char* field, const char* text) { find<QLineEdit>(field)->setText(text); }

    // What went to the bridge since the last call.
    std::vector<Told> takeTold() { return std::exchange(told, {}); }
};

TEST_F(UiaAnnouncement, CalculatorEqualsAndOperationsTellTheEntryField) {
    press("SpeedButton1");
    QWidget* edit1 = find<QWidget>("Edit1");
    SendText(edit1, "2=");
    SendText(edit1, "+3");
    EXPECT_EQ(takeTold(),
              (std::vector<Told>{{"Edit1", "Результат 2"}, {"Edit1", "Результат 2, операция +"}}));
    // "=" pressed from the keyboard: on the key it is on, and only there.
    pressBySpace("Button12");
    EXPECT_EQ(takeTold(), (std::vector<Told>{{"Button12", "Результат 5"}}));
    // CE clicked while the keyboard stays on "=".
    press("Button30");
    EXPECT_EQ(takeTold(), (std::vector<Told>{{"Button12", "Результат 0"}}));
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(UiaAnnouncement, TriangleTellsHowManyFieldsItFilledOnItsButton) {
    press("SpeedButton2");
    setText("Edit2", "3");
    setText("Edit3", "4");
    setText("Edit4", "5");
    pressBySpace("Button52");
    EXPECT_EQ(takeTold(), (std::vector<Told>{{"Button52", "Заполнено полей: 8"}}));
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(UiaAnnouncement, QuadraticTellsTheFieldWithTheEnterOrItsButton) {
    press("SpeedButton3");
    setText("Edit13", "1");
    setText("Edit14", "-3");
    setText("Edit15", "2");
    const std::string both = "ax^2+bx+c=0: x1=1;x2=2.";
    pressBySpace("Button55");
    EXPECT_EQ(takeTold(), (std::vector<Told>{{"Button55", both}}));
    QWidget* edit15 = find<QWidget>("Edit15");
    edit15->setFocus(Qt::TabFocusReason);
    SendKey(edit15, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(takeTold(), (std::vector<Told>{{"Edit15", both}}));
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(UiaAnnouncement, ConverterTellsTheFourFieldsOnTheFocusedControl) {
    press("SpeedButton4");
    press("Button59");  // H
    setText("Edit19", "ff");
    pressBySpace("Button53");
    EXPECT_EQ(takeTold(),
              (std::vector<Told>{{"Button53", "Bin 11111111, Oct 377, Dec 255, Hex ff"}}));
    EXPECT_TRUE(reporter.texts.empty());
}
