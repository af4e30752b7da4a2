// The colour scheme: one palette index per colour slot, slot 0 first. One instance lives for the
// whole run; it is filled from the settings file before the window exists.
#pragma once

#include <array>
#include <cstdint>

struct ColourScheme {
    // Slots: window, calculator, triangle, quadratic, converter, menu.
    std::array<std::uint8_t, 6> index{20, 9, 17, 10, 11, 12};
};
