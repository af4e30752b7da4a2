// The converter panel in the real window.
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "converter_panel.h"
#include "form_fixture.h"

namespace {

constexpr const char* kFields[] = {"Edit16", "Edit17", "Edit18", "Edit19"};

// The keypad by digit, "0" to "f".
constexpr const char* kDigitKeys[] = {
    "Button74", "Button75", "Button60", "Button61", "Button62", "Button63", "Button64", "Button65",
    "Button66", "Button67", "Button68", "Button69", "Button70", "Button71", "Button72", "Button73"};

std::string Ones(std::size_t n) {
    return std::string(n, '1');
}
std::string Zeros(std::size_t n) {
    return std::string(n, '0');
}

// Records each new value the progress bar is painted with, and the hexadecimal field at that
// moment.
class PaintRecorder : public QObject {
public:
    PaintRecorder(QProgressBar* bar, QLineEdit* hex)
        : m_bar(bar), m_hex(hex), m_last(bar->value()) {
        bar->installEventFilter(this);
    }
    struct Frame {
        int value;
        std::string hex;
    };
    std::vector<Frame> frames;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_bar && event->type() == QEvent::Paint && m_bar->value() != m_last) {
            m_last = m_bar->value();
            frames.push_back({m_last, m_hex->text().toStdString()});
        }
        return false;
    }

private:
    QProgressBar* m_bar;
    QLineEdit* m_hex;
    int m_last;
};

}  // namespace

class Converter : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        click("SpeedButton4");
    }

    std::string text(const char* field) { return find<QLineEdit>(field)->text().toStdString(); }
    std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (const char* field : kFields) {
            all.push_back(text(field));
        }
        return all;
    }
    void setTexts(const std::vector<std::string>& all) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            find<QLineEdit>(kFields[i])->setText(QString::fromStdString(all[i]));
        }
    }
    // The digits whose keys are enabled, as a text such as "01234567".
    std::string enabledDigits() {
        std::string digits;
        for (int d = 0; d < 16; ++d) {
            if (find<QPushButton>(kDigitKeys[d])->isEnabled()) {
                digits += "0123456789abcdef"[d];
            }
        }
        return digits;
    }
    std::string label26() { return find<QLabel>("Label26")->text().toStdString(); }
};

