#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "app_error.h"
#include "extended_runtime.h"

std::string InvalidNumberMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The significant digits of a text of std::chars_format::scientific, and its exponent E for the
// form 0.d1d2... × 10^E. Only the digits are kept: MinGW's std::to_chars of a long double with a
// precision writes the decimal point of the C locale.
void SplitScientific(std::string_view sci, std::string& digits, int& exponent) {
    const std::size_t epos = sci.find('e');
    digits.clear();
    for (char c : sci.substr(0, epos)) {
        if (IsDigit(c)) {
            digits += c;
        }
    }
    exponent = std::atoi(std::string(sci.substr(epos + 1)).c_str()) + 1;
}

// The decimal expansion of `value` (finite, > 0) rounded to 18 significant digits.
//
// The correctly rounded expansion takes time in proportion to the decimal exponent, some 13 us
// near 1E4930, and only extended results (factorials, exp, powers of huge values) get there.
// Beyond the range of double the shortest digits that read back as `value` are used instead:
// they differ from it by at most half a unit in its last binary place, less than half a unit in
// the 18th digit, so rounded at the 18th digit they give the same 18 digits. The one exception
// is a tie in them, 19 digits ending in 5, where only the full expansion tells the side.
// Subnormal extended values carry fewer bits, so they take the full expansion too.
void EighteenDigits(Extended value, std::string& digits, int& exponent) {
    char buf[64];
    const bool beyondDouble = value > std::numeric_limits<double>::max() ||
                              value < std::numeric_limits<double>::denorm_min();
    if (!beyondDouble) {
        // Most values are doubles already (every number read from a text, every result stored
        // in double precision): the exact expansion of the same value as a double is several
        // times faster to make.
        const auto asDouble = static_cast<double>(value);
        if (asDouble == value) {
            const auto res =
                std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific, 17);
            SplitScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), digits,
                            exponent);
            return;
        }
    } else if (value >= std::numeric_limits<Extended>::min()) {
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        SplitScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), digits,
                        exponent);
        if (digits.size() <= 18) {
            digits.resize(18, '0');
            return;
        }
        if (digits.size() > 19 || digits.back() != '5') {
            const bool up = digits[18] >= '5';
            digits.resize(18);
            if (up) {
                std::size_t i = digits.size();
                while (i > 0 && digits[i - 1] == '9') {
                    digits[--i] = '0';
                }
                if (i == 0) {
                    digits.front() = '1';
                    ++exponent;
                } else {
                    ++digits[i - 1];
                }
            }
            return;
        }
    }
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    SplitScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), digits,
                    exponent);
}

}  // namespace

std::string FormatCalcNumber(Extended value, char separator) {
    if (value == 0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "NAN";
    }
    std::string text;
    if (std::signbit(value)) {
        text += '-';  // a character, as kept = '1' below says why
        value = -value;
    }
    if (std::isinf(value)) {
        return text + "INF";
    }

    // 18 significant digits first, then rounding at the fifth: this double rounding is the
    // format's rule, so 0.00012345 (stored as ...44999) still rounds as its 18 digits say.
    std::string digits;
    int exponent = 0;  // 0.d1d2... × 10^exponent
    EighteenDigits(value, digits, exponent);

    std::string kept = digits.substr(0, 4);
    if (digits[4] >= '5') {
        int i = 3;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            // A character, not the literal "1": assigning a one-character literal to a string
            // makes GCC 12 at -O3 warn falsely that the copy overlaps itself (-Wrestrict, GCC
            // bug 105329).
            kept = '1';
            ++exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') {
        kept.pop_back();
    }
    const int k = static_cast<int>(kept.size());

    if (exponent > 4 || exponent < -3) {
        text += kept[0];
        if (k > 1) {
            text += separator;
            text += kept.substr(1);
        }
        text += 'E';
        int shown = exponent - 1;
        if (shown < 0) {
            text += '-';
            shown = -shown;
        }
        if (shown < 10) {
            text += '0';
        }
        text += std::to_string(shown);
    } else if (exponent <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += kept;
    } else {
        const auto e = static_cast<std::size_t>(exponent);
        if (kept.size() <= e) {
            text += kept;
            text.append(e - kept.size(), '0');
        } else {
            text += kept.substr(0, e);
            text += separator;
            text += kept.substr(e);
        }
    }
    return text;
}

