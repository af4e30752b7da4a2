// The settings-file reader on arbitrary bytes.
//
// Input: the bytes of a settings file.
//
// ParseSettings gives a scheme or fails with "Invalid numeric input", nothing else. Where the
// file's six number texts are plain (a sign and decimal digits, or "$", "x", "X", "0x" and hex
// digits), the scheme is the low 8 bits of each, read here independently: the texts are the runs
// of bytes above 0x20, at most 32 bytes each, up to the first 0x1A. A byte 0x1A ends the file.
// And once a file starts with a line as SaveSettings writes it, nothing after that line counts:
// the input used as filler after a line made from its first six bytes reads as that line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_error.h"
#include "colour_scheme.h"
#include "fuzz_support.h"
#include "settings_file.h"

namespace {

struct Outcome {
    std::optional<ColourScheme> scheme;  // nothing: "Invalid numeric input"
};

Outcome Read(std::string_view bytes) {
    try {
        return {ParseSettings(bytes)};
    } catch (const AppError& e) {
        FUZZ_CHECK(std::string(e.what()) == kInvalidNumericInput,
                   "bytes '" + Printable(bytes) + "' failed with '" + e.what() + "'");
        return {std::nullopt};
    }
}

std::string Describe(const Outcome& o) {
    if (!o.scheme) {
        return "Invalid numeric input";
    }
    return FormatSettingsLine(*o.scheme);
}

// What is known of one number text without settling the cases the file format leaves open
// (a sign in front of a hexadecimal prefix).
enum class Verdict { Value, Invalid, Open };

struct Number {
    Verdict verdict;
    std::uint32_t value = 0;
};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

Number Judge(std::string_view t) {
    for (char c : t) {
        if (!IsHexDigit(c) && c != '$' && c != 'x' && c != 'X' && c != '+' && c != '-') {
            return {Verdict::Invalid};
        }
    }
    std::string_view digits = t;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (!digits.empty() &&
        std::string_view("0123456789").find(digits[0]) != std::string_view::npos &&
        digits.find_first_not_of("0123456789") == std::string_view::npos) {
        long long value = 0;
        for (char c : digits) {
            value = value * 10 + (c - '0');
            if (value > 2147483648LL) {
                return {Verdict::Invalid};
            }
        }
        if (negative) {
            value = -value;
        }
        if (value > 2147483647LL) {
            return {Verdict::Invalid};
        }
        return {Verdict::Value, static_cast<std::uint32_t>(value)};
    }
    if (digits.empty()) {
        return {Verdict::Invalid};  // a sign alone
    }
    if (digits.size() != t.size()) {
        return {Verdict::Open};  // a sign before a prefix
    }
    std::size_t prefix = 0;
    if (t.starts_with("0x")) {
        prefix = 2;
    } else if (t.starts_with('$') || t.starts_with('x') || t.starts_with('X')) {
        prefix = 1;
    } else {
        return {Verdict::Invalid};
    }
    const std::string_view hex = t.substr(prefix);
    if (hex.empty() || hex.size() > 8) {
        return {Verdict::Invalid};
    }
    std::uint32_t value = 0;
    for (char c : hex) {
        if (!IsHexDigit(c)) {
            return {Verdict::Invalid};
        }
        const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return {Verdict::Value, value};
}

// The six number texts of a file, each at most 32 bytes, up to the first 0x1A; empty ones for
// the numbers that the end of the file leaves out.
std::vector<std::string> NumberTexts(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> texts;
    std::size_t i = 0;
    while (texts.size() < kColourSlotCount) {
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= 0x20) {
            ++i;
        }
        std::string text;
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > 0x20 &&
               text.size() < 32) {
            text += bytes[i++];
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Outcome got = Read(bytes);
    const std::string context = "bytes '" + Printable(bytes) + "' read as " + Describe(got);

    // 0x1A is the end of the file.
    const std::size_t end = bytes.find('\x1A');
    if (end != std::string::npos) {
        const Outcome cut = Read(bytes.substr(0, end));
        FUZZ_CHECK(cut.scheme == got.scheme, context + ", cut at 0x1A as " + Describe(cut));
    }

    // The six numbers by the independent reading, where it settles them.
    bool open = false;
    bool invalid = false;
    ColourScheme expected;
    const std::vector<std::string> texts = NumberTexts(bytes);
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        if (texts[slot].empty()) {
            expected.index[slot] = 0;
            continue;
        }
        const Number n = Judge(texts[slot]);
        open = open || n.verdict == Verdict::Open;
        invalid = invalid || n.verdict == Verdict::Invalid;
        expected.index[slot] = static_cast<std::uint8_t>(n.value & 0xFF);
    }
    if (invalid) {
        FUZZ_CHECK(!got.scheme, context + ", expected Invalid numeric input");
    } else if (!open) {
        FUZZ_CHECK(got.scheme == expected, context + ", expected " + FormatSettingsLine(expected));
    }

    // A written first line, then the input as filler: only the line counts.
    ColourScheme written;
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        written.index[slot] = slot < size ? data[slot] : 0;
    }
    const std::string file = FormatSettingsLine(written) + "\r\n" + bytes;
    const Outcome filled = Read(file);
    FUZZ_CHECK(filled.scheme == written,
               "file '" + Printable(file) + "' read as " + Describe(filled));
    return 0;
}
