// Every base routine and the converter's "=" on arbitrary field texts.
//
// Input: the first byte chooses the source base (bits 0 and 1: binary, octal, decimal,
// hexadecimal); the rest, split at "\n", gives the texts of the binary, octal, decimal and
// hexadecimal fields.
//
// Each routine is run on each text and checked against what it must give: GroupToDigit by its
// table; BinToOct and BinToHex give only their digits, at most one per started group, and for a
// binary text convert back to it (zero-padded to whole groups); OctToBin and HexToBin give three
// or four bits per digit they know and convert back to those digits; BinToDec is the exact
// weighted sum; DecToHex is eight hexadecimal digits of what ReadDecimal reads, with one Step
// per 16,777,216 and then a single Reset.
//
// "=" either fails, only for a decimal source that reads above 4294967295 and with its message,
// or returns the source as read and the three others by the conversion table (all four as read
// when the source reads empty). From a source of clean digits the four results show one number,
// each reads back whole, and "=" from any of them again shows that same number.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_error.h"
#include "base_conversion.h"
#include "converter.h"
#include "fuzz_support.h"

namespace {

// Records what a conversion reports and checks its order: Steps, then one Reset.
class ProgressRecorder : public ConversionProgress {
public:
    void Step() override {
        FUZZ_CHECK(m_resets == 0, "Step after Reset");
        ++m_steps;
    }
    void Reset() override { ++m_resets; }

