// What the announcement does on the platform's accessibility bus. With Qt 6.4: the description
// and the toolkit's event for its change, then on Linux the same change again with its text, for
// the screen readers of the AT-SPI bus (accessibility_bus_linux.cpp), and on Windows the
// toolkit's value-change event with the text, which its UI Automation bridge raises as a
// notification that the screen reader speaks (accessibility_bus_windows.cpp). Where the toolkit
// has an announcement event (Qt 6.8), that event on either platform, and the description without
// its change event (accessibility_bus_announcement.cpp).
#pragma once

class QString;
class QWidget;

// Makes `text` the accessible description of `target`.
void SetAnnouncedDescription(QWidget* target, const QString& text);

// Called only while an assistive technology is active, after SetAnnouncedDescription.
void TellAccessibilityBus(QWidget* target, const QString& text);
