// The palette and the colour fields' rules.
#include <gtest/gtest.h>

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
