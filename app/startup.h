// Start-up step 1: the settings file, read before the window exists.
#pragma once

#include "colour_scheme.h"

// Loads the colour scheme at start-up. The settings module fills this in; until then the scheme
// keeps the values the colour panel's fields show.
bool LoadStartupSettings(ColourScheme& scheme);
