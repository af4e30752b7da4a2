// Panel1 as a user meets it: the keypad's layout, keys clicked, characters typed into Edit1, and a
// failure seen through the error report.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "form_fixture.h"

namespace {

// A key's object name, by which the tests find the widget, and the caption it must show.
struct GridKey {
    const char* name;
    const char* caption;
};

// The keypad by rows, left to right.
constexpr GridKey kGrid[6][7] = {
    {{"Button1", "7"},
     {"Button2", "8"},
     {"Button3", "9"},
     {"Button13", "-"},
     {"Button17", "cos"},
     {"Button23", "^2"},
     {"Button26", "lg"}},
    {{"Button4", "4"},
     {"Button5", "5"},
     {"Button6", "6"},
     {"Button14", "+"},
     {"Button18", "sin"},
     {"Button25", "^3"},
     {"Button27", "log"}},
    {{"Button7", "1"},
     {"Button8", "2"},
     {"Button9", "3"},
     {"Button15", "*"},
     {"Button19", "tg"},
     {"Button28", "^n"},
     {"Button44", "ln"}},
    {{"Button10", "0"},
     {"Button11", ","},
     {"Button12", "="},
     {"Button16", "/"},
     {"Button20", "ctg"},
     {"Button24", "r2"},
     {"Button29", "rn"}},
    {{"Button42", "M+"},
     {"Button43", "M-"},
     {"Button45", "MR"},
     {"Button33", "-/+"},
     {"Button37", "1/x"},
     {"Button32", "%"},
     {"Button31", "pi"}},
    {{"Button41", "1.0"},
     {"Button40", "0-9"},
     {"Button39", "int"},
     {"Button35", "exp"},
     {"Button34", "|x|"},
     {"Button36", "1||||2"},
     {"Button38", "<|"}},
};

// The keys below the grid. Their places are checked one by one in the layout test, so the order
// here carries no meaning.
constexpr GridKey kBand[] = {
    {"Button47", "randomize"}, {"Button22", "градусы"}, {"Button21", "Радианы"},
    {"Button48", "arccos"},    {"Button49", "arcsin"},  {"Button46", "arctg"},
    {"Button50", "arcctg"},    {"Button30", "CE"},      {"Button51", "ye"},
};

}  // namespace

class CalculatorPanelTest : public FormFixture {
protected:
    // The base class goes first, since click and find need its form. SpeedButton1 then brings up
    // the calculator, the mode every test here starts in.
    void SetUp() override {
        FormFixture::SetUp();
        click("SpeedButton1");
        entry = find<QLineEdit>("Edit1");
    }

    std::string text(const char* label) const { return find<QLabel>(label)->text().toStdString(); }
    std::string entryText() const { return entry->text().toStdString(); }
    // Relative to the widget's parent, so two rectangles can be compared only when their widgets
    // share one.
    QRect rect(const char* name) const { return find<QWidget>(name)->geometry(); }

    void clickKeys(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            click(name);
        }
    }

    // Checks the three texts that a key can change together: the display, the entry and the
    // pending operation.
    void expectTexts(const char* display, const char* entryField, const char* operation) {
        EXPECT_EQ(text("Label1"), display);
        EXPECT_EQ(entryText(), entryField);
        EXPECT_EQ(text("Label2"), operation);
    }

    QLineEdit* entry = nullptr;
};

