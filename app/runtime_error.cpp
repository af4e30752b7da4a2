#include "runtime_error.h"

#include <cstdio>

std::string RuntimeErrorText(std::uintptr_t address) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(address & 0xFFFFFFFFU));
    return "Runtime error " + std::to_string(kStartupFailureStatus) + " at " + digits;
}
