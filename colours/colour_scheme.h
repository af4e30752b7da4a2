// The colour scheme: one palette index per colour slot, slot 0 first. One instance lives for the
// whole run; it is filled from the settings file before the window exists. An index may be
// anything from 0 to 255 (the settings file keeps the low 8 bits of what it reads); only 0 to 50
// name a palette entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What each slot colours when the scheme is applied.
enum ColourSlot : std::size_t {
    WindowIndex = 0,  // the window, the colour settings panel, the first preview
    CalculatorIndex,  // Panel1
    TriangleIndex,    // Panel2
    QuadraticIndex,   // Panel3
    ConverterIndex,   // Panel4
    MenuIndex,        // Panel5
};

inline constexpr std::size_t kColourSlotCount = 6;

struct ColourScheme {
    std::array<std::uint8_t, kColourSlotCount> index{20, 9, 17, 10, 11, 12};

    bool operator==(const ColourScheme&) const = default;
};
