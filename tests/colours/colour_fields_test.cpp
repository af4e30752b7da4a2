// The palette and the colour fields' rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <iterator>

#include "app_error.h"
#include "colour_fields.h"
#include "palette.h"

TEST(Palette, HoldsFiftyOneValuesWithRedInTheLowestByte) {
    EXPECT_EQ(PaletteColour(9), 0x000000FFU);
    EXPECT_EQ(RedOf(PaletteColour(9)), 255);
    EXPECT_EQ(BlueOf(PaletteColour(12)), 255);
    EXPECT_EQ(PaletteColour(17), 0x00F0CAA6U);
    EXPECT_EQ(PaletteColour(20), 0xFF00000AU);
    EXPECT_EQ(PaletteColour(50), 0xFF000008U);
    EXPECT_EQ(KindOfColour(PaletteColour(19)), ColourKind::Direct);
    EXPECT_EQ(KindOfColour(PaletteColour(20)), ColourKind::System);
    EXPECT_EQ(KindOfColour(PaletteColour(28)), ColourKind::Default);
    EXPECT_EQ(KindOfColour(PaletteColour(44)), ColourKind::None);
    // No entry beyond 50: the control's default colour.
    EXPECT_EQ(PaletteColour(51), kDefaultColour);
    EXPECT_EQ(PaletteColour(255), kDefaultColour);
}

// Every entry of the palette, by index, with the colour or role it stands for.
TEST(Palette, EveryEntryHoldsItsColourValue) {
    struct Case {
        int index;
        std::uint32_t value;
        const char* colour;
    } cases[] = {
        {0, 0x00000000, "black"},
        {1, 0x00000080, "maroon"},
        {2, 0x00008000, "green"},
        {3, 0x00008080, "olive"},
        {4, 0x00800000, "navy"},
        {5, 0x00800080, "purple"},
        {6, 0x00808000, "teal"},
        {7, 0x00808080, "grey"},
        {8, 0x00C0C0C0, "silver"},
        {9, 0x000000FF, "red"},
        {10, 0x0000FF00, "lime"},
        {11, 0x0000FFFF, "yellow"},
        {12, 0x00FF0000, "blue"},
        {13, 0x00FF00FF, "fuchsia"},
        {14, 0x00FFFF00, "aqua"},
        {15, 0x00FFFFFF, "white"},
        {16, 0x00C0DCC0, "money green"},
        {17, 0x00F0CAA6, "sky blue"},
        {18, 0x00F0FBFF, "cream"},
        {19, 0x00A4A0A0, "medium grey"},
        {20, 0xFF00000A, "active window border"},
        {21, 0xFF000002, "active caption"},
        {22, 0xFF00000C, "application workspace"},
        {23, 0xFF000001, "desktop background"},
        {24, 0xFF00000F, "button face"},
        {25, 0xFF000010, "button shadow"},
        {26, 0xFF000012, "button text"},
        {27, 0xFF000009, "caption text"},
        {28, 0x20000000, "the control's default colour"},
        {29, 0xFF00001B, "active caption gradient"},
        {30, 0xFF00001C, "inactive caption gradient"},
        {31, 0xFF000011, "grey (disabled) text"},
        {32, 0xFF00000D, "selection background"},
        {33, 0xFF00000E, "selection text"},
        {34, 0xFF00001A, "hot-tracked item"},
        {35, 0xFF00000B, "inactive window border"},
        {36, 0xFF000003, "inactive caption"},
        {37, 0xFF000013, "inactive caption text"},
        {38, 0xFF000018, "tooltip background"},
        {39, 0xFF000017, "tooltip text"},
        {40, 0xFF000004, "menu background"},
        {41, 0xFF00001E, "menu bar"},
        {42, 0xFF00001D, "menu highlight"},
        {43, 0xFF000007, "menu text"},
        {44, 0x1FFFFFFF, "no colour"},
        {45, 0xFF000000, "scroll bar"},
        {46, 0xFF000015, "dark 3-D shadow"},
        {47, 0xFF000016, "3-D light"},
        {48, 0xFF000005, "window background"},
        {49, 0xFF000006, "window frame"},
        {50, 0xFF000008, "window text"},
    };
    static_assert(std::size(cases) == kPaletteSize);
    for (const Case& c : cases) {
        const std::uint32_t value = PaletteColour(static_cast<std::uint8_t>(c.index));
        EXPECT_EQ(value, c.value) << c.index << " " << c.colour << std::hex << ": 0x" << value
                                  << ", not 0x" << c.value;
    }
}

TEST(ColourFields, HoldIndicesFromZeroToFifty) {
    EXPECT_EQ(ColourFieldIndex("0"), 0);
    EXPECT_EQ(ColourFieldIndex("50"), 50);
    EXPECT_EQ(ColourFieldIndex("007"), 7);
    for (const char* text : {"", "51", "255", "99999999999999999999", "-1", "+5", " 5", "5a"}) {
        EXPECT_FALSE(ColourFieldIndex(text)) << text;
    }
    EXPECT_TRUE(ColourFieldTakes(U'7'));
    EXPECT_TRUE(ColourFieldTakes(U'\b'));
    EXPECT_FALSE(ColourFieldTakes(U'a'));
    EXPECT_FALSE(ColourFieldTakes(U'-'));
    EXPECT_FALSE(ColourFieldTakes(U' '));
    EXPECT_FALSE(ColourFieldTakes(U'٣'));  // a digit of another script
}

TEST(ColourFields, TakeAllSixOrNameTheFirstBadField) {
    EXPECT_EQ(TakeColourFields({"20", "9", "17", "10", "11", "12"}).index,
              (std::array<std::uint8_t, 6>{20, 9, 17, 10, 11, 12}));
    EXPECT_EQ(ColourFieldTexts(ColourScheme{{0, 50, 51, 200, 7, 255}}),
              (std::array<std::string, 6>{"0", "50", "51", "200", "7", "255"}));
    try {
        TakeColourFields({"20", "9", "", "10", "77", "12"});
        ADD_FAILURE() << "taken";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Поле «Окно 2»: номер цвета должен быть от 0 до 50");
    }
    EXPECT_EQ(ColourFieldMessage(0), "Поле «Калькулятор»: номер цвета должен быть от 0 до 50");
}
