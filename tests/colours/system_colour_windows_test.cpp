// The system colour roles on Windows: every one of the palette is the colour the system gives it,
// red, green and blue each where GetSysColor has it (0x00BBGGRR, red in the lowest byte).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <QPalette>

#include "palette.h"
#include "screen_colour.h"

namespace {

TEST(SystemColourTest, EveryRoleIsTheSystemsColourChannelByChannel) {
    int systemColours = 0;
    int redUnlikeBlue = 0;  // roles that would show a swap of red and blue
    for (std::size_t index = 0; index < kPaletteSize; ++index) {
        const std::uint32_t value = Palette[index];
        if ((value & 0xFFFFFF00U) != 0xFF000000U) {
            continue;
        }
        const int number = static_cast<int>(value & 0xFFU);
        SCOPED_TRACE("palette " + std::to_string(index) + ", system colour " +
                     std::to_string(number));
        ++systemColours;
        const ScreenColour shown = ToScreenColour(value, QPalette());
        if (::GetSysColorBrush(number) == nullptr) {  // a role this system has no colour for
            EXPECT_EQ(shown.kind, ScreenColour::Kind::ControlDefault);
            continue;
        }
        const DWORD system = ::GetSysColor(number);
        const int red = static_cast<int>(system & 0xFFU);
        const int green = static_cast<int>((system >> 8) & 0xFFU);
        const int blue = static_cast<int>((system >> 16) & 0xFFU);
        ASSERT_EQ(shown.kind, ScreenColour::Kind::Colour);
        EXPECT_EQ(shown.colour.red(), red);
        EXPECT_EQ(shown.colour.green(), green);
        EXPECT_EQ(shown.colour.blue(), blue);
        redUnlikeBlue += red != blue ? 1 : 0;
    }
    EXPECT_EQ(systemColours, 29);
    EXPECT_GT(redUnlikeBlue, 0) << "no system colour here tells red from blue";
}

}  // namespace
