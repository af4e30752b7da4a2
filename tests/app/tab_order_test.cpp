// Tab and Shift+Tab on the real window walk each panel's controls in their order, round the
// whole cycle through the side bar and back, whatever the key filters of the fields do with
// typed characters.
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "form_fixture.h"

namespace {

struct Walk {
    const char* name;
    std::vector<const char*> open;   // clicks that show the panel with every control enabled
    std::vector<const char*> order;  // the controls Tab reaches, from the first
    // Beside the side bar, the panel's order is a cycle: Tab from the last control goes through
    // the five side-bar buttons and comes back to the first. The colour settings panel is
    // walked as a path: the side bar is disabled while it is open.
    bool cycle = true;
};

const char* const kSideBar[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                "SpeedButton5"};

const Walk kWalks[] = {
    {"calculator",
     {"SpeedButton1"},
     {"Edit1",    "Button1",  "Button2",  "Button3",  "Button13", "Button17", "Button23",
      "Button26", "Button4",  "Button5",  "Button6",  "Button14", "Button18", "Button25",
      "Button27", "Button7",  "Button8",  "Button9",  "Button15", "Button19", "Button28",
      "Button44", "Button10", "Button11", "Button12", "Button16", "Button20", "Button24",
      "Button29", "Button42", "Button43", "Button45", "Button33", "Button37", "Button32",
      "Button31", "Button41", "Button40", "Button39", "Button35", "Button34", "Button36",
      "Button38", "Button47", "Button22", "Button21", "Button48", "Button49", "Button46",
      "Button50", "Button30", "Button51"}},
    {"triangle",
     {"SpeedButton2"},
     {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11",
      "Edit12", "Button52", "Button54"}},
    {"quadratic", {"SpeedButton3"}, {"Edit13", "Edit14", "Edit15", "Button55"}},
    // "H" enables the whole keypad. The progress bar takes no focus, so Tab passes over it.
    {"converter",
     {"SpeedButton4", "Button59"},
     {"Edit16",   "Edit17",   "Edit18",   "Edit19",   "Button53", "Button56", "Button57",
      "Button58", "Button59", "Button60", "Button61", "Button62", "Button63", "Button64",
      "Button65", "Button66", "Button67", "Button68", "Button69", "Button70", "Button71",
      "Button72", "Button73", "Button74", "Button75", "Button76"}},
    {"menu", {"SpeedButton5"}, {"Button77"}},
    {"colours",
     {"SpeedButton5", "Button77"},
     {"Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Button81"},
     false},
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

std::string Focused() {
    const QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName().toStdString() : "(nothing)";
}

}  // namespace

class TabOrder : public FormFixture, public testing::WithParamInterface<Walk> {
protected:
    // Shift+Tab comes from the keyboard as Backtab with Shift held.
    void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
};

TEST_P(TabOrder, TabAndShiftTabGoRoundThePanel) {
    for (const char* control : GetParam().open) {
        click(control);
    }
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::vector<const char*> order = GetParam().order;
    if (GetParam().cycle) {
        order.insert(order.end(), std::begin(kSideBar), std::end(kSideBar));
    }
    const std::size_t n = order.size();
    const std::size_t steps = GetParam().cycle ? n : n - 1;
    find<QWidget>(order.front())->setFocus();
    ASSERT_EQ(Focused(), order.front());
    std::size_t at = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        press(Qt::Key_Tab);
        const std::size_t from = at;
        at = (at + 1) % n;
        ASSERT_EQ(Focused(), order[at]) << "Tab from " << order[from];
    }
    // Back the same way to the first control.
    for (std::size_t step = 0; step < steps; ++step) {
        press(Qt::Key_Backtab);
        const std::size_t from = at;
        at = (at + n - 1) % n;
        ASSERT_EQ(Focused(), order[at]) << "Shift+Tab from " << order[from];
    }
    EXPECT_TRUE(reporter.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Panels, TabOrder, testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });
