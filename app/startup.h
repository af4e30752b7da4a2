// Start-up step 1: the settings file, read and rewritten before the window exists. When that
// fails the program does not start: the user gets the "Runtime error 217 at …" line with its
// cause on standard error and, where a display can show it, the "Error" box; the caller then
// exits with kStartupFailureStatus.
#pragma once

#include <memory>
#include <string>

#include <QApplication>

#include "colour_scheme.h"
#include "runtime_error.h"

class QMessageBox;
class SettingsFile;

// Loads `scheme` from `settings` and saves it again. Returns false once the failure has been
// shown. `argc` and `argv` are the program's, for the application that shows the box.
bool LoadStartupSettings(SettingsFile& settings, ColourScheme& scheme, int& argc, char** argv);

// Start-up steps 1 and 2 side by side: LoadStartupSettings runs on a thread of its own while the
// application is made, so that the save's wait on the disk overlaps the connection to the display
// and the loading of Qt's plugins. Returns the application once both are done, or null once a
// failed load has been shown. The window is made only after that, so it never appears before the
// settings file is safely rewritten. A display that refuses the application still ends the
// program with kStartupFailureStatus when the load failed, as if the load had come first. Where
// no box could be shown (no display named, or the offscreen platform) the steps run one after the
// other.
std::unique_ptr<QApplication> StartApplication(SettingsFile& settings, ColourScheme& scheme,
                                               int& argc, char** argv);

// The start-up failure box: caption "Error", no icon, one OK button.
std::unique_ptr<QMessageBox> MakeStartupErrorBox(const std::string& text);