TEST_F(Converter, LiesAsTheLayoutSaysAndStartsOnBinary) {
    struct Control {
        const char* name;
        const char* caption;
        QRect geometry;
    };
    std::vector<Control> controls = {
        {"Label22", "Bin", {8, 8, 17, 17}},      {"Label25", "Oct", {8, 32, 17, 17}},
        {"Label23", "Dec", {8, 56, 25, 17}},     {"Label24", "Hex", {8, 80, 25, 17}},
        {"Edit16", "", {32, 8, 185, 22}},        {"Edit17", "", {32, 32, 185, 22}},
        {"Edit18", "", {32, 56, 185, 22}},       {"Edit19", "", {32, 80, 185, 22}},
        {"Button53", "=", {8, 104, 33, 17}},     {"Button56", "B", {48, 104, 33, 17}},
        {"Button57", "O", {88, 104, 33, 17}},    {"Button58", "D", {128, 104, 33, 17}},
        {"Button59", "H", {168, 104, 33, 17}},   {"Label26", "B", {208, 104, 9, 17}},
        {"ProgressBar1", "", {8, 128, 121, 25}}, {"Button76", "X", {136, 128, 25, 25}},
        {"Button74", "0", {168, 128, 25, 25}},   {"Button75", "1", {200, 128, 25, 25}},
    };
    for (int d = 2; d < 16; ++d) {
        static const char* kCaptions[] = {"",  "",  "2", "3", "4", "5", "6", "7",
                                          "8", "9", "a", "b", "c", "d", "e", "f"};
        const int slot = (d - 2) % 7;
        controls.push_back(
            {kDigitKeys[d], kCaptions[d], {8 + 32 * slot, d < 9 ? 160 : 192, 25, 25}});
    }
    auto* panel = find<QWidget>("Panel4");
    for (const Control& c : controls) {
        auto* w = find<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), panel) << c.name;
        const std::string name = c.name;
        if (name == "Label22" || name == "Label25" || name == "Label23" || name == "Label24") {
            // A field's caption is widened to the whole pixels its caption covers in the window's
            // font, but never past a pixel clear of its field (at 32).
            const QRect g = w->geometry();
            EXPECT_EQ(g.topLeft(), c.geometry.topLeft()) << c.name;
            EXPECT_EQ(g.height(), c.geometry.height()) << c.name;
            EXPECT_GE(g.width(), c.geometry.width()) << c.name;
            EXPECT_GE(g.width(), QFontMetricsF(w->font(), w).horizontalAdvance(c.caption))
                << c.name;
            EXPECT_LE(g.right(), std::max(c.geometry.right(), 30)) << c.name;
        } else {
            EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        }
        EXPECT_TRUE(w->isVisible()) << c.name;
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(button->text().toStdString(), c.caption) << c.name;
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << c.name;
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text().toStdString(), c.caption) << c.name;
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(edit->text(), "") << c.name;
        }
    }
    auto* bar = find<QProgressBar>("ProgressBar1");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 60);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(enabledDigits(), "01");
    for (const char* always :
         {"Button53", "Button56", "Button57", "Button58", "Button59", "Button76"}) {
        EXPECT_TRUE(find<QPushButton>(always)->isEnabled()) << always;
    }

    std::vector<std::string> order;
    QWidget* w = find<QWidget>("Edit16");
    do {
        if (w->parentWidget() == panel && !qobject_cast<QLabel*>(w)) {
            order.push_back(w->objectName().toStdString());
        }
        w = w->nextInFocusChain();
    } while (w != find<QWidget>("Edit16"));
    const std::vector<std::string> expected = {
        "Edit16",   "Edit17",   "Edit18",       "Edit19",   "Button53", "Button56", "Button57",
        "Button58", "Button59", "ProgressBar1", "Button60", "Button61", "Button62", "Button63",
        "Button64", "Button65", "Button66",     "Button67", "Button68", "Button69", "Button70",
        "Button71", "Button72", "Button73",     "Button74", "Button75", "Button76"};
    EXPECT_EQ(order, expected);
}

// A caption label is widened to the whole pixels its caption covers: a fractional advance rounds
// up ("Oct" measures 17.09 px against its 17), and the gap before the field caps it.
TEST(CaptionLabelWidth, CoversAFractionalAdvanceUpToTheField) {
    const struct {
        int given;
        double needed;
        int expected;
    } kCases[] = {
        {17, 16.5, 17}, {17, 17.0, 17},  {17, 17.09, 18}, {17, 17.5, 18},
        {17, 18.0, 18}, {25, 24.02, 25}, {17, 22.2, 23},  {17, 40.0, 23},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(CaptionLabelWidth(c.given, c.needed, 23), c.expected)
            << c.given << " for " << c.needed;
    }
}

TEST_F(Converter, BaseButtonsSetTheKeypadAndLabel26AndLeaveTheFields) {
    const struct {
        const char* button;
        const char* letter;
        const char* digits;
    } cases[] = {
        {"Button57", "O", "01234567"},         {"Button56", "B", "01"},
        {"Button59", "H", "0123456789abcdef"}, {"Button58", "D", "0123456789"},
        {"Button58", "D", "0123456789"},       {"Button56", "B", "01"},
    };
    const std::vector<std::string> fields = {"101", "77", "99", "ff"};
    setTexts(fields);
    for (const auto& c : cases) {
        click(c.button);
        EXPECT_EQ(label26(), c.letter) << c.button;
        EXPECT_EQ(enabledDigits(), c.digits) << c.button;
        for (const char* always :
             {"Button53", "Button56", "Button57", "Button58", "Button59", "Button76"}) {
            EXPECT_TRUE(find<QPushButton>(always)->isEnabled()) << always;
        }
        EXPECT_EQ(texts(), fields) << c.button;
    }
}

