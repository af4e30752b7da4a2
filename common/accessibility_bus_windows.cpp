// The announcement on Windows, where there is no AT-SPI bus. The toolkit's UI Automation bridge
// gives a screen reader (Narrator, NVDA) the accessible description as the control's full
// description whenever it asks, as it does when the focus arrives; it raises no event when the
// description changes, and the toolkit has no call that would. So the description set by the
// announcement is all that can be done here: it is read with the control.
#include "accessibility_bus.h"

void TellAccessibilityBus(QWidget*, const QString&) {}