namespace {

// A number text's value as significant digits: 0.digits × 10^exponent, the digits without
// leading or trailing zeros (none at all for zero). The digits are those of the integer part
// followed by those of the fraction part, both left where they stand in the text.
struct SignificantDigits {
    std::string_view whole;
    std::string_view fraction;
    std::size_t first = 0;  // the first and one past the last significant digit of whole+fraction
    std::size_t last = 0;
    long exponent = 0;

    std::size_t size() const { return last - first; }
    char operator[](std::size_t k) const {
        const std::size_t j = first + k;
        return j < whole.size() ? whole[j] : fraction[j - whole.size()];
    }
};

// A pasted text may hold tens of thousands of digits, most of them zeros, so the scans go by
// the C library's span, which looks at many characters at once, and backwards 32 at a time.
// Each part of the digits ends at a character that is no digit or at the end of the text, where
// std::string keeps a terminating NUL, so a span never runs past its part.
std::size_t EndOfDigits(const std::string& text, std::size_t i) {
    return i + std::strspn(text.c_str() + i, "0123456789");
}

std::size_t LeadingZeros(std::string_view digits) {
    return digits.empty() ? 0 : std::min(std::strspn(digits.data(), "0"), digits.size());
}

std::uint64_t EightAt(const char* p) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, p, sizeof eight);
    return eight;
}

std::size_t TrailingZeros(std::string_view digits) {
    constexpr std::uint64_t kEightZeros = 0x3030303030303030;
    std::size_t n = digits.size();
    while (n >= 32) {
        const char* p = digits.data() + n - 32;
        if (((EightAt(p) ^ kEightZeros) | (EightAt(p + 8) ^ kEightZeros) |
             (EightAt(p + 16) ^ kEightZeros) | (EightAt(p + 24) ^ kEightZeros)) != 0) {
            break;
        }
        n -= 32;
    }
    while (n > 0 && digits[n - 1] == '0') {
        --n;
    }
    return digits.size() - n;
}

SignificantDigits Significant(std::string_view whole, std::string_view fraction, long exponent) {
    SignificantDigits s{whole, fraction};
    const std::size_t total = whole.size() + fraction.size();
    s.first = LeadingZeros(whole);
    if (s.first == whole.size()) {
        s.first += LeadingZeros(fraction);
    }
    s.last = total - TrailingZeros(fraction);
    if (s.last == whole.size()) {
        s.last -= TrailingZeros(whole);
    }
    s.last = std::max(s.first, s.last);  // all zeros
    s.exponent = static_cast<long>(whole.size()) - static_cast<long>(s.first) + exponent;
    return s;
}

// The extended value of the digits when they are at most 19 and the power of ten that makes them
// a whole number is at most 10^27. Both are then exact in extended precision, so the one
// multiplication or division rounds exactly as the full reading does, in a fraction of its time.
// Otherwise nothing.
std::optional<Extended> ReadShortNumber(const SignificantDigits& s) {
    if (s.size() > 19) {
        return std::nullopt;
    }
    const long exponent = s.exponent - static_cast<long>(s.size());
    if (exponent < -27 || exponent > 27) {
        return std::nullopt;
    }
    std::uint64_t digits = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        digits = digits * 10 + static_cast<std::uint64_t>(s[k] - '0');
    }
    Extended power = 1;
    for (long i = 0; i < std::labs(exponent); ++i) {
        power *= 10;
    }
    const auto value = static_cast<Extended>(digits);
    return exponent < 0 ? value / power : value * power;
}

