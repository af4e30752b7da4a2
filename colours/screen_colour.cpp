#include "screen_colour.h"

#include <array>
#include <optional>

#include <QApplication>

#include "palette.h"
#include "panel_frame.h"

namespace {

// A system colour: a role of the style's palette, or a fixed colour (0xRRGGBB) where the style
// has none. Numbers without an entry give the control's default colour.
struct SystemColour {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
    QRgb fixed = 0;
};

using Role = QPalette::ColorRole;

const std::array<std::optional<SystemColour>, 31> kSystemColours{{
    SystemColour{Role::Button},                          //  0 scroll bar
    SystemColour{std::nullopt, {}, 0x3A6EA5},            //  1 desktop background
    SystemColour{std::nullopt, {}, 0x0A246A},            //  2 active caption
    SystemColour{std::nullopt, {}, 0x808080},            //  3 inactive caption
    SystemColour{Role::Window},                          //  4 menu background
    SystemColour{Role::Base},                            //  5 window background
    SystemColour{Role::Shadow},                          //  6 window frame
    SystemColour{Role::WindowText},                      //  7 menu text
    SystemColour{Role::WindowText},                      //  8 window text
    SystemColour{std::nullopt, {}, 0xFFFFFF},            //  9 caption text
    SystemColour{Role::Button},                          // 10 active window border
    SystemColour{Role::Button},                          // 11 inactive window border
    SystemColour{Role::Dark},                            // 12 application workspace
    SystemColour{Role::Highlight},                       // 13 selection background
    SystemColour{Role::HighlightedText},                 // 14 selection text
    SystemColour{Role::Button},                          // 15 button face
    SystemColour{Role::Dark},                            // 16 button shadow
    SystemColour{Role::WindowText, QPalette::Disabled},  // 17 grey (disabled) text
    SystemColour{Role::ButtonText},                      // 18 button text
    SystemColour{std::nullopt, {}, 0xD4D0C8},            // 19 inactive caption text
    SystemColour{Role::Light},                           // 20 button highlight
    SystemColour{Role::Shadow},                          // 21 dark 3-D shadow
    SystemColour{Role::Midlight},                        // 22 3-D light
    SystemColour{Role::ToolTipText},                     // 23 tooltip text
    SystemColour{Role::ToolTipBase},                     // 24 tooltip background
    std::nullopt,                                        // 25 (no such colour)
    SystemColour{Role::Link},                            // 26 hot-tracked item
    SystemColour{std::nullopt, {}, 0xA6CAF0},            // 27 active caption gradient
    SystemColour{std::nullopt, {}, 0xC0C0C0},            // 28 inactive caption gradient
    SystemColour{Role::Highlight},                       // 29 menu highlight
    SystemColour{Role::Window},                          // 30 menu bar
}};

}  // namespace

ScreenColour ToScreenColour(std::uint32_t value, const QPalette& style) {
    switch (KindOfColour(value)) {
        case ColourKind::Direct:
            return {ScreenColour::Kind::Colour,
                    QColor(RedOf(value), GreenOf(value), BlueOf(value))};
        case ColourKind::System: {
            const auto number = static_cast<std::size_t>(SystemColourNumber(value));
            if (number >= kSystemColours.size() || !kSystemColours[number]) {
                break;
            }
            const SystemColour& entry = *kSystemColours[number];
            const QColor colour =
                entry.role ? style.color(entry.group, *entry.role) : QColor::fromRgb(entry.fixed);
            return {ScreenColour::Kind::Colour, colour};
        }
        case ColourKind::None:
            return {ScreenColour::Kind::None, {}};
        case ColourKind::Default:
            break;
    }
    return {ScreenColour::Kind::ControlDefault, {}};
}

void PaintPanel(PanelFrame& panel, const ScreenColour& colour) {
    switch (colour.kind) {
        case ScreenColour::Kind::Colour:
            panel.setBackground(colour.colour);
            break;
        case ScreenColour::Kind::ControlDefault:
            panel.setDefaultBackground();
            break;
        case ScreenColour::Kind::None:
            panel.setNoBackground();
            break;
    }
}

void PaintWindow(QWidget& window, const ScreenColour& colour) {
    QPalette p = window.palette();
    p.setColor(QPalette::Window, colour.kind == ScreenColour::Kind::Colour
                                     ? colour.colour
                                     : QApplication::palette(&window).color(QPalette::Window));
    window.setPalette(p);
}