TEST_F(CalculatorPanelTest, KeysLieInTheirGridAndBandInsideThePanel) {
    // Starts at 0, 0 rather than at the panel's own position, because the children's rectangles
    // are relative to the panel.
    const QRect panel(QPoint(0, 0), find<QWidget>("Panel1")->size());
    std::vector<QRect> taken;
    // Checks a widget against the panel's edges and against every widget placed before it, then
    // remembers it. Once all have passed through, no two of them overlap.
    const auto place = [&](const char* name) {
        const QRect r = rect(name);
        EXPECT_TRUE(panel.contains(r)) << name;
        for (const QRect& other : taken) {
            EXPECT_FALSE(r.intersects(other)) << name;
        }
        taken.push_back(r);
        return r;
    };
    for (const char* name : {"Label1", "Label2", "Label4", "Label3", "Edit1"}) {
        place(name);
    }
    // The first key sets the size for the whole grid: it must be square, and each other key must
    // match it.
    const QRect first = rect("Button1");
    EXPECT_EQ(first.width(), first.height());
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const GridKey& key = kGrid[row][column];
            const QRect r = place(key.name);
            EXPECT_EQ(find<QPushButton>(key.name)->text().toStdString(), key.caption);
            EXPECT_EQ(r.size(), first.size()) << key.name;
            // Comparing with the first key of the column, and below with the first of the row,
            // keeps both straight without fixing any pixel position.
            EXPECT_EQ(r.left(), rect(kGrid[0][column].name).left()) << key.name;
            EXPECT_EQ(r.top(), rect(kGrid[row][0].name).top()) << key.name;
            if (column > 0) {
                // QRect::right() is the last column inside the rectangle: a key at 10 with width
                // 40 ends at 49, so its neighbour may start at 50.
                EXPECT_GT(r.left(), rect(kGrid[row][column - 1].name).right()) << key.name;
            }
            if (row > 0) {
                EXPECT_GT(r.top(), rect(kGrid[row - 1][column].name).bottom()) << key.name;
            }
        }
    }
    for (const GridKey& key : kBand) {
        place(key.name);
        EXPECT_EQ(find<QPushButton>(key.name)->text().toStdString(), key.caption);
        // Button41 starts the last row, and that row shares one top and one size, so its bottom
        // edge is the bottom of the grid.
        EXPECT_GT(rect(key.name).top(), rect("Button41").bottom()) << key.name;
    }
    // Display on top, then the indicators (operation, memory, angle unit), then the entry.
    EXPECT_LT(rect("Label1").bottom(), rect("Label2").top());
    EXPECT_LT(rect("Label2").right(), rect("Label4").left());
    EXPECT_LT(rect("Label4").right(), rect("Label3").left());
    EXPECT_LT(rect("Label2").bottom(), rect("Edit1").top());
    EXPECT_LT(rect("Edit1").bottom(), first.top());
    EXPECT_EQ(rect("Edit1").left(), first.left());
    // Button26 ends the first row, so the entry spans all seven columns.
    EXPECT_EQ(rect("Edit1").right(), rect("Button26").right());
    // The band: three stacked under columns 1 to 3, two by two under 4 to 6, two under 7.
    const auto under = [&](const char* name, const char* from, const char* to) {
        // Only the horizontal extent is checked here; the vertical order is compared separately
        // below.
        EXPECT_GE(rect(name).left(), rect(from).left()) << name;
        EXPECT_LE(rect(name).right(), rect(to).right()) << name;
    };
    for (const char* name : {"Button47", "Button22", "Button21"}) {
        under(name, "Button41", "Button39");
        // Multiplied before dividing, as 2 / 3 alone would be 0 in integers; a key 40 high allows
        // at most 25 here.
        EXPECT_LT(rect(name).height(), first.height() * 2 / 3) << name;
    }
    for (const char* name : {"Button48", "Button49", "Button46", "Button50"}) {
        under(name, "Button35", "Button36");
    }
    for (const char* name : {"Button30", "Button51"}) {
        // The same key as both limits confines these two to a single column.
        under(name, "Button38", "Button38");
    }
    EXPECT_LT(rect("Button47").bottom(), rect("Button22").top());
    EXPECT_LT(rect("Button22").bottom(), rect("Button21").top());
    EXPECT_LT(rect("Button48").right(), rect("Button49").left());
    EXPECT_LT(rect("Button48").bottom(), rect("Button46").top());
    EXPECT_LT(rect("Button46").right(), rect("Button50").left());
    EXPECT_LT(rect("Button30").bottom(), rect("Button51").top());
}

TEST_F(CalculatorPanelTest, StartsWithDisplayZeroAndTheRadianIndicator) {
    expectTexts("0", "", "");
    // This letter stands for radians; after the degree key the label shows "o" instead.
    EXPECT_EQ(text("Label3"), "П");
    EXPECT_EQ(text("Label4"), "");
}

