#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app_error.h"

std::string InvalidNumberMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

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
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = std::atoi(std::string(sci.substr(epos + 1)).c_str()) + 1;  // 0.d1d2... × 10^E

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