    std::uint64_t steps() const { return m_steps; }
    int resets() const { return m_resets; }

private:
    std::uint64_t m_steps = 0;
    int m_resets = 0;
};

constexpr std::string_view kDigits = "0123456789abcdef";

// The digits of a base: "01", "01234567", "0123456789", "0123456789abcdef".
std::string_view DigitsOf(NumberBase base) {
    constexpr unsigned kRadix[] = {2, 8, 10, 16};
    return kDigits.substr(0, kRadix[base]);
}

bool OnlyDigitsOf(std::string_view text, NumberBase base) {
    return text.find_first_not_of(DigitsOf(base)) == std::string_view::npos;
}

std::string Keep(std::string_view text, std::string_view allowed) {
    std::string kept;
    for (char c : text) {
        if (allowed.find(c) != std::string_view::npos) {
            kept += c;
        }
    }
    return kept;
}

std::string PadToGroups(std::string_view bin, std::size_t width) {
    const std::size_t pad = (width - bin.size() % width) % width;
    return std::string(pad, '0') + std::string(bin);
}

// Σ digit × 2^position in decimal, by doubling a decimal digit string (least significant first).
std::string WeightedSum(std::string_view text) {
    std::string digits = "0";
    for (char c : text) {
        unsigned carry = c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0') : 0;
        for (char& d : digits) {
            const unsigned v = static_cast<unsigned>(d - '0') * 2 + carry;
            d = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        for (; carry != 0; carry /= 10) {
            digits += static_cast<char>('0' + carry % 10);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return {digits.rbegin(), digits.rend()};
}

// The value of clean digits of `base` (at most 2^32 and a few leading zeros' worth).
std::uint64_t ValueOf(std::string_view text, NumberBase base) {
    const auto radix = static_cast<std::uint64_t>(DigitsOf(base).size());
    std::uint64_t value = 0;
    for (char c : text) {
        value = value * radix + kDigits.find(c);
        FUZZ_CHECK(value <= 0x1FFFFFFFFULL,
                   "a converted number beyond 33 bits: " + Printable(text));
    }
    return value;
}

std::string Hex8(std::uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", value);
    return buf;
}

// The one-digit tables, for every byte.
void CheckDigitTables() {
    for (int i = 0; i < 256; ++i) {
        const std::string one(1, static_cast<char>(i));
        const std::size_t d = kDigits.find(one[0]);
        const std::string oct = OctDigitToBits(one);
        const std::string hex = HexDigitToBits(one);
        FUZZ_CHECK(d < 8 ? oct.size() == 3 && std::stoul(oct, nullptr, 2) == d : oct.empty(),
                   "OctDigitToBits " + Printable(one) + " gave " + oct);
        FUZZ_CHECK(d < 16 ? hex.size() == 4 && std::stoul(hex, nullptr, 2) == d : hex.empty(),
                   "HexDigitToBits " + Printable(one) + " gave " + hex);
        FUZZ_CHECK(OctDigitToBits(one + one).empty() && HexDigitToBits(one + one).empty(),
                   "two characters");
    }
}

// The keypad and the key filters, for every base, key and typed byte: "0" and "1" always, "2" to
// "7" from octal on, "8" and "9" for decimal and hexadecimal, "a" to "f" for hexadecimal into
// its field; a field takes backspace and its own digits.
void CheckKeys() {
    for (NumberBase base : kNumberBases) {
        const std::size_t radix = DigitsOf(base).size();
        for (unsigned digit = 0; digit < 16; ++digit) {
            const bool enabled = digit < radix;
            FUZZ_CHECK(DigitEnabled(base, digit) == enabled,
                       "key " + std::to_string(digit) + " in base " + std::to_string(base));
            const std::optional<NumberBase> target = KeypadTarget(base, digit);
            FUZZ_CHECK(digit >= 10 ? target == nbHex
                                   : target == (enabled ? std::optional(base) : std::nullopt),
                       "key " + std::to_string(digit) + " in base " + std::to_string(base));
        }
        for (int c = 0; c < 256; ++c) {
            const char key = static_cast<char>(c);
            const bool digit = c != 0 && DigitsOf(base).find(key) != std::string_view::npos;
            FUZZ_CHECK(FieldAcceptsKey(base, key) == (digit || key == kBackspace),
                       "typed " + std::to_string(c) + " in field " + std::to_string(base));
        }
    }
}

void CheckRoutines(const std::string& t) {
    const std::string context = "text '" + Printable(t) + "'";
    const bool binary = OnlyDigitsOf(t, nbBin);

    for (bool hex : {false, true}) {
        const std::string digit = GroupToDigit(t, hex);
        std::string expected;
        if ((t.size() == 3 || t.size() == 4) && binary) {
            const unsigned value = static_cast<unsigned>(std::stoul(t, nullptr, 2));
            if (value < 8 || hex) {
                expected = std::string(1, kDigits[value]);
            }
        }
        FUZZ_CHECK(digit == expected, context + ": GroupToDigit gave '" + digit + "'");
    }

    const std::string oct = BinToOct(t);
    const std::string hex = BinToHex(t);
    FUZZ_CHECK(OnlyDigitsOf(oct, nbOct) && oct.size() <= (t.size() + 2) / 3,
               context + ": BinToOct gave '" + oct + "'");
    FUZZ_CHECK(OnlyDigitsOf(hex, nbHex) && hex.size() <= (t.size() + 3) / 4,
               context + ": BinToHex gave '" + hex + "'");
    if (binary) {
        FUZZ_CHECK(OctToBin(oct) == PadToGroups(t, 3), context + ": BinToOct gave '" + oct + "'");
        FUZZ_CHECK(HexToBin(hex) == PadToGroups(t, 4), context + ": BinToHex gave '" + hex + "'");
    }

    const std::string fromOct = OctToBin(t);
    const std::string octDigits = Keep(t, DigitsOf(nbOct));
    FUZZ_CHECK(OnlyDigitsOf(fromOct, nbBin) && fromOct.size() == 3 * octDigits.size() &&
                   BinToOct(fromOct) == octDigits,
               context + ": OctToBin gave '" + fromOct + "'");
    const std::string fromHex = HexToBin(t);
    const std::string hexDigits = Keep(t, DigitsOf(nbHex));
    FUZZ_CHECK(OnlyDigitsOf(fromHex, nbBin) && fromHex.size() == 4 * hexDigits.size() &&
                   BinToHex(fromHex) == hexDigits,
               context + ": HexToBin gave '" + fromHex + "'");

    const std::string dec = BinToDec(t);
    FUZZ_CHECK(dec == WeightedSum(t), context + ": BinToDec gave '" + dec + "'");

    const DecimalReading reading = ReadDecimal(t);
    ProgressRecorder progress;
    const std::string counted = DecToHex(t, progress);
    FUZZ_CHECK(counted == Hex8(reading.value), context + ": DecToHex gave '" + counted + "'");
    FUZZ_CHECK(progress.steps() == reading.value / 16777216 && progress.resets() == 1,
               context + ": " + std::to_string(progress.steps()) + " steps, " +
                   std::to_string(progress.resets()) + " resets");
    if (!t.empty() && OnlyDigitsOf(t, nbDec)) {
        const std::string digits =
            t.substr(t.find_first_not_of('0') == std::string::npos ? t.size() - 1
                                                                   : t.find_first_not_of('0'));
        const bool fits = digits.size() < 10 || (digits.size() == 10 && digits <= "4294967295");
        FUZZ_CHECK(reading.overflow == !fits,
                   context + ": overflow " + std::to_string(reading.overflow));
        if (fits) {
            FUZZ_CHECK(reading.value == std::stoull(digits),
                       context + ": read " + std::to_string(reading.value));
        }
    }
}

std::string Describe(const ConverterFields& f) {
    return "'" + Printable(f[nbBin]) + "' '" + Printable(f[nbOct]) + "' '" + Printable(f[nbDec]) +
           "' '" + Printable(f[nbHex]) + "'";
}

// "=" from `source`: checked against the table; gives the results, or nothing on failure.
std::optional<ConverterFields> CheckEquals(const ConverterFields& fields, NumberBase source) {
    ConverterFields read;
    for (NumberBase base : kNumberBases) {
        read[base] = ReadField(base, fields[base]);
        FUZZ_CHECK(fields[base].compare(0, read[base].size(), read[base]) == 0,
                   "ReadField is no leading part of " + Printable(fields[base]));
    }
    const std::string context = "= from " + std::to_string(source) + " on " + Describe(fields) +
                                " read as " + Describe(read);

    ProgressRecorder progress;
    ConverterFields out;
    try {
        out = ConvertFields(fields, source, progress);
    } catch (const AppError& e) {
        FUZZ_CHECK(source == nbDec && ReadDecimal(read[nbDec]).overflow &&
                       std::string(e.what()) == AsWhat(DecimalOutOfRangeMessage(read[nbDec])),
                   context + ": failure '" + Printable(e.what()) + "'");
        FUZZ_CHECK(progress.steps() == 0 && progress.resets() == 0, context);
        return std::nullopt;
    }
    const std::string result = context + " gave " + Describe(out);

    ConverterFields expected = read;
    if (!read[source].empty()) {
        std::string& bin = expected[nbBin];
        std::string& oct = expected[nbOct];
        std::string& dec = expected[nbDec];
        std::string& hex = expected[nbHex];
        NullProgress none;
        switch (source) {
            case nbBin:
                dec = BinToDec(bin), oct = BinToOct(bin), hex = BinToHex(bin);
                break;
            case nbOct:
                bin = OctToBin(oct), dec = BinToDec(bin), hex = BinToHex(bin);
                break;
            case nbDec:
                FUZZ_CHECK(!ReadDecimal(dec).overflow, result + ": no failure");
                hex = DecToHex(dec, none), bin = HexToBin(hex), oct = BinToOct(bin);
                break;
            case nbHex:
                bin = HexToBin(hex), dec = BinToDec(bin), oct = BinToOct(bin);
                break;
        }
    }
    FUZZ_CHECK(out == expected, result + ", expected " + Describe(expected));
    const bool counted = source == nbDec && !read[nbDec].empty();
    FUZZ_CHECK(progress.resets() == (counted ? 1 : 0), result);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckDigitTables();
    CheckKeys();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto source = static_cast<NumberBase>(data[0] & 3);
    const std::vector<std::string> texts = SplitFields(data + 1, size - 1, 4);
    ConverterFields fields;
    for (NumberBase base : kNumberBases) {
        fields[base] = texts[base];
        CheckRoutines(fields[base]);
    }

    std::uint32_t value = 0;
    std::memcpy(&value, data + 1, std::min<std::size_t>(size - 1, sizeof value));
    FUZZ_CHECK(ValueToDec(value) == std::to_string(value), "ValueToDec " + std::to_string(value));
    FUZZ_CHECK(HexDigitChar(value) == kDigits[value % 16], "HexDigitChar");

    const std::optional<ConverterFields> out = CheckEquals(fields, source);
    const std::string sourceText = out ? (*out)[source] : std::string();
    const bool clean = out && !sourceText.empty() && OnlyDigitsOf(sourceText, source);
    if (!clean) {
        return 0;
    }
    // One number in all four fields, each read back whole, and the same number again from
    // any of them.
    const std::string context =
        "= from " + std::to_string(source) + " on " + Describe(fields) + " gave " + Describe(*out);
    const std::uint64_t number = ValueOf(sourceText, source);
    for (NumberBase base : kNumberBases) {
        const std::string& text = (*out)[base];
        FUZZ_CHECK(!text.empty() && OnlyDigitsOf(text, base) && ValueOf(text, base) == number,
                   context);
        FUZZ_CHECK(ReadField(base, text) == text, context + ": not read back whole");
    }
    for (NumberBase again : kNumberBases) {
        const std::optional<ConverterFields> twice = CheckEquals(*out, again);
        FUZZ_CHECK(twice.has_value(), context + ": = again failed");
        for (NumberBase base : kNumberBases) {
            FUZZ_CHECK(
                ValueOf((*twice)[base], base) == number,
                context + ": = again from " + std::to_string(again) + " gave " + Describe(*twice));
        }
    }
    return 0;
}
