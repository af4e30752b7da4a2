// What the announcement adds on the platform's accessibility bus once the toolkit has sent its
// own event for a changed description: on Linux the same change again with its text, for the
// screen readers of the AT-SPI bus (accessibility_bus_linux.cpp); on Windows the toolkit's
// value-change event with the text, which its UI Automation bridge raises as a notification
// that the screen reader speaks (accessibility_bus_windows.cpp).
#pragma once

class QString;
class QWidget;

// Called only while an assistive technology is active, after `target`'s accessible description
// became `text`.
void TellAccessibilityBus(QWidget* target, const QString& text);
