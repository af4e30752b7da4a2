// The text of the start-up failure box: the run-time error number and the code address where
// the failure arose, as eight upper-case hexadecimal digits. The address has no meaning to the
// user; the cause goes to standard error beside it.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kStartupFailureStatus = 217;
inline constexpr const char* kStartupFailureCaption = "Error";

// "Runtime error 217 at 0040A1B2": the low 32 bits of `address`.
std::string RuntimeErrorText(std::uintptr_t address);