TEST_F(Converter, EqualsConvertsFromTheFieldOfTheChosenBase) {
    const struct Case {
        const char* base;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {"Button56", {"1010", "", "", ""}, {"1010", "12", "10", "a"}},
        {"Button56", {"0", "", "", ""}, {"0", "0", "0", "0"}},
        {"Button56", {"0000", "", "", ""}, {"0000", "00", "0", "0"}},
        {"Button56", {Ones(31), "", "", ""}, {Ones(31), "17777777777", "2147483647", "7fffffff"}},
        {"Button57", {"", "17", "", ""}, {"001111", "17", "15", "0f"}},
        {"Button58", {"", "", "255", ""}, {Zeros(24) + Ones(8), "00000000377", "255", "000000ff"}},
        {"Button58", {"", "", "0", ""}, {Zeros(32), Zeros(11), "0", "00000000"}},
        {"Button58",
         {"", "", "4294967295", ""},
         {Ones(32), "37777777777", "4294967295", "ffffffff"}},
        {"Button59", {"", "", "", "ff"}, {"11111111", "377", "255", "ff"}},
        {"Button59", {"", "", "", "ffffffff"}, {Ones(32), "37777777777", "4294967295", "ffffffff"}},
        // An empty source converts nothing; every field is still cut to what "=" reads.
        {"Button57", {Ones(40), "", "", ""}, {Ones(32), "", "", ""}},
        {"Button56", {"1", "777", "", ""}, {"1", "1", "1", "1"}},
        {"Button56", {"", "777", "", ""}, {"", "777", "", ""}},
    };
    for (const Case& c : cases) {
        click(c.base);
        setTexts(c.before);
        click("Button53");
        EXPECT_EQ(texts(), c.after) << c.base << " " << testing::PrintToString(c.before);
        EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 0);
    }
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Converter, WhatEqualsWroteConvertsBackFromEveryField) {
    click("Button58");
    QTest::keyClicks(find<QLineEdit>("Edit18"), "3000000000");
    click("Button53");
    const std::vector<std::string> shown = texts();
    EXPECT_EQ(shown, (std::vector<std::string>{"10110010110100000101111000000000", "26264057000",
                                               "3000000000", "b2d05e00"}));
    for (const char* base : {"Button56", "Button57", "Button59", "Button58"}) {
        click(base);
        click("Button53");
        EXPECT_EQ(text("Edit18"), "3000000000") << base;
    }
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Converter, ADecimalAbove4294967295IsReportedAndChangesNothing) {
    click("Button58");
    const std::vector<std::string> before = {Ones(40), "777", "4294967296", "ff"};
    setTexts(before);
    click("Button53");
    EXPECT_EQ(reporter.texts,
              std::vector<std::string>{"'4294967296' is outside the range 0 to 4294967295."});
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 0);
}

TEST_F(Converter, TheBarStepsVisiblyDuringADecimalCountAndIsBackAtZeroFirst) {
    // 1 to `last`, each painted as it is reached, then 0.
    const auto stepsTo = [](int last) {
        std::vector<int> shown;
        for (int v = 1; v <= last; ++v) {
            shown.push_back(v);
        }
        shown.push_back(0);
        return shown;
    };
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"255", {}},
        {"16777215", {}},
        {"16777216", stepsTo(1)},
        {"50331648", stepsTo(3)},
        {"1006632960", stepsTo(60)},
        {"4294967295", stepsTo(60)},  // full from the sixtieth step on
    };
    auto* bar = find<QProgressBar>("ProgressBar1");
    auto* dec = find<QLineEdit>("Edit18");
    auto* hex = find<QLineEdit>("Edit19");
    click("Button58");
    for (const auto& [text, expected] : cases) {
        hex->setText("old");
        dec->setText(text);
        PaintRecorder recorder(bar, hex);
        click("Button53");
        std::vector<int> shown;
        for (const auto& frame : recorder.frames) {
            shown.push_back(frame.value);
            EXPECT_EQ(frame.hex, "old") << text << " at " << frame.value;  // not written yet
        }
        EXPECT_EQ(shown, expected) << text;
        EXPECT_EQ(bar->value(), 0);
        EXPECT_NE(hex->text(), "old");
    }
}

