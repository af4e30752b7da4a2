// The whole window from the keyboard alone: the Alt+1 … Alt+5 shortcuts of the side bar, where
// the focus goes after each side-bar action and in the colour settings (straight there, and into
// a field without selecting its text), that a mouse press on the side bar does not take it, and
// that a shortcut never types its digit into a field.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "settings_file.h"
#include "temp_folder.h"

namespace {

constexpr const char* kPanels[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"};

struct Mode {
    const char* button;
    const char* image;
    const char* firstControl;
    QSize client;
};

constexpr Mode kModes[] = {
    {"SpeedButton1", "Image1", "Edit1", {281, 329}},
    {"SpeedButton2", "Image2", "Edit2", {281, 201}},
    {"SpeedButton3", "Image3", "Edit13", {281, 201}},
    {"SpeedButton4", "Image4", "Edit16", {281, 225}},
    {"SpeedButton5", "Image5", "Button77", {161, 201}},
};

// Every field of the mode panels, with the mode that shows it.
struct Field {
    const char* name;
    int mode;
};

constexpr Field kModeFields[] = {
    {"Edit1", 0},  {"Edit2", 1},  {"Edit3", 1},  {"Edit4", 1},  {"Edit5", 1},
    {"Edit6", 1},  {"Edit7", 1},  {"Edit8", 1},  {"Edit9", 1},  {"Edit10", 1},
    {"Edit11", 1}, {"Edit12", 1}, {"Edit13", 2}, {"Edit14", 2}, {"Edit15", 2},
    {"Edit16", 3}, {"Edit17", 3}, {"Edit18", 3}, {"Edit19", 3},
};

}  // namespace

// The real window, active as it is under a user's keyboard, saving into a temporary folder.
class Keyboard : public FormFixture {
protected:
    void SetUp() override {
        WriteBytes(folder / kSettingsFileName, "20 9 17 10 11 12\r\n");
        FormFixture::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override { form.reset(); }

    std::unique_ptr<TForm1> MakeForm() override {
        return std::make_unique<TForm1>(guard, scheme, ',', settings);
    }

    // A key as the keyboard sends it: to the control that has the focus, else to the window.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form.get(), k, modifiers);
    }

    void alt(int digit) { key(static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::AltModifier); }

    std::string focused() const {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName().toStdString() : "(none)";
    }

    // The controls that take the focus during `action`, in order (the focus cleared on the way
    // is no stop: a screen reader speaks only where it arrives).
    template <class Action>
    std::vector<std::string> focusStops(Action action) {
        std::vector<std::string> stops;
        const QMetaObject::Connection recording = QObject::connect(
            qApp, &QApplication::focusChanged, form.get(), [&](QWidget*, QWidget* to) {
                if (to != nullptr) {
                    stops.push_back(to->objectName().toStdString());
                }
            });
        action();
        QObject::disconnect(recording);
        return stops;
    }

    int shownMode() {
        int shown = -1;
        for (int i = 0; i < 5; ++i) {
            if (find<QWidget>(kPanels[i])->isVisible()) {
                EXPECT_EQ(shown, -1) << "two panels shown";
                shown = i;
            }
        }
        return shown;
    }

    void openColourSettings() {
        alt(5);
        ASSERT_EQ(focused(), "Button77");
        key(Qt::Key_Space);
        ASSERT_TRUE(find<QWidget>("Panel6")->isVisible());
    }

    TempFolder folder;
    SettingsFile settings{folder / kSettingsFileName};
};

TEST_F(Keyboard, EachShortcutRunsItsSideBarActionAndFocusesThePanelsFirstControl) {
    EXPECT_EQ(focused(), "SpeedButton1") << "the keyboard starts on the side bar";
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            SCOPED_TRACE(std::string("Alt+") + std::to_string(from + 1) + ", Alt+" +
                         std::to_string(to + 1));
            alt(from + 1);
            // From another mode's control, or again in the mode already shown. The focus goes
            // there in one step: a screen reader would speak any control it stopped on between.
            const std::vector<std::string> stops = focusStops([&] { alt(to + 1); });
            EXPECT_EQ(shownMode(), to);
            EXPECT_EQ(form->size(), kModes[to].client);
            EXPECT_EQ(focused(), kModes[to].firstControl);
            EXPECT_EQ(stops, from == to ? std::vector<std::string>{}
                                        : std::vector<std::string>{kModes[to].firstControl});
        }
    }
    // The shortcut repaints as a click does, also when its mode is already shown.
    scheme.index[1] = 12;
    alt(1);
    EXPECT_EQ(find<QWidget>("Panel1")->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Keyboard, AClickOnAButtonOrPictureAndSpaceOnAButtonFocusTheFirstControl) {
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        const Mode& mode = kModes[i];
        for (const char* control : {mode.button, mode.image}) {
            SCOPED_TRACE(control);
            alt(i == 0 ? 2 : 1);  // from another mode's first control
            click(control);
            EXPECT_EQ(focused(), mode.firstControl);
        }
        SCOPED_TRACE(std::string(mode.button) + " by Space");
        find<QWidget>(mode.button)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        EXPECT_EQ(focused(), mode.firstControl);
        EXPECT_EQ(form->size(), mode.client);
    }
}

