// Results told to a screen reader where the keyboard is: after each action the accessible
// description of the focused control (and of the calculator's entry field) carries what the
// panel now shows.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "form_fixture.h"

namespace {

std::string Description(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)
        ->text(QAccessible::Description)
        .toStdString();
}

}  // namespace

class Announcement : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    // Types into the control that has the focus, as the keyboard does.
    void type(const char* text) { QTest::keyClicks(focus(), text); }
    void key(Qt::Key k) { QTest::keyClick(focus(), k); }

    // Tabs to `name` as a keyboard user would get there, and presses it with Space.
    void pressBySpace(const char* name) {
        find<QWidget>(name)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focus()->objectName().toStdString(), name);
        key(Qt::Key_Space);
    }

    std::string described(const char* name) { return Description(find<QWidget>(name)); }
    std::string text(const char* label) { return find<QLabel>(label)->text().toStdString(); }
};

TEST_F(Announcement, CalculatorTellsTheDisplayOperationAndEntryAfterEachAction) {
    click("SpeedButton1");
    const std::string tip = find<QWidget>("Edit1")->toolTip().toStdString();
    const struct {
        const char* typed;
        const char* expected;  // Edit1's description afterwards
    } steps[] = {
        {"2", nullptr},  // a digit into the field is the field's own echo: nothing new
        {"=", "Результат 2"},
        {"+", "Результат 2, операция +"},
        {"3", "Результат 2, операция +"},
        {"=", "Результат 5"},
        {"4*", "Результат 5, операция *, ввод 4"},
        {".", "Результат 5, операция *, ввод 4"},  // discarded, the state is told again
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        type(step.typed);
        EXPECT_EQ(described("Edit1"), step.expected != nullptr ? step.expected : tip);
    }
    // A failing "=" tells the state it left, after the error box.
    type("=");
    type("=");
    EXPECT_EQ(reporter.texts.size(), 1U);
    EXPECT_EQ(described("Edit1"), "Результат 20");

    // A key clicked with the mouse leaves the focus in Edit1, which tells the result.
    click("Button31");  // pi
    EXPECT_EQ(focus()->objectName(), "Edit1");
    EXPECT_EQ(described("Edit1"), "Результат 20, ввод 3,142");
}

TEST_F(Announcement, ACalculatorKeyPressedFromTheKeyboardCarriesTheResultUntilTheNextKey) {
    click("SpeedButton1");
    type("7");
    pressBySpace("Button16");  // "/"
    EXPECT_EQ(described("Button16"), "Результат 0, операция /, ввод 7");
    EXPECT_EQ(described("Edit1"), "Результат 0, операция /, ввод 7");
    pressBySpace("Button12");  // "=": 0 / 7
    EXPECT_EQ(described("Button12"), "Результат 0");
    EXPECT_EQ(described("Edit1"), "Результат 0");
    // "/" tells what it does again, from its tooltip.
    EXPECT_EQ(described("Button16"), find<QWidget>("Button16")->toolTip().toStdString());
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Announcement, TriangleTellsItsMessageOrHowManyFieldsItFilled) {
    click("SpeedButton2");
    for (const char* side : {"3", "4", "5"}) {
        type(side);
        key(Qt::Key_Tab);
    }
    pressBySpace("Button52");
    EXPECT_EQ(text("Label16"), "");
    EXPECT_EQ(described("Button52"), "Заполнено полей: 8");

    click("Button54");
    find<QWidget>("Edit8")->setFocus(Qt::OtherFocusReason);
    type("2");
    pressBySpace("Button52");
    EXPECT_EQ(text("Label16"), "Нехватка данных");
    EXPECT_EQ(described("Button52"), "Нехватка данных, заполнено полей: 0");
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Announcement, QuadraticTellsBothLabelsOnTheFieldWithTheEnterAndOnItsButton) {
    click("SpeedButton3");
    for (const char* coefficient : {"1", "-3", "2"}) {
        type(coefficient);
        key(Qt::Key_Tab);
    }
    find<QWidget>("Edit15")->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Return);
    const std::string both = text("Label20") + ": " + text("Label21");
    EXPECT_EQ(both, "ax^2+bx+c=0: x1=1;x2=2.");
    EXPECT_EQ(described("Edit15"), both);
    EXPECT_EQ(described("Button55"), both);

    // Enter elsewhere moves the result there; the button alone keeps it on the button.
    find<QWidget>("Edit13")->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(described("Edit13"), both);
    EXPECT_EQ(described("Edit15"), "");
    pressBySpace("Button55");
    EXPECT_EQ(described("Button55"), both);
    EXPECT_EQ(described("Edit13"), "");

    // A failed solve leaves the labels, and what was told of them, as they were.
    find<QLineEdit>("Edit14")->setText("-");
    pressBySpace("Button55");
    EXPECT_EQ(reporter.texts.size(), 1U);
    EXPECT_EQ(described("Button55"), both);
}

TEST_F(Announcement, ConverterTellsTheFourFieldsOnEquals) {
    click("SpeedButton4");
    click("Button59");  // H
    find<QWidget>("Edit19")->setFocus(Qt::OtherFocusReason);
    type("ff");
    pressBySpace("Button53");
    EXPECT_EQ(described("Button53"), "Bin 11111111, Oct 377, Dec 255, Hex ff");
    click("Button76");  // X
    click("Button53");  // the mouse puts the focus on "=" too
    EXPECT_EQ(described("Button53"), "Bin пусто, Oct пусто, Dec пусто, Hex пусто");
    EXPECT_TRUE(reporter.texts.empty());
}
