// The colour scheme on the real window and the colour settings panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "colour_shape.h"
#include "form_fixture.h"
#include "modal_watchdog.h"
#include "palette.h"
#include "panel_frame.h"
#include "recording_reporter.h"
#include "screen_colour.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "tform1.h"

namespace {

const QColor kRed(255, 0, 0), kSkyBlue(0xA6, 0xCA, 0xF0), kLime(0, 255, 0), kYellow(255, 255, 0),
    kBlue(0, 0, 255), kWhite(255, 255, 255);

QColor StyleColour(QPalette::ColorRole role) {
    return QApplication::palette().color(role);
}

QColor Background(QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

// The real window saving into a temporary folder, with a recording error reporter.
class ColourWindow : public FormFixture {
protected:
    void SetUp() override {
        WriteBytes(file(), "20 9 17 10 11 12\r\n");
        FormFixture::SetUp();
    }

    // The window goes before the settings file it writes to.
    void TearDown() override { form.reset(); }

    std::unique_ptr<TForm1> MakeForm() override {
        return std::make_unique<TForm1>(guard, scheme, ',', settings);
    }

    std::filesystem::path file() const { return folder / kSettingsFileName; }

    // The colour the user sees at a point of the window.
    QColor pixel(QPoint at) const { return form->grab().toImage().pixelColor(at); }

    void expectSideBarEnabled(bool enabled) {
        for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image5", "SpeedButton1",
                                 "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"}) {
            EXPECT_EQ(find<QWidget>(name)->isEnabled(), enabled) << name;
        }
    }

    // The colour settings panel builds its controls on its first show; a test that looks at them
    // before the user would open the panel has them built first.
    void buildColourPanel() {
        auto* panel = find<QWidget>("Panel6");
        panel->show();
        panel->hide();
    }

    void setField(const char* name, const char* text) {
        auto* field = find<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    TempFolder folder;
    SettingsFile settings{file()};
};

TEST_F(ColourWindow, EverySideBarClickPaintsTheWholeWindow) {
    buildColourPanel();
    EXPECT_EQ(Background(form.get()), StyleColour(QPalette::Button));
    click("SpeedButton1");
    // Slot 0 is system colour 10, the window border, which takes the style's button colour.
    EXPECT_EQ(Background(form.get()), StyleColour(QPalette::Button));
    const std::pair<const char*, QColor> panels[] = {
        {"Panel1", kRed},    {"Panel2", kSkyBlue}, {"Panel3", kLime},
        {"Panel4", kYellow}, {"Panel5", kBlue},    {"Panel6", StyleColour(QPalette::Button)},
    };
    for (const auto& [name, colour] : panels) {
        EXPECT_EQ(Background(find<QWidget>(name)), colour) << name;
    }
    const QColor previews[] = {
        StyleColour(QPalette::Button), kRed, kSkyBlue, kLime, kYellow, kBlue};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Shape" + std::to_string(i + 1);
        const ScreenColour fill = find<ColourShape>(name.c_str())->fill();
        EXPECT_EQ(fill.kind, ScreenColour::Kind::Colour) << name;
        EXPECT_EQ(fill.colour, previews[i]) << name;
    }
    EXPECT_EQ(pixel({160, 200}), kRed);  // inside Panel1 as drawn

