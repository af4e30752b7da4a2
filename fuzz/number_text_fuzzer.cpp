// ParseCalcNumber and FormatCalcNumber on arbitrary input.
//
// Input: the first byte chooses the decimal separator (bit 0: comma or point) and what the rest
// is (bit 1): a text to parse, or 11 bytes that make an extended-precision value to format
// (sign, 64-bit mantissa, binary exponent).
//
// A parsed text must give what the text rule says (the grammar below, the digits read exactly
// in extended precision and then rounded to double), or fail with its own message: "'<text>' is
// not a valid floating point value", or "Floating point overflow" beyond the double range. A
// value that parses must format, and every formatted text must have the calculator's shape and
// parse back to a value within the four-digit rounding; only texts beyond the double range may
// fail to parse back, and only with one of the two messages. The formatted text must also be
// exactly what an independent writing of the number rule gives (from printf's digits).
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app_error.h"
#include "float_ops.h"
#include "fuzz_support.h"
#include "number_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text rule read independently of the program: blanks, a sign, integer digits, a separator
// and fraction digits (at least one of the two parts present), an exponent whose digits are read
// while its value is below 500, blanks. Gives the number as a C-locale text for strtold, or
// nothing for an invalid text.
std::optional<std::string> ReferenceNumber(std::string_view t, char separator) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ') {
        ++i;
    }
    std::string out;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') {
            out += '-';
        }
        ++i;
    }
    std::string whole;
    std::string fraction;
    bool any = false;
    while (i < n && IsDigit(t[i])) {
        whole += t[i++];
        any = true;
    }
    if (i < n && t[i] == separator) {
        ++i;
        any = true;
        while (i < n && IsDigit(t[i])) {
            fraction += t[i++];
        }
    }
    if (!any) {
        return std::nullopt;
    }
    long exponent = 0;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            negative = t[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(t[i]) && exponent < 500) {
            exponent = exponent * 10 + (t[i++] - '0');
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    while (i < n && t[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += fraction.empty() ? "0" : fraction;
    out += 'e';
    out += std::to_string(exponent);
    return out;
}

struct ParseOutcome {
    bool failed = false;
    double value = 0;
    std::string message;
};

ParseOutcome Parse(const std::string& text, char separator) {
    ParseOutcome outcome;
    try {
        outcome.value = ParseCalcNumber(text, separator);
    } catch (const AppError& e) {
        outcome.failed = true;
        outcome.message = e.what();
    }
    return outcome;
}

std::string Describe(const std::string& text, const ParseOutcome& got) {
    char value[64];
    std::snprintf(value, sizeof value, "%.17g", got.value);
    return "text '" + Printable(text) + "' gave " +
           (got.failed ? "failure '" + got.message + "'" : std::string(value));
}

// The text rule for numbers written independently of the program: the exact decimal expansion
// to 18 significant digits (printf's, correctly rounded), rounded at the fifth digit with the
// carry going left, trailing zeros dropped, then fixed or scientific notation by the exponent.
std::string ReferenceFormat(long double value, char separator) {
    if (value == 0) {
        return "0";
    }
    std::string text = value < 0 ? "-" : "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    const std::string sci(buf);
    std::string digits = sci.substr(0, 1) + sci.substr(2, 17);
    int exponent = std::atoi(sci.c_str() + sci.find('e') + 1) + 1;  // 0.d1d2... × 10^exponent

    std::string kept = digits.substr(0, 4);
    if (digits[4] >= '5') {
        int i = 3;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) {
            kept[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) {
            kept = "1000";
            ++exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    kept.erase(kept.find_last_not_of('0') + 1);
    const auto k = static_cast<int>(kept.size());

    if (exponent > 4 || exponent < -3) {
        text += kept.substr(0, 1);
        if (k > 1) {
            text += separator + kept.substr(1);
        }
        std::snprintf(buf, sizeof buf, "E%s%02d", exponent - 1 < 0 ? "-" : "",
                      std::abs(exponent - 1));
        return text + buf;
    }
    if (exponent <= 0) {
        return text + "0" + separator + std::string(static_cast<std::size_t>(-exponent), '0') +
               kept;
    }
    const auto whole = static_cast<std::size_t>(exponent);
    if (kept.size() <= whole) {
        return text + kept + std::string(whole - kept.size(), '0');
    }
    return text + kept.substr(0, whole) + separator + kept.substr(whole);
}

// The largest magnitude whose four-digit text still lies within the double range.
constexpr long double kLargestReadBack = DBL_MAX / (1 + 5e-4L);

// `text` was made by FormatCalcNumber from `value`: its shape, and what it reads back as.
void CheckFormatted(long double value, const std::string& text, char separator) {
    const std::string context = "value " + std::to_string(static_cast<double>(value)) +
                                " formatted as '" + Printable(text) + "'";
    FUZZ_CHECK(IsCalcNumberText(text, separator), context);
    const std::string reference = ReferenceFormat(value, separator);
    FUZZ_CHECK(text == reference, context + ", expected '" + reference + "'");
    FUZZ_CHECK((text == "0") == (value == 0), context);
    FUZZ_CHECK((text.front() == '-') == (value < 0), context);

    const ParseOutcome back = Parse(text, separator);
    const long double magnitude = std::fabs(value);
    if (back.failed) {
        FUZZ_CHECK(magnitude > kLargestReadBack, context + ": " + Describe(text, back));
        FUZZ_CHECK(back.message == kOverflow || back.message == AsWhat(InvalidNumberMessage(text)),
                   context + ": " + Describe(text, back));
        return;
    }
    const long double tolerance =
        (5e-4L + 1e-12L) * magnitude + std::numeric_limits<double>::denorm_min();
    FUZZ_CHECK(std::fabs(back.value - value) <= tolerance, context + ": " + Describe(text, back));
    // Within the normal double range a text read back formats to itself.
    if (std::fabs(back.value) >= DBL_MIN) {
        const std::string again = FormatCalcNumber(back.value, separator);
        FUZZ_CHECK(again == text, context + ": formats again as '" + Printable(again) + "'");
    }
}

void FuzzParse(const std::string& text, char separator) {
    const ParseOutcome got = Parse(text, separator);
    const std::optional<std::string> reference = ReferenceNumber(text, separator);
    const std::string context = Describe(text, got);
    const std::string invalid = AsWhat(InvalidNumberMessage(text));
    if (!reference) {
        FUZZ_CHECK(got.failed && got.message == invalid, context);
        return;
    }
    const long double exact = std::strtold(reference->c_str(), nullptr);
    if (std::isinf(exact)) {
        FUZZ_CHECK(got.failed && got.message == invalid, context + " (beyond extended range)");
        return;
    }
    const double stored = static_cast<double>(exact);
    if (std::isinf(stored)) {
        FUZZ_CHECK(got.failed && got.message == kOverflow, context + " (beyond double range)");
        return;
    }
    FUZZ_CHECK(!got.failed && got.value == stored, context + ", expected " + *reference);
    CheckFormatted(got.value, FormatCalcNumber(got.value, separator), separator);
}

void FuzzFormat(const std::uint8_t* data, std::size_t size, char separator) {
    std::uint8_t bytes[11] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::int16_t exponent = 0;
    std::memcpy(&exponent, bytes + 8, sizeof exponent);
    const bool negative = (bytes[10] & 1) != 0;
    // Every finite extended value: mantissa × 2^(e - 63) with e from -16445 to 16383.
    const int e = -16445 + static_cast<int>(static_cast<std::uint16_t>(exponent) % 32829);
    long double value = std::ldexp(static_cast<long double>(mantissa), e - 63);
    if (std::isinf(value)) {
        return;
    }
    if (negative) {
        value = -value;
    }
    CheckFormatted(value, FormatCalcNumber(value, separator), separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = SeparatorFrom(data[0]);
    if ((data[0] & 2) != 0) {
        FuzzFormat(data + 1, size - 1, separator);
    } else {
        FuzzParse(std::string(reinterpret_cast<const char*>(data + 1), size - 1), separator);
    }
    return 0;
}
