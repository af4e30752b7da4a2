// How a colour value of the palette looks on screen. Direct colours are what they say; system
// colours are what the desktop gives the role (system_colour.h: on Windows the system's own, on
// Linux the nearest role of the running style's palette); the default-colour value leaves a
// control in its own default colour, and the no-colour value paints nothing.
#pragma once

#include <cstdint>

#include <QColor>
#include <QPalette>

struct ScreenColour {
    enum class Kind { Colour, ControlDefault, None };
    Kind kind = Kind::ControlDefault;
    QColor colour;  // for Kind::Colour
};

ScreenColour ToScreenColour(std::uint32_t value, const QPalette& style);

class PanelFrame;
class QWidget;

// Paints a panel's background; `ControlDefault` is the style's panel colour and `None` lets the
// window show through.
void PaintPanel(PanelFrame& panel, const ScreenColour& colour);

// Paints a top-level window's background. A window has nothing to show through, so `None`
// gives its default colour too.
void PaintWindow(QWidget& window, const ScreenColour& colour);