TEST_F(CalculatorPanelTest, ClickedKeysCalculate) {
    // "=" with no operation pending moves the entry to the display. It is needed before "+", which
    // only sets the operation and does not take over the entry.
    clickKeys({"Button8", "Button12", "Button14"});
    expectTexts("2", "", "+");
    // The second comma is dropped because the entry already has one.
    clickKeys({"Button9", "Button11", "Button5", "Button11"});
    expectTexts("2", "3,5", "+");
    clickKeys({"Button12"});
    expectTexts("5,5", "", "");
    // The unit key changes only the indicator. The function key sets a pending operation like "+"
    // does, and 60 is then typed as its argument.
    clickKeys({"Button22", "Button17", "Button6", "Button10"});
    EXPECT_EQ(text("Label3"), "o");
    expectTexts("5,5", "60", "cos");
    // CE resets the display and the entry but not the memory, whose "M" stays lit.
    clickKeys({"Button12", "Button42", "Button30"});
    expectTexts("0", "", "");
    EXPECT_EQ(text("Label4"), "M");
    // The 1 is typed and deleted again, 4 is negated, and the exchange key swaps the entry with
    // the display, which held 0.
    clickKeys({"Button7", "Button38", "Button4", "Button33", "Button36"});
    expectTexts("-4", "0", "");
    clickKeys({"Button31", "Button34"});
    expectTexts("3,142", "3,142", "");

    // Every operation key shows its caption as the indicator.
    for (const char* name : {"Button13", "Button15", "Button16", "Button17", "Button18", "Button19",
                             "Button20", "Button23", "Button24", "Button25", "Button26", "Button27",
                             "Button28", "Button29", "Button32", "Button35", "Button37", "Button44",
                             "Button46", "Button47", "Button48", "Button49", "Button50"}) {
        // Each click replaces the operation chosen before it and calculates nothing, so the
        // numbers are still the same after the loop.
        click(name);
        EXPECT_EQ(text("Label2"), find<QPushButton>(name)->text().toStdString()) << name;
    }
    expectTexts("3,142", "3,142", "arcctg");
}

TEST_F(CalculatorPanelTest, TypedCharactersGoThroughTheFilter) {
    entry->setFocus();
    // The second comma, the period, the letters and the space are all dropped, which leaves
    // "12,5".
    QTest::keyClicks(entry, "12,5,.a E");
    expectTexts("0", "12,5", "");
    // Backspace removes the 5. Return and Escape must change nothing, so the entry still ends in a
    // comma.
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(entry, Qt::Key_Escape);
    expectTexts("0", "12,", "");
    // "12," with its trailing comma is read as 12 and moves to the display; "*" and "4" then
    // prepare 12 * 4 = 48.
    QTest::keyClicks(entry, "=*4");
    expectTexts("12", "4", "*");
    QTest::keyClicks(entry, "=");
    expectTexts("48", "", "");

    // The caret may stand anywhere: typing inserts there, a digit key appends at the end.
    QTest::keyClicks(entry, "13");
    QTest::keyClick(entry, Qt::Key_Left);
    // The caret stands between 1 and 3, so the 2 goes there, while the clicked 0 below lands at
    // the end.
    QTest::keyClicks(entry, "2");
    EXPECT_EQ(entryText(), "123");
    click("Button10");
    EXPECT_EQ(entryText(), "1230");

    // Several characters in one event (an input method's) are discarded whole, the "+" in them
    // included: no single key typed them.
    QKeyEvent several(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "7a,,8+");
    // sendEvent delivers the event before it returns and does not take ownership, so an event on
    // the stack is fine.
    QApplication::sendEvent(entry, &several);
    expectTexts("48", "1230", "");
}

TEST_F(CalculatorPanelTest, ClickingAKeyLeavesTheKeyboardInTheEntry) {
    entry->setFocus();
    click("Button7");
    // "+" leaves the 1 in the entry. The typed 2 makes it "12", and "=" adds that to the display's
    // 0; if the click had taken the focus, the check after it would fail.
    click("Button14");
    EXPECT_TRUE(entry->hasFocus());
    QTest::keyClicks(entry, "2=");
    expectTexts("12", "", "");
}

