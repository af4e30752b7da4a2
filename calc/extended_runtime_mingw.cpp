#include <quadmath.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "extended_runtime.h"

namespace {

// strtold misreads texts of more than about 17,000 digits, so longer ones are cut first. A
// value and its digits cut after the first 12,000 significant ones, with a single 1 standing
// for the rest when they are not all zeros, lie strictly between the same two numbers of 12,000
// significant digits, so they round alike unless a point where the rounding changes lies
// strictly between those two. No such point has that many digits: the midpoints between
// neighbouring extended values, (2m + 1) × 2^(q - 1) with m < 2^64 and q - 1 >= -16446, have at
// most 11,515 significant digits, and so do the ends of the range.
constexpr std::size_t kSignificantKept = 12000;

}  // namespace

// MinGW's std::from_chars reads a long double as a double: "1E309" would be out of range. Its
// strtold reads the whole extended format, correctly rounded as glibc's, with ERANGE where
// from_chars says result_out_of_range; but it takes the decimal point of the C locale, so it is
// given none: the digits as a whole number and the exponent lowered by the count of those after
// the point.
std::from_chars_result ReadExtended(const char* first, const char* last, Extended& value) {
    std::string digits;
    const char* p = first;
    std::size_t beforePoint = std::string::npos;
    for (; p != last; ++p) {
        if (*p == '.' && beforePoint == std::string::npos) {
            beforePoint = digits.size();
        } else if (*p >= '0' && *p <= '9') {
            digits += *p;
        } else {
            break;
        }
    }
    beforePoint = std::min(beforePoint, digits.size());
    long exponent = 0;
    if (digits.empty() || p == last || (*p != 'e' && *p != 'E')) {
        return {first, std::errc::invalid_argument};
    }
    const auto [stop, ec] = std::from_chars(p + 1, last, exponent);
    if (ec != std::errc()) {
        return {first, std::errc::invalid_argument};
    }
    // value = digits × 10^scale, the digits read as a whole number.
    long scale = exponent - static_cast<long>(digits.size() - beforePoint);
    const std::size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
    if (digits.size() - leading > kSignificantKept) {
        const std::size_t cut = leading + kSignificantKept;
        const bool rest = digits.find_first_not_of('0', cut) != std::string::npos;
        scale += static_cast<long>(digits.size() - cut);
        digits.resize(cut);
        if (rest) {
            digits += '1';
            --scale;
        }
    }
    digits += 'e';
    digits += std::to_string(scale);
    char* end = nullptr;
    errno = 0;
    const Extended read = std::strtold(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) {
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
// exactly; its 113-bit result is rounded to the extended value. The other functions come from it
// too: MinGW's own were up to 100 (arccosine near 1), 3 (arcsine) and 2 (exponential) units in
// the last place from glibc's. Against glibc's on 20,000 random arguments of each, those of
// libquadmath agree bit for bit with 92 to 98 in a hundred and are never more than one unit
// apart, where glibc's are not correctly rounded.
Extended ExtendedSin(Extended x) {
    return static_cast<Extended>(sinq(static_cast<__float128>(x)));
}

Extended ExtendedCos(Extended x) {
    return static_cast<Extended>(cosq(static_cast<__float128>(x)));
}

Extended ExtendedArcSin(Extended x) {
    return static_cast<Extended>(asinq(static_cast<__float128>(x)));
}

Extended ExtendedArcCos(Extended x) {
    return static_cast<Extended>(acosq(static_cast<__float128>(x)));
}

Extended ExtendedExp(Extended x) {
    return static_cast<Extended>(expq(static_cast<__float128>(x)));
}
