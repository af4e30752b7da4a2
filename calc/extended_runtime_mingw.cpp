#include <quadmath.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "extended_runtime.h"

// MinGW's std::from_chars reads a long double as a double: "1E309" would be out of range. Its
// strtold reads the whole extended format, with the C runtime's "C" locale (neither the program
// nor Qt sets another on Windows) and ERANGE where from_chars says result_out_of_range.
std::from_chars_result ReadExtended(const char* first, const char* last, Extended& value) {
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const Extended read = std::strtold(text.c_str(), &end);
    const char* const stop = first + (end - text.c_str());
    if (stop == first) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc()};
}

// MinGW's sinl and cosl are the processor's FSIN and FCOS, whose argument reduction is exact only
// near zero: cos 9223372036854774784 comes out -0.1586 instead of -0.1469. libquadmath reduces
// exactly; its 113-bit result is rounded to the extended value.
Extended ExtendedSin(Extended x) {
    return static_cast<Extended>(sinq(static_cast<__float128>(x)));
}

Extended ExtendedCos(Extended x) {
    return static_cast<Extended>(cosq(static_cast<__float128>(x)));
}
