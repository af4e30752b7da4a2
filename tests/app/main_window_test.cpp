// The window as a user first meets it, and mode switching by button and by picture.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "form_fixture.h"
#include "modal_watchdog.h"
#include "settings_file.h"
#include "temp_folder.h"

namespace {

constexpr const char* kPanels[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"};

struct Mode {
    const char* button;
    const char* image;
    int panel;  // index into kPanels
    QSize client;
};

constexpr Mode kModes[] = {
    {"SpeedButton1", "Image1", 0, {281, 329}}, {"SpeedButton2", "Image2", 1, {281, 201}},
    {"SpeedButton3", "Image3", 2, {281, 201}}, {"SpeedButton4", "Image4", 3, {281, 225}},
    {"SpeedButton5", "Image5", 4, {161, 201}},
};

// Counts the resize events a widget receives.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
    int count = 0;
};

// Counts the timer events that any object of the program receives while it lives, and names
// their receivers.
class TimerEventCounter : public QObject {
public:
    TimerEventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer && receiver != ModalWatchdog::instance()->timer()) {
            ++events;
            receivers.insert(receiver->metaObject()->className());
        }
        return false;
    }
    int events = 0;
    std::set<std::string> receivers;
};

}  // namespace

class MainWindow : public FormFixture {
protected:
    // One control of each of the six panels, which exists once its panel is built.
    static constexpr const char* kControlOfEachPanel[] = {"Edit1",  "Edit2",    "Edit13",
                                                          "Edit16", "Button77", "Edit21"};
    bool allPanelsBuilt() const {
        return std::all_of(
            std::begin(kControlOfEachPanel), std::end(kControlOfEachPanel),
            [&](const char* name) { return form->findChild<QWidget*>(name) != nullptr; });
    }
    void expectOnly(int panel) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(find<QWidget>(kPanels[i])->isVisible(), i == panel) << kPanels[i];
        }
        EXPECT_FALSE(find<QWidget>("Panel6")->isVisible());
    }
};

TEST_F(MainWindow, StartsWithTheSideBarAloneOnAButtonFaceBackground) {
    EXPECT_EQ(form->windowTitle().toStdString(), "Калькулятор");
    EXPECT_EQ(form->size(), QSize(41, 201));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());  // not resizable
    expectOnly(-1);
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->font().family(), "Arial");
    EXPECT_EQ(form->font().pixelSize(), 11);
    for (int i = 0; i < 5; ++i) {
        auto* button = find<QPushButton>(kModes[i].button);
        EXPECT_EQ(button->geometry(), QRect(0, 40 * i, 41, 41));
        auto* image = find<QLabel>(kModes[i].image);
        EXPECT_EQ(image->geometry(), QRect(8, 40 * i + 8, 25, 25));
        EXPECT_EQ(image->pixmap().size(), QSize(25, 25));
    }
}

// Once the window has been drawn and the program is idle, every panel's controls are made
// though no panel is shown, so that no first Alt+1 … Alt+5 waits for them.
TEST_F(MainWindow, EveryPanelIsBuiltWhileHiddenOnceTheProgramIsIdle) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return allPanelsBuilt(); }, 10000));
    for (const char* name : kControlOfEachPanel) {
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
    }
    expectOnly(-1);
    EXPECT_EQ(form->size(), QSize(41, 201));
}

// The idle work wakes the program up once per step; after the last panel it must leave the
// program asleep, not wake it 50 times a second for the rest of its life. So in a pause far
// longer than one step's, the program gets no timer event at all (the test's own modal check
// aside).
TEST_F(MainWindow, TheIdleWorkStopsOnceEveryPanelIsBuilt) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return allPanelsBuilt(); }, 10000));
    TimerEventCounter counter;
    QTest::qWait(500);
    EXPECT_EQ(counter.events, 0) << "to " << testing::PrintToString(counter.receivers);
}

