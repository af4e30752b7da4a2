// Results that a screen reader must hear although the keyboard is elsewhere. A screen reader
// follows the focused control and ignores text that changes in other controls, so an action that
// writes a result somewhere else also puts that text where the focus is.
#pragma once

#include <QString>

class QWidget;

// Makes `text` the accessible description of `target` (normally the control that has the focus)
// and tells the platform's accessibility bus that it changed (accessibility_bus.h). An empty text
// clears the description.
void AnnounceToScreenReader(QWidget* target, const QString& text);
