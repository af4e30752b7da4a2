#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "app_error.h"

std::string InvalidNumberMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

namespace {

// The significant digits of a text of std::chars_format::scientific, and its exponent E for the
// form 0.d1d2... × 10^E.
void SplitScientific(std::string_view sci, std::string& digits, int& exponent) {
    const std::size_t epos = sci.find('e');
    digits.clear();
    for (char c : sci.substr(0, epos)) {
        if (c != '.') {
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
        text = "-";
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
            kept = "1";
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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The extended value of "digits.digits" × 10^exponent when it has at most 19 significant digits
// and the power of ten left after the point is moved is at most 10^27. Both are then exact in
// extended precision, so the one multiplication or division rounds exactly as the full reading
// does, in a fraction of its time. Otherwise nothing.
std::optional<Extended> ReadShortNumber(const std::string& mantissa, long exponent) {
    std::uint64_t digits = 0;
    int count = 0;
    bool afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) {
            --exponent;
        }
        if (count == 0 && c == '0') {
            continue;  // a leading zero
        }
        if (++count > 19) {
            return std::nullopt;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (exponent < -27 || exponent > 27) {
        return std::nullopt;
    }
    Extended power = 1;
    for (long i = 0; i < std::labs(exponent); ++i) {
        power *= 10;
    }
    const auto value = static_cast<Extended>(digits);
    return exponent < 0 ? value / power : value * power;
}

}  // namespace

double ParseCalcNumber(const std::string& text, char separator) {
    const auto invalid = [&text]() { return AppError(InvalidNumberMessage(text)); };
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
    // The mantissa digits in the form from_chars reads: "digits.digits".
    std::string mantissa;
    bool any = false;
    while (i < n && IsDigit(text[i])) {
        mantissa += text[i++];
        any = true;
    }
    if (i < n && text[i] == separator) {
        ++i;
        any = true;
        mantissa += '.';
        while (i < n && IsDigit(text[i])) {
            mantissa += text[i++];
        }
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

    if (const std::optional<Extended> exact = ReadShortNumber(mantissa, exponent)) {
        return StoreDouble(negative ? -*exact : *exact);
    }
    // "," alone and "5," are numbers: give from_chars a digit on each side of the point.
    if (mantissa.empty() || mantissa.front() == '.') {
        mantissa.insert(mantissa.begin(), '0');
    }
    if (mantissa.back() == '.') {
        mantissa += '0';
    }
    const std::string scientific = mantissa + "e" + std::to_string(exponent);
    Extended value = 0;
    const auto [end, ec] =
        std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent becomes zero; beyond the extended range is no number at all.
        // Which of the two it is follows from where the first non-zero digit stands.
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        const long magnitude =
            (first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point)) +
            exponent;
        if (magnitude > 0) {
            throw invalid();
        }
        value = 0;
    } else if (ec != std::errc() || end != scientific.data() + scientific.size()) {
        throw invalid();
    }
    return StoreDouble(negative ? -value : value);
}
