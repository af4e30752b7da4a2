// System colours on Linux: the desktop has no table of the classic roles, so each takes the
// nearest role of the running style's palette, or a fixed classic colour where the style has no
// such role (the caption colours, the desktop).
#include <array>
#include <cstddef>

#include <QPalette>

#include "system_colour.h"

namespace {

// A system colour: a role of the style's palette, or a fixed colour (0xRRGGBB) where the style
// has none. Numbers without an entry give the control's default colour.
struct SystemRole {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
    QRgb fixed = 0;
};

using Role = QPalette::ColorRole;

const std::array<std::optional<SystemRole>, 31> kSystemColours{{
    SystemRole{Role::Button},                          //  0 scroll bar
    SystemRole{std::nullopt, {}, 0x3A6EA5},            //  1 desktop background
    SystemRole{std::nullopt, {}, 0x0A246A},            //  2 active caption
    SystemRole{std::nullopt, {}, 0x808080},            //  3 inactive caption
    SystemRole{Role::Window},                          //  4 menu background
    SystemRole{Role::Base},                            //  5 window background
    SystemRole{Role::Shadow},                          //  6 window frame
    SystemRole{Role::WindowText},                      //  7 menu text
    SystemRole{Role::WindowText},                      //  8 window text
    SystemRole{std::nullopt, {}, 0xFFFFFF},            //  9 caption text
    SystemRole{Role::Button},                          // 10 active window border
    SystemRole{Role::Button},                          // 11 inactive window border
    SystemRole{Role::Dark},                            // 12 application workspace
    SystemRole{Role::Highlight},                       // 13 selection background
    SystemRole{Role::HighlightedText},                 // 14 selection text
    SystemRole{Role::Button},                          // 15 button face
    SystemRole{Role::Dark},                            // 16 button shadow
    SystemRole{Role::WindowText, QPalette::Disabled},  // 17 grey (disabled) text
    SystemRole{Role::ButtonText},                      // 18 button text
    SystemRole{std::nullopt, {}, 0xD4D0C8},            // 19 inactive caption text
    SystemRole{Role::Light},                           // 20 button highlight
    SystemRole{Role::Shadow},                          // 21 dark 3-D shadow
    SystemRole{Role::Midlight},                        // 22 3-D light
    SystemRole{Role::ToolTipText},                     // 23 tooltip text
    SystemRole{Role::ToolTipBase},                     // 24 tooltip background
    std::nullopt,                                      // 25 (no such colour)
    SystemRole{Role::Link},                            // 26 hot-tracked item
    SystemRole{std::nullopt, {}, 0xA6CAF0},            // 27 active caption gradient
    SystemRole{std::nullopt, {}, 0xC0C0C0},            // 28 inactive caption gradient
    SystemRole{Role::Highlight},                       // 29 menu highlight
    SystemRole{Role::Window},                          // 30 menu bar
}};

}  // namespace

std::optional<QColor> SystemColour(int number, const QPalette& style) {
    if (number < 0 || static_cast<std::size_t>(number) >= kSystemColours.size() ||
        !kSystemColours[static_cast<std::size_t>(number)]) {
        return std::nullopt;
    }
    const SystemRole& entry = *kSystemColours[static_cast<std::size_t>(number)];
    return entry.role ? style.color(entry.group, *entry.role) : QColor::fromRgb(entry.fixed);
}
