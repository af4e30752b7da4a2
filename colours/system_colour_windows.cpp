// System colours on Windows: the system's own colour of each role, as the desktop theme sets it.
#include <windows.h>

#include "system_colour.h"

std::optional<QColor> SystemColour(int number, const QPalette&) {
    // A number the system has no colour for has no brush either (25, for one).
    if (number < 0 || ::GetSysColorBrush(number) == nullptr) {
        return std::nullopt;
    }
    const COLORREF colour = ::GetSysColor(number);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
