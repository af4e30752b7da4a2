// The colour the desktop gives a system colour role, one implementation per platform: on Windows
// the system's own colours (system_colour_windows.cpp), elsewhere the nearest role of the running
// style's palette (system_colour_linux.cpp).
#pragma once

#include <optional>

#include <QColor>

class QPalette;

// The colour of system colour number `number`, or nothing for a number the system has no colour
// for (the caller then leaves the control in its default colour). `style` is the palette of the
// running style, for the platforms whose roles come from it.
std::optional<QColor> SystemColour(int number, const QPalette& style);