// How many significant digits the full reading is given. A text can hold tens of thousands of
// digits, and the reading takes time in proportion to them (some 0.4 ms for 32767). Past the
// first `kept` digits a single digit 1 stands for all the rest, which are never all zeros (the
// last significant digit is not 0). Both values then lie strictly between the same two numbers
// of `kept` significant digits, so they come out alike unless a number at which the outcome
// changes lies strictly between those two, and such a number has more than `kept` digits.
//
// The reading rounds the exact value to extended precision and the outcome (the double, or which
// failure) follows from that extended value alone, so it can change only at a midpoint between
// neighbouring extended values, (2m + 1) × 2^(q - 1) with 2^63 <= m < 2^64, and only at some:
// - Up to (2^64 + 1) × 2^-1139, just above half the smallest double, everything comes out 0:
//   an extended value of at most 2^-1075 stores as zero, and a reading that underflows gives 0.
// - From there to the top of the double range the midpoints below 1 are (2m + 1) × 5^(1 - q)
//   over 10^(1 - q): at most 816 significant digits, (2^65 - 1) × 5^1139 being the longest;
//   the whole ones below 2^1024 have at most 309. 815 digits would not do.
// - Above the double range everything fails with "Floating point overflow" up to the end of
//   the extended range, (2^65 - 1) × 2^16319 = 1,1897...E4932, and beyond it the text is
//   invalid. That number has 4933 significant digits: values from 1E4932 to 1E4933 keep as many.
constexpr std::size_t kKeptDigits = 820;
constexpr long kExtendedLimitExponent = 4933;  // 0.1E4933 <= (2^65 - 1) × 2^16319 < 1E4933
constexpr std::size_t kKeptDigitsAtExtendedLimit = 4933;

// "0.<digits>e<exponent>" for from_chars, cut as above.
std::string ScientificText(const SignificantDigits& s) {
    const std::size_t kept =
        s.exponent == kExtendedLimitExponent ? kKeptDigitsAtExtendedLimit : kKeptDigits;
    const std::size_t taken = std::min(s.size(), kept);
    std::string text = "0.";
    text.reserve(taken + 16);
    for (std::size_t k = 0; k < taken; ++k) {
        text += s[k];
    }
    if (taken < s.size()) {
        text += '1';
    }
    text += 'e';
    text += std::to_string(s.exponent);
    return text;
}

}  // namespace

double ParseCalcNumber(const std::string& text, char separator) {
    const auto invalid = [&text]() { return AppError(InvalidNumberMessage(text)); };
    const std::string_view view(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeBegin = i;
    i = EndOfDigits(text, i);
    const std::string_view whole = view.substr(wholeBegin, i - wholeBegin);
    std::string_view fraction;
    bool any = !whole.empty();
    if (i < n && text[i] == separator) {
        ++i;
        any = true;
        const std::size_t fractionBegin = i;
        i = EndOfDigits(text, i);
        fraction = view.substr(fractionBegin, i - fractionBegin);
    }
    if (!any) {
        throw invalid();
    }
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        throw invalid();
    }

    const SignificantDigits digits = Significant(whole, fraction, exponent);
    if (digits.size() == 0) {
        return StoreDouble(negative ? -0.0L : 0.0L);
    }
    if (const std::optional<Extended> exact = ReadShortNumber(digits)) {
        return StoreDouble(negative ? -*exact : *exact);
    }
    const std::string scientific = ScientificText(digits);
    Extended value = 0;
    const auto [end, ec] =
        ReadExtended(scientific.data(), scientific.data() + scientific.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent becomes zero; beyond the extended range is no number at all.
        if (digits.exponent > 0) {
            throw invalid();
        }
        value = 0;
    } else if (ec != std::errc() || end != scientific.data() + scientific.size()) {
        throw invalid();
    }
    return StoreDouble(negative ? -value : value);
}