TEST_F(MainWindow, PanelsLieWhereTheLayoutPutsThem) {
    const std::pair<const char*, QRect> layout[] = {
        {"Panel1", {48, 0, 233, 329}}, {"Panel2", {48, 0, 233, 153}}, {"Panel3", {48, 0, 233, 161}},
        {"Panel4", {48, 0, 233, 225}}, {"Panel5", {48, 8, 113, 73}},  {"Panel6", {8, 0, 185, 169}},
    };
    for (const auto& [name, rect] : layout) {
        EXPECT_EQ(find<QWidget>(name)->geometry(), rect) << name;
    }
    auto* button77 = find<QPushButton>("Button77");
    EXPECT_EQ(button77->text().toStdString(), "Окраска");
    EXPECT_EQ(button77->geometry(), QRect(8, 8, 97, 25));
    EXPECT_EQ(button77->parentWidget()->objectName(), "Panel5");
}

TEST_F(MainWindow, EachSideBarButtonAndPictureShowsItsPanelAndFitsTheWindow) {
    for (const Mode& mode : kModes) {
        for (const char* control : {mode.button, mode.image}) {
            SCOPED_TRACE(control);
            click(control);
            expectOnly(mode.panel);
            EXPECT_EQ(form->size(), mode.client);
            click(control);  // a second click keeps the same panel
            expectOnly(mode.panel);
            EXPECT_EQ(form->size(), mode.client);
        }
    }
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(MainWindow, APanelKeepsItsContentsWhileHidden) {
    click("SpeedButton1");
    auto* panel1 = find<QWidget>("Panel1");
    // A child of our own stands in for whatever the mode shows.
    auto* marker = new QLabel("kept", panel1);
    marker->setObjectName("Marker");
    click("SpeedButton4");
    EXPECT_FALSE(panel1->isVisible());
    click("Image1");
    EXPECT_TRUE(panel1->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>("Marker")->text(), "kept");
}

TEST_F(MainWindow, ADisabledPictureIgnoresClicks) {
    click("SpeedButton2");
    find<QWidget>("Image1")->setEnabled(false);
    click("Image1");
    expectOnly(1);
}

// The window goes from the old picture to the new one in one step: an action resizes it at most
// once, straight to its end size, and not at all when that size is the one it has. A resize
// for each panel shown or hidden on the way would show the bare side bar, or an unpainted area,
// for a moment.
class OneResizePerAction : public MainWindow {
protected:
    // The window goes before the settings file that "назад" writes.
    void TearDown() override { form.reset(); }

    std::unique_ptr<TForm1> MakeForm() override {
        return std::make_unique<TForm1>(guard, scheme, ',', settings);
    }

    TempFolder folder;
    SettingsFile settings{folder / kSettingsFileName};
};

TEST_F(OneResizePerAction, EveryActionResizesTheWindowOnceStraightToItsEndSize) {
    const auto resizesOf = [this](const std::function<void()>& action) {
        ResizeCounter counter(form.get());
        action();
        return counter.count;
    };
    QSize size(41, 201);  // the side bar alone
    for (const Mode& first : kModes) {
        for (const Mode& next : kModes) {
            SCOPED_TRACE(std::string(first.button) + " then " + next.button);
            EXPECT_EQ(resizesOf([&] { click(first.button); }), first.client == size ? 0 : 1);
            EXPECT_EQ(form->size(), first.client);
            EXPECT_EQ(resizesOf([&] { click(next.button); }), next.client == first.client ? 0 : 1);
            EXPECT_EQ(form->size(), next.client);
            size = next.client;
        }
    }
    // "Окраска" and "назад".
    click("SpeedButton5");
    EXPECT_EQ(resizesOf([&] { click("Button77"); }), 1);
    EXPECT_EQ(form->size(), QSize(193, 201));
    EXPECT_EQ(resizesOf([&] { click("Button81"); }), 1);
    EXPECT_EQ(form->size(), QSize(161, 201));
    EXPECT_TRUE(reporter.texts.empty());
}