    // The same button again repaints with the scheme as it is now; hidden panels too.
    scheme.index = {15, 12, 0, 9, 10, 11};
    click("SpeedButton1");
    EXPECT_EQ(Background(form.get()), kWhite);
    EXPECT_EQ(Background(find<QWidget>("Panel1")), kBlue);
    EXPECT_EQ(Background(find<QWidget>("Panel5")), kYellow);
    EXPECT_EQ(Background(find<QWidget>("Panel6")), kWhite);
    EXPECT_EQ(pixel({160, 200}), kBlue);
    EXPECT_EQ(pixel({20, 215}), kWhite);  // the window below the side bar
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(ColourWindow, DefaultColourNoColourAndIndicesBeyondThePalette) {
    buildColourPanel();
    // 28: the control's default colour; 44: no colour; 51 and 200: no palette entry.
    scheme.index = {9, 44, 28, 51, 200, 44};
    click("SpeedButton1");
    auto* panel1 = find<QWidget>("Panel1");
    EXPECT_FALSE(panel1->autoFillBackground());
    EXPECT_EQ(pixel({160, 200}), kRed) << "the window shows through Panel1";
    for (const char* name : {"Panel2", "Panel3", "Panel4"}) {
        auto* panel = find<QWidget>(name);
        EXPECT_TRUE(panel->autoFillBackground()) << name;
        EXPECT_EQ(Background(panel), QApplication::palette(panel).color(QPalette::Window)) << name;
    }
    EXPECT_EQ(find<ColourShape>("Shape2")->fill().kind, ScreenColour::Kind::None);
    EXPECT_EQ(find<ColourShape>("Shape3")->fill().kind, ScreenColour::Kind::ControlDefault);
    EXPECT_EQ(find<ColourShape>("Shape5")->fill().kind, ScreenColour::Kind::ControlDefault);

    // The window takes its default colour for the control's default (28), for an index beyond
    // the palette (51) and, having nothing behind it, for no colour (44); each from red.
    for (const std::uint8_t index : std::initializer_list<std::uint8_t>{28, 44, 51}) {
        scheme.index[WindowIndex] = 9;
        click("SpeedButton1");
        scheme.index[WindowIndex] = index;
        click("SpeedButton1");
        EXPECT_EQ(Background(form.get()), QApplication::palette(form.get()).color(QPalette::Window))
            << int(index);
    }
}

TEST(ScreenColourTest, SystemColoursTakeTheStylesRoles) {
    QPalette style;
    const QPalette::ColorRole roles[] = {QPalette::Button,      QPalette::Base,
                                         QPalette::WindowText,  QPalette::Highlight,
                                         QPalette::ToolTipBase, QPalette::ButtonText};
    for (int i = 0; i < 6; ++i) {
        style.setColor(roles[i], QColor(10 * i, 1, 2));
    }
    style.setColor(QPalette::Disabled, QPalette::WindowText, QColor(7, 7, 7));
    const std::pair<int, QColor> cases[] = {
        {24, QColor(0, 1, 2)},           // button face
        {48, QColor(10, 1, 2)},          // window background
        {50, QColor(20, 1, 2)},          // window text
        {32, QColor(30, 1, 2)},          // selection
        {38, QColor(40, 1, 2)},          // tooltip background
        {26, QColor(50, 1, 2)},          // button text
        {31, QColor(7, 7, 7)},           // grey text
        {21, QColor(0x0A, 0x24, 0x6A)},  // active caption: a fixed classic colour
        {9, kRed},                       // direct: red is the lowest byte
        {17, kSkyBlue},
    };
    for (const auto& [index, colour] : cases) {
        const ScreenColour c =
            ToScreenColour(PaletteColour(static_cast<std::uint8_t>(index)), style);
        EXPECT_EQ(c.kind, ScreenColour::Kind::Colour) << index;
        EXPECT_EQ(c.colour, colour) << index;
    }
    for (std::uint8_t index = 20; index <= 50; ++index) {
        const auto kind = ToScreenColour(PaletteColour(index), style).kind;
        EXPECT_EQ(kind, index == 28   ? ScreenColour::Kind::ControlDefault
                        : index == 44 ? ScreenColour::Kind::None
                                      : ScreenColour::Kind::Colour)
            << int(index);
    }
}

TEST_F(ColourWindow, OpeningAndClosingTheColourPanel) {
    click("SpeedButton5");
    scheme.index = {20, 9, 17, 10, 11, 51};  // the fields show the scheme as it is
    click("Button77");
    auto* panel6 = find<QWidget>("Panel6");
    EXPECT_TRUE(panel6->isVisible());
    EXPECT_TRUE(find<QWidget>("Panel5")->isVisible());
    EXPECT_EQ(form->size(), QSize(193, 201));
    EXPECT_EQ(find<QLineEdit>("Edit26")->text(), "51");
    expectSideBarEnabled(false);
    click("SpeedButton1");
    click("Image2");
    EXPECT_FALSE(find<QWidget>("Panel1")->isVisible());
    EXPECT_FALSE(find<QWidget>("Panel2")->isVisible());
    EXPECT_TRUE(panel6->isVisible());

    setField("Edit26", "12");
    const std::string before = ReadBytes(file());
    click("Button81");
    expectSideBarEnabled(true);
    EXPECT_FALSE(panel6->isVisible());
    EXPECT_TRUE(find<QWidget>("Panel5")->isVisible());
    EXPECT_EQ(form->size(), QSize(161, 201));
    const std::string first = ReadBytes(file());
    EXPECT_EQ(first.size(), 3852U);
    EXPECT_NE(first, before);

    // Every "назад" saves, also with nothing touched.
    click("Button77");
    click("Button81");
    const std::string second = ReadBytes(file());
    EXPECT_EQ(second.substr(0, 18), "20 9 17 10 11 12\r\n");
    EXPECT_NE(second, first);
    click("SpeedButton1");
    EXPECT_TRUE(find<QWidget>("Panel1")->isVisible());
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(ColourWindow, TheFieldsFeedThePreviewsAndTheScheme) {
    click("SpeedButton5");
    click("Button77");
    auto* edit22 = find<QLineEdit>("Edit22");
    setField("Edit22", "1x5");  // the letter never gets in
    EXPECT_EQ(edit22->text(), "15");
    EXPECT_EQ(find<ColourShape>("Shape2")->fill().colour, kWhite);
    QTest::keyClick(edit22, Qt::Key_Backspace);
    EXPECT_EQ(edit22->text(), "1");
    EXPECT_EQ(find<ColourShape>("Shape2")->fill().colour, QColor(0x80, 0, 0));  // maroon
    QTest::keyClick(edit22, '5');
    EXPECT_EQ(Background(find<QWidget>("Panel1")), kRed) << "nothing applied before назад";

    click("Button81");
    EXPECT_EQ(scheme.index, (std::array<std::uint8_t, 6>{20, 15, 17, 10, 11, 12}));
    EXPECT_EQ(Background(find<QWidget>("Panel1")), kWhite);
    EXPECT_EQ(ReadBytes(file()).substr(0, 18), "20 15 17 10 11 12\r");
}

TEST_F(ColourWindow, AFieldWithoutAnIndexKeepsThePanelOpen) {
    click("SpeedButton5");
    click("Button77");
    setField("Edit22", "33");
    setField("Edit24", "51");
    const std::string before = ReadBytes(file());
    click("Button81");
    ASSERT_EQ(reporter.texts.size(), 1U);
    EXPECT_EQ(reporter.texts[0], "Поле «Окно 3»: номер цвета должен быть от 0 до 50.");
    EXPECT_TRUE(find<QWidget>("Panel6")->isVisible());
    expectSideBarEnabled(false);
    EXPECT_EQ(scheme.index, (std::array<std::uint8_t, 6>{20, 9, 17, 10, 11, 12}));
    EXPECT_EQ(ReadBytes(file()), before);

    setField("Edit24", "");
    click("Button81");
    ASSERT_EQ(reporter.texts.size(), 2U);
    EXPECT_EQ(reporter.texts[1], reporter.texts[0]);
}

TEST_F(ColourWindow, AFailedSaveIsReportedAfterThePanelClosed) {
    click("SpeedButton5");
    click("Button77");
    setField("Edit23", "15");
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    QSize sizeUnderReport;
    reporter.onShow = [&] { sizeUnderReport = form->size(); };
    click("Button81");
    EXPECT_EQ(reporter.texts, std::vector<std::string>{"File access denied."});
    EXPECT_EQ(sizeUnderReport, QSize(161, 201)) << "the report opens over the closed panel";
    expectSideBarEnabled(true);
    EXPECT_FALSE(find<QWidget>("Panel6")->isVisible());
    EXPECT_EQ(Background(find<QWidget>("Panel2")), kWhite);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
}

TEST_F(ColourWindow, ColourPanelLayout) {
    buildColourPanel();
    const char* labels[] = {"Калькулятор", "Окно 1", "Окно 2", "Окно 3", "Окно 4", "Окно 5"};
    for (int i = 0; i < 6; ++i) {
        const int top = 8 + 24 * i;
        const std::string label = "Label" + std::to_string(28 + i);
        const std::string edit = "Edit" + std::to_string(21 + i);
        const std::string shape = "Shape" + std::to_string(1 + i);
        EXPECT_EQ(find<QWidget>(label.c_str())->geometry(), QRect(8, top, 73, 17));
        EXPECT_EQ(find<QLabel>(label.c_str())->text().toStdString(), labels[i]);
        EXPECT_EQ(find<QWidget>(edit.c_str())->geometry(), QRect(88, top, 57, 22));
        EXPECT_EQ(find<QWidget>(shape.c_str())->geometry(), QRect(152, top, 25, 25));
    }
    EXPECT_EQ(find<QLineEdit>("Edit21")->text(), "20");
    EXPECT_EQ(find<QLineEdit>("Edit26")->text(), "12");
    auto* back = find<QPushButton>("Button81");
    EXPECT_EQ(back->text().toStdString(), "назад");
    EXPECT_EQ(back->geometry(), QRect(8, 144, 65, 17));
    // The keyboard goes through the six fields, then to "назад".
    click("SpeedButton5");
    click("Button77");
    find<QWidget>("Edit21")->setFocus();
    for (const char* next : {"Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Button81"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

}  // namespace
