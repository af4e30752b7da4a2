#include "screen_colour.h"

#include <optional>

#include <QApplication>

#include "palette.h"
#include "panel_frame.h"
#include "system_colour.h"

ScreenColour ToScreenColour(std::uint32_t value, const QPalette& style) {
    switch (KindOfColour(value)) {
        case ColourKind::Direct:
            return {ScreenColour::Kind::Colour,
                    QColor(RedOf(value), GreenOf(value), BlueOf(value))};
        case ColourKind::System:
            if (const std::optional<QColor> colour =
                    SystemColour(SystemColourNumber(value), style)) {
                return {ScreenColour::Kind::Colour, *colour};
            }
            break;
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
