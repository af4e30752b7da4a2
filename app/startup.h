// Start-up step 1: the settings file, read and rewritten before the window exists. When that
// fails the program does not start: the user gets the "Runtime error 217 at …" line with its
// cause on standard error and, where a display can show it, the "Error" box; the caller then
// exits with kStartupFailureStatus.
#pragma once

#include <memory>
#include <string>

#include "colour_scheme.h"
#include "runtime_error.h"

class QMessageBox;
class SettingsFile;

// Loads `scheme` from `settings` and saves it again. Returns false once the failure has been
// shown. `argc` and `argv` are the program's, for the application that shows the box.
bool LoadStartupSettings(SettingsFile& settings, ColourScheme& scheme, int& argc, char** argv);

// The start-up failure box: caption "Error", no icon, one OK button.
std::unique_ptr<QMessageBox> MakeStartupErrorBox(const std::string& text);
