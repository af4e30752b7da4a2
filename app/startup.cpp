#include "startup.h"

bool LoadStartupSettings(ColourScheme& /*scheme*/) { return true; }
