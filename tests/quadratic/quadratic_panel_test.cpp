// Panel3 on the real window: its controls, the key filter of the coefficient fields, and the
// solve by button and by Enter, including the labels that must survive a failure.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_fixture.h"

namespace {

constexpr const char* kFields[] = {"Edit13", "Edit14", "Edit15"};

}  // namespace

class QuadraticPanelTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        click("SpeedButton3");
    }

    QLineEdit* field(int i) { return find<QLineEdit>(kFields[i]); }
    std::string text(const char* label) { return find<QLabel>(label)->text().toStdString(); }

    // Types the three coefficients into empty fields, key by key.
    void type(const char* a, const char* b, const char* c) {
        const char* texts[] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            field(i)->clear();
            QTest::keyClicks(field(i), texts[i]);
            ASSERT_EQ(field(i)->text().toStdString(), texts[i]) << kFields[i];
        }
    }

    void expectLabels(const std::string& form, const std::string& result) {
        EXPECT_EQ(text("Label20"), form);
        EXPECT_EQ(text("Label21"), result);
    }
};

TEST_F(QuadraticPanelTest, ControlsStandWhereTheLayoutPutsThemInTabOrder) {
    const struct {
        const char* name;
        QRect geometry;
    } fields[] = {
        {"Edit13", {32, 16, 49, 22}}, {"Edit14", {104, 16, 49, 22}}, {"Edit15", {176, 16, 49, 22}}};
    const struct {
        const char* name;
        QPoint topLeft;
        const char* caption;
    } captions[] = {
        {"Label17", {24, 16}, "a"}, {"Label18", {96, 16}, "b"}, {"Label19", {168, 16}, "c"}};
    auto* panel = find<QWidget>("Panel3");
    for (const auto& f : fields) {
        auto* edit = find<QLineEdit>(f.name);
        EXPECT_EQ(edit->parentWidget(), panel) << f.name;
        EXPECT_EQ(edit->geometry(), f.geometry) << f.name;
        EXPECT_TRUE(edit->text().isEmpty()) << f.name;
    }
    for (const auto& c : captions) {
        auto* label = find<QLabel>(c.name);
        EXPECT_EQ(label->parentWidget(), panel) << c.name;
        EXPECT_EQ(label->geometry().topLeft(), c.topLeft) << c.name;
        EXPECT_EQ(label->text().toStdString(), c.caption) << c.name;
    }
    auto* button = find<QPushButton>("Button55");
    EXPECT_EQ(button->text().toStdString(), "Вычислить");
    EXPECT_EQ(button->geometry(), QRect(160, 48, 65, 25));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    auto* label20 = find<QLabel>("Label20");
    EXPECT_EQ(label20->geometry(), QRect(8, 48, 145, 25));
    EXPECT_FALSE(label20->wordWrap());
    auto* label21 = find<QLabel>("Label21");
    EXPECT_EQ(label21->geometry(), QRect(8, 80, 217, 73));
    EXPECT_TRUE(label21->wordWrap());
    expectLabels("", "");

    // Tab walks a, b, c, "Вычислить": the key filter leaves Tab alone.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    field(0)->setFocus();
    for (const char* next : {"Edit14", "Edit15", "Button55"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
    }
}

TEST_F(QuadraticPanelTest, FieldsTakeDigitsAndOneMinusAnywhereAndNothingElse) {
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = field(i);
        QTest::keyClicks(edit, "1-2-,.a E+ 3");
        EXPECT_EQ(edit->text().toStdString(), "1-23") << kFields[i];
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);  // editing keys still work
        EXPECT_EQ(edit->text().toStdString(), "-2") << kFields[i];
        QTest::keyClick(edit, Qt::Key_Minus);
        EXPECT_EQ(edit->text().toStdString(), "-2") << kFields[i];
    }
    // Keyboard paste is a control character: discarded like the others.
    QApplication::clipboard()->setText("1,5");
    field(0)->clear();
    QTest::keyClick(field(0), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field(0), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(field(0)->text().isEmpty());
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(QuadraticPanelTest, EnterInEachFieldSolvesLikeTheButton) {
    // A different case for each way of solving, so that every one of them must have run.
    type("3", "1", "-1");
    click("Button55");
    expectLabels("ax^2+bx+c=0", "x1=-0,7676;x2=0,4343.");

    type("0", "2", "-4");
    QTest::keyClick(field(0), Qt::Key_Return);
    expectLabels("bx+c=0", "x=2.");
    EXPECT_EQ(field(0)->text().toStdString(), "0");  // Enter leaves the text as it was

    type("-2", "0", "8");
    QTest::keyClick(field(1), Qt::Key_Return);
    expectLabels("ax^2+c=0", "x1=2;x2=-2.");

    type("0", "3", "0");
    QTest::keyClick(field(2), Qt::Key_Enter);  // the keypad's Enter
    expectLabels("bx=0", "\u0445=0.");

    field(0)->clear();
    field(1)->clear();
    field(2)->clear();
    click("Button55");
    expectLabels("0=0", "нет корней!");
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(QuadraticPanelTest, AFailedSolveReportsAndLeavesBothLabelsAsTheyWere) {
    type("1", "-3", "2");
    click("Button55");
    expectLabels("ax^2+bx+c=0", "x1=1;x2=2.");

    // A minus alone can be typed, and cannot be read.
    type("-", "5", "");
    QTest::keyClick(field(0), Qt::Key_Return);
    EXPECT_EQ(reporter.texts, std::vector<std::string>{"'-' is not a valid floating point value."});
    expectLabels("ax^2+bx+c=0", "x1=1;x2=2.");

    // b = 2·10^155 is typed digit by digit; its square is beyond the range of a double.
    type("1", ("2" + std::string(155, '0')).c_str(), "1");
    click("Button55");
    ASSERT_EQ(reporter.texts.size(), 2u);
    EXPECT_EQ(reporter.texts[1], "Floating point overflow.");
    expectLabels("ax^2+bx+c=0", "x1=1;x2=2.");
}
