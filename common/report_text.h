// The text rule of the common error report: a message whose last character sorts after "."
// gets a "." appended, so "File access denied" reads "File access denied." while a message
// ending in ".", ")", "!" or a blank is shown as it is.
#pragma once

#include <string>

// The caption of the error report and the program's entry in the task bar.
inline constexpr const char* kApplicationTitle = "Фунты->Килограммы";

// `message` is UTF-8; for a non-ASCII last character its code point decides.
std::string ErrorReportText(const std::string& message);