TEST_F(Keyboard, BackInAModeTheFieldGoesOnFromWhereTypingStopped) {
    for (int mode = 0; mode < 4; ++mode) {  // the menu's first control is a button
        const char* name = kModes[mode].firstControl;
        SCOPED_TRACE(name);
        alt(mode + 1);  // builds the panel's controls the first time
        auto* field = find<QLineEdit>(name);
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "10");
        alt(mode == 0 ? 2 : 1);
        alt(mode + 1);
        // The focus arrives as if clicked, not tabbed: the text is not selected, so a digit
        // goes after it instead of replacing it.
        QTest::keyClicks(field, "1");
        EXPECT_EQ(field->text(), "101");
    }
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Keyboard, APressOnTheSideBarReleasedOutsideLeavesTheFocusWhereItWas) {
    for (const Mode& mode : kModes) {
        for (const char* control : {mode.button, mode.image}) {
            SCOPED_TRACE(control);
            alt(1);
            ASSERT_EQ(focused(), "Edit1");
            auto* w = find<QWidget>(control);
            QTest::mousePress(w, Qt::LeftButton);
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 20, w->height() / 2));
            EXPECT_EQ(focused(), "Edit1");
            EXPECT_EQ(shownMode(), 0);
        }
    }
}

TEST_F(Keyboard, TabWalksFromThePanelToTheSideBarAndBack) {
    alt(3);
    const std::vector<std::string> forwards = {"Edit14",       "Edit15",       "Button55",
                                               "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                               "SpeedButton4", "SpeedButton5", "Edit13"};
    for (const std::string& next : forwards) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), next);
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "SpeedButton5");
    // A click on a side-bar button leaves the focus where the side-bar action puts it.
    click("SpeedButton1");
    EXPECT_EQ(focused(), "Edit1");
}

TEST_F(Keyboard, SpacePressesEveryButtonOfEveryMode) {
    for (int mode = 0; mode < 4; ++mode) {
        alt(mode + 1);
        const QList<QPushButton*> buttons =
            find<QWidget>(kPanels[mode])->findChildren<QPushButton*>();
        EXPECT_FALSE(buttons.isEmpty());
        for (QPushButton* button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            alt(mode + 1);
            if (mode == 3) {
                click("Button59");  // hexadecimal: every digit key enabled
            }
            ASSERT_TRUE(button->isEnabled());
            QSignalSpy clicked(button, &QPushButton::clicked);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), button);
            key(Qt::Key_Space);
            EXPECT_EQ(clicked.count(), 1);
        }
    }
}

TEST_F(Keyboard, AShortcutNeverTypesItsDigitIntoAField) {
    for (const Field& field : kModeFields) {
        for (int digit = 1; digit <= 5; ++digit) {
            SCOPED_TRACE(std::string(field.name) + " Alt+" + std::to_string(digit));
            alt(field.mode + 1);
            auto* edit = find<QLineEdit>(field.name);
            edit->setFocus(Qt::OtherFocusReason);
            alt(digit);
            EXPECT_EQ(edit->text(), "");
            EXPECT_EQ(shownMode(), digit - 1);
        }
    }
    // Nor does the calculator's filter see it: nothing was computed or armed.
    alt(1);
    EXPECT_EQ(find<QLabel>("Label1")->text(), "0");
    EXPECT_EQ(find<QLabel>("Label2")->text(), "");
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Keyboard, TheColourSettingsFromTheKeyboardWithTheShortcutsIgnoredWhileOpen) {
    alt(5);
    // In one step each way, with no stop on the side bar on the way back.
    EXPECT_EQ(focusStops([&] { key(Qt::Key_Space); }), std::vector<std::string>{"Edit21"});
    ASSERT_TRUE(find<QWidget>("Panel6")->isVisible());
    // The side bar is disabled: no shortcut acts, and none types into a colour field.
    for (int digit = 1; digit <= 5; ++digit) {
        alt(digit);
        EXPECT_TRUE(find<QWidget>("Panel6")->isVisible());
        EXPECT_TRUE(find<QWidget>("Panel5")->isVisible());
        EXPECT_EQ(focused(), "Edit21");
        EXPECT_EQ(find<QLineEdit>("Edit21")->text(), "20");
    }
    // Tab goes round the panel; "Окраска" beneath it and the disabled side bar are left out.
    for (const char* next :
         {"Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Button81", "Edit21", "Edit22"}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), next);
    }
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
    }
    ASSERT_EQ(focused(), "Button81");

    // A field without an index keeps the panel open, and the focus in it.
    find<QLineEdit>("Edit22")->setText("77");
    key(Qt::Key_Space);
    EXPECT_EQ(reporter.texts.size(), 1U);
    EXPECT_TRUE(find<QWidget>("Panel6")->isVisible());
    EXPECT_EQ(focused(), "Button81");

    find<QLineEdit>("Edit22")->setText("9");
    EXPECT_EQ(focusStops([&] { key(Qt::Key_Space); }), std::vector<std::string>{"Button77"});
    EXPECT_FALSE(find<QWidget>("Panel6")->isVisible());
    EXPECT_EQ(focused(), "Button77");
    EXPECT_EQ(reporter.texts.size(), 1U);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "SpeedButton1") << "the side bar takes the focus again";
    alt(2);
    EXPECT_EQ(shownMode(), 1);
    EXPECT_EQ(focused(), "Edit2");
    // "Окраска" takes the focus again, and opens the panel as often as the user likes.
    alt(5);
    EXPECT_EQ(focused(), "Button77");
    key(Qt::Key_Space);
    EXPECT_TRUE(find<QWidget>("Panel6")->isVisible());
    EXPECT_EQ(focused(), "Edit21");
}

TEST_F(Keyboard, AFailedSaveClosesThePanelWithTheFocusOnOkraska) {
    openColourSettings();
    std::filesystem::remove(folder / kSettingsFileName);
    std::filesystem::create_directory(folder / kSettingsFileName);
    find<QWidget>("Button81")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(reporter.texts, std::vector<std::string>{"File access denied."});
    EXPECT_FALSE(find<QWidget>("Panel6")->isVisible());
    EXPECT_EQ(focused(), "Button77");
}
