// What the program adds to the toolkit's accessibility so that a screen reader (Orca on the
// AT-SPI bus) presents it as it should. Installed by the first panel (PanelFrame), before any of
// its controls exists; installing again does nothing.
#pragma once

void InstallScreenReaderSupport();