TEST_F(CalculatorPanelTest, ClipboardShortcutsWorkAndPastedTextIsNotFiltered) {
    entry->setFocus();
    QTest::keyClicks(entry, "123");
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "123");
    QTest::keyClick(entry, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(entryText(), "");
    // Undo must bring back the cut text, so the entry's own editing history has to survive the key
    // filter.
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entryText(), "123");
    // Typed singly, these characters would not all arrive, since the filter drops the "E". Pasted,
    // they stay as they are, and "=" reads them as -5500.
    QApplication::clipboard()->setText("-5,5E3");
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entryText(), "-5,5E3");
    click("Button12");
    expectTexts("-5500", "", "");
    // The display is a label, so its text can be marked for copying only with this flag set.
    EXPECT_TRUE(find<QLabel>("Label1")->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(CalculatorPanelTest, AFailureIsReportedAndLeavesTheOperationPending) {
    // 5 is moved to the display and divided by 0. The failure empties the entry but keeps the 5
    // and the "/", so typing "2=" afterwards completes 5 / 2.
    clickKeys({"Button5", "Button12", "Button16", "Button10", "Button12"});
    EXPECT_EQ(reporter.texts, std::vector<std::string>{"Floating point division by zero."});
    expectTexts("5", "", "/");
    entry->setFocus();
    QTest::keyClicks(entry, "2=");
    expectTexts("2,5", "", "");
    QTest::keyClicks(entry, "=");  // typed "=" with an empty entry: reported, nothing inserted
    EXPECT_EQ(reporter.texts.back(), "'' is not a valid floating point value.");
    expectTexts("2,5", "", "");
}

TEST_F(CalculatorPanelTest, SwitchingModesKeepsEverything) {
    // Leaves a value on the display, the degree unit, a lit memory, a pending "+" and a 3 in the
    // entry, so that each kind of state is present when the mode changes.
    clickKeys({"Button8", "Button12", "Button22", "Button42", "Button14", "Button9"});
    click("SpeedButton3");
    click("SpeedButton1");
    expectTexts("2", "3", "+");
    EXPECT_EQ(text("Label3"), "o");
    EXPECT_EQ(text("Label4"), "M");
    // Shows that the operation itself survived and not just its label: 2 + 3 gives 5.
    click("Button12");
    expectTexts("5", "", "");
}

TEST_F(CalculatorPanelTest, KeysExplainThemselvesInRussian) {
    // The captions of these keys are mostly signs or abbreviations, so they must carry a name in
    // words for assistive tools.
    for (const char* name : {"Button38", "Button36", "Button34", "Button33", "Button24", "Button29",
                             "Button28", "Button51", "Button40", "Button41"}) {
        EXPECT_FALSE(find<QWidget>(name)->accessibleName().isEmpty()) << name;
    }
    const auto tip = [&](const char* name) { return find<QWidget>(name)->toolTip(); };
    for (const auto& row : kGrid) {
        for (const GridKey& key : row) {
            EXPECT_FALSE(tip(key.name).isEmpty()) << key.name;
        }
    }
    for (const GridKey& key : kBand) {
        EXPECT_FALSE(tip(key.name).isEmpty()) << key.name;
    }
    // Only the first pair names its type; the others are converted to it. Each tooltip must name
    // the character that does the same as a click.
    for (const auto& [name, typed] : {std::pair{"Button13", "-"},
                                      {"Button14", "+"},
                                      {"Button15", "*"},
                                      {"Button16", "/"},
                                      {"Button12", "="}}) {
        EXPECT_TRUE(tip(name).contains(QString("клавиша ") + typed)) << name;
    }
    // No key in the two tables has "!" as its caption, so the entry's tooltip has to mention the
    // factorial.
    EXPECT_TRUE(entry->toolTip().contains(QString::fromUtf8("! — факториал")));
}
