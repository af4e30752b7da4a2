// The fixed palette of 51 colour values that the colour scheme's indices point into, and the
// kinds of colour value it holds. A colour value is 32 bits:
//   0x00BBGGRR  a direct colour, red in the lowest byte;
//   0xFF0000nn  system colour number nn, whatever the desktop theme gives that role;
//   0x20000000  the control's own default colour;
//   0x1FFFFFFF  no colour at all: nothing is painted.
// Nothing here fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kDefaultColour = 0x20000000;
inline constexpr std::uint32_t kNoColour = 0x1FFFFFFF;

inline constexpr std::size_t kPaletteSize = 51;

inline constexpr std::array<std::uint32_t, kPaletteSize> Palette{
    0x00000000,      //  0 black
    0x00000080,      //  1 maroon
    0x00008000,      //  2 green
    0x00008080,      //  3 olive
    0x00800000,      //  4 navy
    0x00800080,      //  5 purple
    0x00808000,      //  6 teal
    0x00808080,      //  7 grey
    0x00C0C0C0,      //  8 silver
    0x000000FF,      //  9 red
    0x0000FF00,      // 10 lime
    0x0000FFFF,      // 11 yellow
    0x00FF0000,      // 12 blue
    0x00FF00FF,      // 13 fuchsia
    0x00FFFF00,      // 14 aqua
    0x00FFFFFF,      // 15 white
    0x00C0DCC0,      // 16 money green
    0x00F0CAA6,      // 17 sky blue
    0x00F0FBFF,      // 18 cream
    0x00A4A0A0,      // 19 medium grey
    0xFF00000A,      // 20 active window border
    0xFF000002,      // 21 active caption
    0xFF00000C,      // 22 application workspace
    0xFF000001,      // 23 desktop background
    0xFF00000F,      // 24 button face
    0xFF000010,      // 25 button shadow
    0xFF000012,      // 26 button text
    0xFF000009,      // 27 caption text
    kDefaultColour,  // 28 the control's default colour
    0xFF00001B,      // 29 active caption gradient
    0xFF00001C,      // 30 inactive caption gradient
    0xFF000011,      // 31 grey (disabled) text
    0xFF00000D,      // 32 selection background
    0xFF00000E,      // 33 selection text
    0xFF00001A,      // 34 hot-tracked item
    0xFF00000B,      // 35 inactive window border
    0xFF000003,      // 36 inactive caption
    0xFF000013,      // 37 inactive caption text
    0xFF000018,      // 38 tooltip background
    0xFF000017,      // 39 tooltip text
    0xFF000004,      // 40 menu background
    0xFF00001E,      // 41 menu bar
    0xFF00001D,      // 42 menu highlight
    0xFF000007,      // 43 menu text
    kNoColour,       // 44 no colour
    0xFF000000,      // 45 scroll bar
    0xFF000015,      // 46 dark 3-D shadow
    0xFF000016,      // 47 3-D light
    0xFF000005,      // 48 window background
    0xFF000006,      // 49 window frame
    0xFF000008,      // 50 window text
};

// The palette entry of `index`. The palette has no entry for 51 to 255; those give the
// control's default colour.
constexpr std::uint32_t PaletteColour(std::uint8_t index) {
    return index < kPaletteSize ? Palette[index] : kDefaultColour;
}

enum class ColourKind { Direct, System, Default, None };

constexpr ColourKind KindOfColour(std::uint32_t value) {
    if (value == kNoColour) {
        return ColourKind::None;
    }
    if ((value & 0xFF000000U) == 0) {
        return ColourKind::Direct;
    }
    if ((value & 0xFFFFFF00U) == 0xFF000000U) {
        return ColourKind::System;
    }
    return ColourKind::Default;  // 0x20000000, and anything no platform would hand out
}

// For a system colour, its number; for a direct colour, its components.
constexpr int SystemColourNumber(std::uint32_t value) {
    return static_cast<int>(value & 0xFFU);
}
constexpr int RedOf(std::uint32_t value) {
    return static_cast<int>(value & 0xFFU);
}
constexpr int GreenOf(std::uint32_t value) {
    return static_cast<int>((value >> 8) & 0xFFU);
}
constexpr int BlueOf(std::uint32_t value) {
    return static_cast<int>((value >> 16) & 0xFFU);
}