TEST_F(Converter, KeypadAppendsToTheFieldOfTheChosenBase) {
    setTexts({"1", "", "", ""});
    for (const char* key : {"Button74", "Button75", "Button61"}) {  // "0", "1", "3" (disabled)
        click(key);
    }
    EXPECT_EQ(texts(), (std::vector<std::string>{"101", "", "", ""}));
    click("Button57");
    for (const char* key : {"Button65", "Button74", "Button66"}) {  // "7", "0", "8" (disabled)
        click(key);
    }
    click("Button58");
    for (const char* key : {"Button67", "Button66", "Button68"}) {  // "9", "8", "a" (disabled)
        click(key);
    }
    click("Button59");
    for (const char* key :
         {"Button73", "Button68", "Button75", "Button67"}) {  // "f", "a", "1", "9"
        click(key);
    }
    EXPECT_EQ(texts(), (std::vector<std::string>{"101", "70", "98", "fa19"}));
    EXPECT_TRUE(reporter.texts.empty());
}

TEST_F(Converter, XEmptiesTheFieldsAndNothingElse) {
    click("Button57");
    setTexts({"1", "7", "9", "f"});
    click("Button76");
    EXPECT_EQ(texts(), (std::vector<std::string>(4, "")));
    EXPECT_EQ(label26(), "O");
    EXPECT_EQ(enabledDigits(), "01234567");
    click("Button53");
    EXPECT_EQ(texts(), (std::vector<std::string>(4, "")));
}

TEST_F(Converter, EachFieldTakesOnlyItsOwnDigitsFromTheKeyboard) {
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
        const char* afterBackspace;
        const char* afterHomeDelete;
    } cases[] = {
        {"Edit16", "0123a1", "011", "01", "1"},
        {"Edit17", "789017", "7017", "701", "01"},
        {"Edit18", "12ab9 ,.-", "129", "12", "2"},
        {"Edit19", "Aa09fFgx", "a09f", "a09", "09"},
    };
    for (const auto& c : cases) {  // the base stays nbBin: the filter belongs to the field
        auto* edit = find<QLineEdit>(c.field);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(text(c.field), c.shown) << c.field;
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(text(c.field), c.afterBackspace) << c.field;
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(text(c.field), c.afterHomeDelete) << c.field;
        // Letters beyond ASCII: "а" (U+0430) and "б" (U+0431), the F and comma keys of the
        // Russian layout, whose low bytes are "0" and "1", which every field takes; "Ж" (U+0416).
        const std::pair<Qt::Key, const char*> cyrillic[] = {
            {Qt::Key(0x0410), "а"}, {Qt::Key(0x0411), "б"}, {Qt::Key(0x0416), "Ж"}};
        for (const auto& [key, letter] : cyrillic) {
            QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf8(letter));
            QApplication::sendEvent(edit, &typed);
            EXPECT_EQ(text(c.field), c.afterHomeDelete) << c.field << " " << letter;
        }
    }
    EXPECT_EQ(label26(), "B");

    // Enter and the characters of editing shortcuts are discarded too.
    auto* edit16 = find<QLineEdit>("Edit16");
    QSignalSpy returns(edit16, &QLineEdit::returnPressed);
    QTest::keyClick(edit16, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 0);
    QGuiApplication::clipboard()->setText("1");
    edit16->clear();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(edit16, &paste);
    QTest::keyClick(edit16, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(text("Edit16"), "");
    // Pasting through the menu is not typing: the text arrives unfiltered.
    QGuiApplication::clipboard()->setText("2");
    edit16->paste();
    EXPECT_EQ(text("Edit16"), "2");
}

TEST_F(Converter, KeepsItsStateWhileHidden) {
    click("Button59");
    setTexts({"1", "2", "3", "4"});
    click("SpeedButton1");
    click("Image4");
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(label26(), "H");
    EXPECT_EQ(enabledDigits(), "0123456789abcdef");
    click("Button53");
    EXPECT_EQ(texts(), (std::vector<std::string>{"0100", "04", "4", "4"}));
}
