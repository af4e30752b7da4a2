#include <cmath>

#include "extended_runtime.h"

std::from_chars_result ReadExtended(const char* first, const char* last, Extended& value) {
    return std::from_chars(first, last, value);
}

Extended ExtendedSin(Extended x) {
    return std::sin(x);
}

Extended ExtendedCos(Extended x) {
    return std::cos(x);
}
