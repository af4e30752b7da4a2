// What the program adds to the toolkit's accessibility so that a screen reader (Orca on the
// AT-SPI bus) presents it as it should. Installed by the first panel (PanelFrame), before any of
// its controls exists; installing again does nothing.
#pragma once

class QString;
class QWidget;

void InstallScreenReaderSupport();

// Makes `text` the accessible description of `target` without the event that tells the bus of the
// change (installing the support first if it is not yet there): for a result that a screen reader
// is told by an announcement of its own, so that it is not said a second time as a new
// description.
void SetDescriptionUntold(QWidget* target, const QString& text);
