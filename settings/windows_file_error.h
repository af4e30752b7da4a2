// The message of a failed Windows file operation. The codes that have a POSIX counterpart give
// the same message as on Linux (a full disk is "I/O error 28" on both); any other code is
// "I/O error <code>", the system's own number.
#pragma once

#include <string>

std::string WindowsFileErrorMessage(unsigned long code);
