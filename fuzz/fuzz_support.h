// What the fuzz targets share: a check that stops the run with a readable reason (libFuzzer then
// keeps the input as a crash), the shape of a number text that FormatCalcNumber writes, and the
// splitting of an input into field texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The text with every byte outside printable ASCII written as \xNN, for the failure report.
inline std::string Printable(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

[[noreturn]] inline void FuzzFail(const char* condition, const std::string& detail) {
    std::fprintf(stderr, "\nbroken invariant: %s\n  %s\n", condition, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)       \
    do {                                    \
        if (!(condition)) {                 \
            FuzzFail(#condition, (detail)); \
        }                                   \
    } while (false)

// A message as AppError::what() gives it: a C string, so up to the first NUL byte (a pasted
// text may hold one).
inline std::string AsWhat(const std::string& message) {
    return message.c_str();
}

namespace fuzz_detail {

inline bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A run of 1 to `maxLength` decimal digits.
inline bool IsDigitRun(std::string_view s, std::size_t maxLength) {
    return !s.empty() && s.size() <= maxLength && AllDigits(s);
}

}  // namespace fuzz_detail

// Whether `text` has a shape that FormatCalcNumber makes with `separator`: "0"; or an optional
// "-" and then fixed notation with at most four significant digits (decimal exponents -3 to 4,
// trailing zeros dropped from a fraction), or "d[,ddd]E[-]XX" with at least two exponent digits,
// no "+", and an exponent outside the fixed range.
inline bool IsCalcNumberText(std::string_view text, char separator) {
    using fuzz_detail::AllDigits;
    using fuzz_detail::IsDigitRun;
    if (text == "0") {
        return true;
    }
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '1' || text.front() > '9') {
        // Only "0," + fraction may start with a zero.
        if (text.size() < 3 || text[0] != '0' || text[1] != separator) {
            return false;
        }
        std::string_view fraction = text.substr(2);
        std::size_t zeros = 0;
        while (zeros < fraction.size() && fraction[zeros] == '0') {
            ++zeros;
        }
        const std::string_view digits = fraction.substr(zeros);
        return zeros <= 3 && IsDigitRun(digits, 4) && digits.back() != '0';
    }

    const std::size_t e = text.find('E');
    if (e != std::string_view::npos) {
        std::string_view mantissa = text.substr(0, e);
        std::string_view exponent = text.substr(e + 1);
        if (mantissa.size() > 1) {
            if (mantissa.size() < 3 || mantissa[1] != separator) {
                return false;
            }
            const std::string_view rest = mantissa.substr(2);
            if (!IsDigitRun(rest, 3) || rest.back() == '0') {
                return false;
            }
        }
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (negative) {
            exponent.remove_prefix(1);
        }
        if (exponent.size() < 2 || exponent.size() > 5 || !AllDigits(exponent) ||
            (exponent.size() > 2 && exponent.front() == '0')) {
            return false;
        }
        const long shown = std::strtol(std::string(exponent).c_str(), nullptr, 10);
        // The shown exponent is E - 1; scientific form is used for E > 4 or E < -3.
        return negative ? shown >= 5 : shown >= 4;
    }

    const std::size_t point = text.find(separator);
    if (point == std::string_view::npos) {
        return IsDigitRun(text, 4);  // "1200": padding zeros are fine here
    }
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);
    return IsDigitRun(whole, 3) && IsDigitRun(fraction, 3) && whole.size() + fraction.size() <= 4 &&
           fraction.back() != '0';
}

// Splits `data` at `delimiter` into exactly `count` texts: missing ones are empty, anything after
// the last one is ignored.
inline std::vector<std::string> SplitFields(const std::uint8_t* data, std::size_t size,
                                            std::size_t count, char delimiter = '\n') {
    std::vector<std::string> fields(count);
    std::size_t field = 0;
    for (std::size_t i = 0; i < size && field < count; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == delimiter) {
            ++field;
        } else {
            fields[field] += c;
        }
    }
    return fields;
}

// The decimal separator of a run, chosen by the lowest bit of a byte: the comma or the point.
inline char SeparatorFrom(std::uint8_t byte) {
    return (byte & 1) != 0 ? '.' : ',';
}
