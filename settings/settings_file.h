// The settings file "65535.dll": the colour scheme kept between runs. Its first line holds the
// six indices in slot order as unsigned decimals separated by single blanks; 18 lines of 211
// random bytes (0 to 254) follow, each ended by CR LF like the first. The filler is never read.
//
// Reading takes six integers, each after any run of bytes 0x00 to 0x20 (across lines), each at
// most 32 bytes long; "+"/"-" and "$", "x", "X" or "0x" hexadecimal are allowed, and the slot
// keeps the low 8 bits. A byte 0x1A ends the file; a missing number is 0.
//
// Failures throw AppError with the file operation's message: "File not found", "Too many open
// files", "File access denied", "I/O error <errno>", or "Invalid numeric input" for a number
// that is not an integer (raised once the six numbers and the rest of their line are read).
//
// Saving never leaves the file empty or cut short: the new content goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old one. On any failure the
// temporary file is removed and the old file stays exactly as it was. A symbolic link stays a
// link: the file it points to is the one replaced. How each platform does it: settings_io.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "colour_scheme.h"
#include "pseudo_random.h"
#include "settings_io.h"

inline constexpr const char* kSettingsFileName = "65535.dll";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";

inline constexpr int kFillerLines = 18;
inline constexpr int kFillerLineLength = 211;
inline constexpr int kFillerByteRange = 255;  // filler bytes are 0 to 254

// The scheme the bytes of a settings file give.
ColourScheme ParseSettings(std::string_view bytes);

// Line 1 without its line end: "20 9 17 10 11 12".
std::string FormatSettingsLine(const ColourScheme& scheme);

// The message of a failed file operation with system error number `error` (an errno value; the
// Windows file access turns its own codes into these first).
std::string FileErrorMessage(int error);

class SettingsFile {
public:
    // `path` is opened as given: the program passes the bare name, so it is the file in the
    // current directory.
    explicit SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& path() const { return m_path; }

    // Reads the file into `scheme`, then saves it at once. `scheme` changes only if the read
    // succeeds; a failing save after that leaves the scheme read.
    void LoadSettings(ColourScheme& scheme);

    // Writes `scheme` and fresh filler; the generator is re-seeded from the clock first.
    void SaveSettings(const ColourScheme& scheme);

    // For tests: asked at each step of every later save, which then fails where it says.
    void SetSaveFault(SaveFault fault) { m_saveFault = std::move(fault); }

private:
    std::filesystem::path m_path;
    PseudoRandom m_random;  // the generator every save draws its filler from
    SaveFault m_saveFault;
};
