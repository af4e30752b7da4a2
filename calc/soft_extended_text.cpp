// The decimal texts of SoftExtended: std::to_chars and std::from_chars as for long double, by
// MPFR's exact conversions.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "soft_extended.h"
#include "soft_extended_mpfr.h"

namespace {

using soft_extended_detail::Kind;
using soft_extended_detail::kPrecision;
using soft_extended_detail::kTopBit;
using soft_extended_detail::Number;
using soft_extended_detail::Rounded;

}  // namespace

namespace std {

namespace {

// The digits of |value| (finite, non-zero) rounded to `count` significant ones, and the exponent
// E of the form 0.d1d2... × 10^E.
std::string DecimalDigits(SoftExtended value, std::size_t count, mpfr_rnd_t rounding,
                          mpfr_exp_t& exponent) {
    Number a(fabs(value));
    char* text = mpfr_get_str(nullptr, &exponent, 10, count, a.get(), rounding);
    std::string digits(text);
    mpfr_free_str(text);
    return digits;
}

// Whether 0.<digits> × 10^exponent reads back as `value` (positive).
bool ReadsBackAs(const std::string& digits, mpfr_exp_t exponent, SoftExtended value) {
    const std::string text = "0." + digits + "e" + std::to_string(exponent);
    const SoftExtended read = Rounded(
        [&text](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
    return read == value;
}

// Writes "d.ddde±XX" (at least two exponent digits) for the digits of 0.d1d2... × 10^exponent.
to_chars_result WriteScientific(char* first, char* last, bool negative, const std::string& digits,
                                long exponent) {
    std::string text;
    if (negative) {
        text += '-';
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    const long shown = exponent - 1;
    text += shown < 0 ? "e-" : "e+";
    const std::string power = std::to_string(shown < 0 ? -shown : shown);
    if (power.size() < 2) {
        text += '0';
    }
    text += power;
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

// The texts of zeros, infinities and NaNs, as for long double; nothing for other values.
std::optional<to_chars_result> WriteSpecial(char* first, char* last, SoftExtended value,
                                            int precision) {
    std::string text;
    if (isnan(value)) {
        text = signbit(value) ? "-nan" : "nan";
    } else if (isinf(value)) {
        text = signbit(value) ? "-inf" : "inf";
    } else if (value == 0) {
        text = signbit(value) ? "-0" : "0";
        if (precision > 0) {
            text += '.';
            text.append(static_cast<std::size_t>(precision), '0');
        }
        text += "e+00";
    } else {
        return std::nullopt;
    }
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return to_chars_result{last, errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return to_chars_result{first + text.size(), errc()};
}

}  // namespace

to_chars_result to_chars(char* first, char* last, SoftExtended value, chars_format format,
                         int precision) {
    if (format != chars_format::scientific || precision < 0) {
        return {last, errc::invalid_argument};
    }
    if (const auto special = WriteSpecial(first, last, value, precision)) {
        return *special;
    }
    mpfr_exp_t exponent = 0;
    const std::string digits =
        DecimalDigits(value, static_cast<std::size_t>(precision) + 1, MPFR_RNDN, exponent);
    return WriteScientific(first, last, signbit(value), digits, exponent);
}

// The fewest significant digits that read back as the value, and of those the nearest to it.
// If n digits read back, so do n + 1, so the count is found by bisection; at each count only the
// two numbers of that many digits around the value can read back, the nearer one first.
to_chars_result to_chars(char* first, char* last, SoftExtended value, chars_format format) {
    if (format != chars_format::scientific) {
        return {last, errc::invalid_argument};
    }
    if (const auto special = WriteSpecial(first, last, value, 0)) {
        return *special;
    }
    const SoftExtended magnitude = fabs(value);
    const auto candidate = [magnitude](std::size_t count, std::string& digits,
                                       mpfr_exp_t& exponent) {
        digits = DecimalDigits(magnitude, count, MPFR_RNDN, exponent);
        if (ReadsBackAs(digits, exponent, magnitude)) {
            return true;
        }
        for (mpfr_rnd_t rounding : {MPFR_RNDD, MPFR_RNDU}) {
            mpfr_exp_t e = 0;
            std::string d = DecimalDigits(magnitude, count, rounding, e);
            if ((d != digits || e != exponent) && ReadsBackAs(d, e, magnitude)) {
                digits = std::move(d);
                exponent = e;
                return true;
            }
        }
        return false;
    };
    std::size_t low = 1;
    std::size_t high = 21;  // 21 significant digits always read back
    std::string best;
    mpfr_exp_t bestExponent = 0;
    candidate(high, best, bestExponent);
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        std::string digits;
        mpfr_exp_t exponent = 0;
        if (candidate(mid, digits, exponent)) {
            high = mid;
            best = std::move(digits);
            bestExponent = exponent;
        } else {
            low = mid + 1;
        }
    }
    while (best.size() > 1 && best.back() == '0') {
        best.pop_back();
    }
    return WriteScientific(first, last, signbit(value), best, bestExponent);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipDigits(const char* p, const char* last) {
    while (p != last && IsDigit(*p)) {
        ++p;
    }
    return p;
}

// Whether [p, last) starts with `word`, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char c = p[i] >= 'A' && p[i] <= 'Z' ? static_cast<char>(p[i] - 'A' + 'a') : p[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

from_chars_result from_chars(const char* first, const char* last, SoftExtended& value,
                             chars_format format) {
    if (format != chars_format::general) {
        return {first, errc::invalid_argument};
    }
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (StartsWithWord(p, last, "inf")) {
        const bool longForm = StartsWithWord(p, last, "infinity");
        const SoftExtended infinity = numeric_limits<SoftExtended>::infinity();
        value = negative ? -infinity : infinity;
        return {p + (longForm ? 8 : 3), errc()};
    }
    if (StartsWithWord(p, last, "nan")) {
        value = numeric_limits<SoftExtended>::quiet_NaN();
        return {p + 3, errc()};
    }
    const char* digitsBegin = p;
    p = SkipDigits(p, last);
    bool anyDigit = p != digitsBegin;
    bool nonZero = std::find_if(digitsBegin, p, [](char c) { return c != '0'; }) != p;
    if (p != last && *p == '.') {
        const char* fractionBegin = ++p;
        p = SkipDigits(p, last);
        anyDigit = anyDigit || p != fractionBegin;
        nonZero = nonZero || std::find_if(fractionBegin, p, [](char c) { return c != '0'; }) != p;
    }
    if (!anyDigit) {
        return {first, errc::invalid_argument};
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* exponentEnd = SkipDigits(q, last);
        if (exponentEnd != q) {
            p = exponentEnd;
        }
    }
    // A subnormal result is in the range of the format, rounded or not, as the standard has it
    // and GCC 14's libstdc++ does (GCC 12's calls an inexact one out of range).
    const std::string text(first, p);
    const SoftExtended read = Rounded(
        [&text](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
    if (isinf(read) || (nonZero && read == 0)) {
        return {p, errc::result_out_of_range};
    }
    value = read;
    return {p, errc()};
}

}  // namespace std
