// Panel2 on the real window: layout, the fields' key filter, solving and clearing.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_fixture.h"
#include "solve_triangle.h"

namespace {

constexpr const char* kEdits[] = {"Edit2", "Edit3", "Edit4",  "Edit5",  "Edit6", "Edit7",
                                  "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

}  // namespace

class TrianglePanelTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        click("SpeedButton2");
    }

    QLineEdit* edit(std::size_t i) const { return find<QLineEdit>(kEdits[i]); }

    // Types `given` into the fields through the keyboard, the only way a user can.
    void type(const TriangleTexts& given) {
        for (std::size_t i = 0; i < given.size(); ++i) {
            QTest::keyClicks(edit(i), QString::fromStdString(given[i]));
        }
    }

    TriangleTexts texts() const {
        TriangleTexts t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = edit(i)->text().toStdString();
        }
        return t;
    }

    std::string message() const { return find<QLabel>("Label16")->text().toStdString(); }
};

TEST_F(TrianglePanelTest, ControlsLieWhereTheLayoutPutsThemInTabOrder) {
    const std::pair<const char*, QRect> controls[] = {
        {"Edit2", {24, 8, 57, 22}},       {"Edit3", {24, 32, 57, 22}},
        {"Edit4", {24, 56, 57, 22}},      {"Edit5", {112, 8, 33, 22}},
        {"Edit6", {112, 32, 33, 22}},     {"Edit7", {112, 56, 33, 22}},
        {"Edit8", {176, 8, 49, 22}},      {"Edit9", {176, 32, 49, 22}},
        {"Edit10", {176, 56, 49, 22}},    {"Edit11", {16, 88, 41, 22}},
        {"Edit12", {72, 88, 41, 22}},     {"Button52", {8, 120, 89, 25}},
        {"Button54", {120, 88, 105, 25}}, {"Label16", {104, 120, 121, 25}},
    };
    for (const auto& [name, rect] : controls) {
        auto* w = find<QWidget>(name);
        EXPECT_EQ(w->geometry(), rect) << name;
        EXPECT_EQ(w->parentWidget()->objectName(), "Panel2") << name;
    }
    const std::tuple<const char*, const char*, QPoint> labels[] = {
        {"Label5", "a", {16, 8}},    {"Label6", "b", {16, 32}},   {"Label7", "c", {16, 56}},
        {"Label8", "ABC", {88, 8}},  {"Label9", "BCA", {88, 32}}, {"Label10", "CAB", {88, 56}},
        {"Label11", "ha", {160, 8}}, {"Label12", "S", {160, 32}}, {"Label13", "P", {160, 56}},
        {"Label14", "R", {8, 88}},   {"Label15", "r", {64, 88}},
    };
    for (const auto& [name, caption, at] : labels) {
        auto* label = find<QLabel>(name);
        EXPECT_EQ(label->text(), caption) << name;
        EXPECT_EQ(label->pos(), at) << name;
    }
    EXPECT_EQ(find<QPushButton>("Button52")->text().toStdString(), "Вычеслить");
    EXPECT_EQ(find<QPushButton>("Button54")->text(), "XXXXXXXXXXXXX");
    for (const char* button : {"Button52", "Button54"}) {
        EXPECT_EQ(find<QWidget>(button)->cursor().shape(), Qt::PointingHandCursor) << button;
    }
    EXPECT_EQ(message(), "");

    std::vector<std::string> order;
    QWidget* w = edit(0);
    while (order.size() < 12) {
        w = w->nextInFocusChain();
        if (w->focusPolicy() & Qt::TabFocus) {
            order.push_back(w->objectName().toStdString());
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                               "Edit9", "Edit10", "Edit11", "Edit12", "Button52",
                                               "Button54"}));
}

TEST_F(TrianglePanelTest, EveryFieldTakesDigitsAndBackspaceOnly) {
    QGuiApplication::clipboard()->setText("99");
    for (std::size_t i = 0; i < std::size(kEdits); ++i) {
        SCOPED_TRACE(kEdits[i]);
        QLineEdit* field = edit(i);
        QTest::keyClicks(field, "1a,.-+ E2");
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(field->text().toStdString(), "12");
        QTest::keyClicks(field, "34");
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text().toStdString(), "123");
        // Keys that type no character still edit as usual.
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_EQ(field->text().toStdString(), "23");
        // Pasting other than by a shortcut is not filtered.
        field->paste();
        EXPECT_EQ(field->text().toStdString(), "9923");
    }
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(TrianglePanelTest, SolvesThroughTheButton) {
    type({"3", "4", "5"});
    click("Button52");
    EXPECT_EQ(texts(),
              (TriangleTexts{"3", "4", "5", "53,13", "90", "36,87", "4", "6", "12", "2,5", "1"}));
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(reporter.texts.empty());

    click("Button54");
    type({"", "", "", "", "", "", "", "6", "12"});
    click("Button52");
    EXPECT_EQ(texts(), (TriangleTexts{"", "", "", "", "", "", "", "6", "12", "", "1"}));
    EXPECT_EQ(message(), "Нехватка данных");
}

TEST_F(TrianglePanelTest, EveryWrittenFieldShowsItsNumberFromItsStart) {
    // "6,599E07" and "1,069E04" are wider than their fields.
    type({"12345", "12345", "12345"});
    click("Button52");
    ASSERT_EQ(texts(), (TriangleTexts{"12345", "12345", "12345", "60", "60", "60", "1,069E04",
                                      "6,599E07", "3,704E04", "7127", "3563"}));
    for (std::size_t i = kBeta; i < std::size(kEdits); ++i) {
        EXPECT_EQ(edit(i)->cursorPosition(), 0)
            << kEdits[i] << " " << edit(i)->text().toStdString();
    }
}

TEST_F(TrianglePanelTest, AFailureIsReportedAndKeepsTheEarlierPasses) {
    click("Button52");  // all empty: leaves the message to be cleared
    ASSERT_EQ(message(), "Нехватка данных");
    // c comes from the first pass; R = c / (2 sin 0) then fails in the second.
    type({"1", "2", "", "", "0"});
    click("Button52");
    EXPECT_EQ(reporter.texts, (std::vector<std::string>{"Floating point division by zero."}));
    EXPECT_EQ(texts(), (TriangleTexts{"1", "2", "1", "", "0"}));
    EXPECT_EQ(message(), "");
}

TEST_F(TrianglePanelTest, ClearButtonEmptiesTheFieldsAndKeepsTheMessage) {
    type({"", "", "", "100", "", "100"});
    click("Button52");
    ASSERT_EQ(texts(), (TriangleTexts{"", "", "", "100", "-20", "100"}));
    ASSERT_EQ(message(), "Нехватка данных");
    click("Button54");
    EXPECT_EQ(texts(), TriangleTexts{});
    EXPECT_EQ(message(), "Нехватка данных");
}
