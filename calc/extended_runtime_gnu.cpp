#include <cmath>

#include "extended_runtime.h"

// The standard names serve the software extended type too (its overloads, correctly rounded by
// MPFR); glibc's on the x87 are within a unit in the last place of them.

std::from_chars_result ReadExtended(const char* first, const char* last, Extended& value) {
    return std::from_chars(first, last, value);
}

Extended ExtendedSin(Extended x) {
    return std::sin(x);
}

Extended ExtendedCos(Extended x) {
    return std::cos(x);
}

Extended ExtendedArcSin(Extended x) {
    return std::asin(x);
}

Extended ExtendedArcCos(Extended x) {
    return std::acos(x);
}

Extended ExtendedExp(Extended x) {
    return std::exp(x);
}
