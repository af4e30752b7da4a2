#include "base_conversion.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr std::uint32_t kStepSize = 1u << 24;  // a carry into the seventh counter cell

// One digit per started group of `width` binary digits, counted from the right; the group at
// the left end is padded with zeros. Groups not in the table give no digit.
std::string BinToGroupsWhole(std::string_view bin, std::size_t width, bool hex) {
    std::string reversed;
    std::size_t n = bin.size();
    while (n > width) {
        const std::string digit = GroupToDigit(bin.substr(n - width, width), hex);
        reversed.append(digit.rbegin(), digit.rend());
        n -= width;
    }
    if (n > 0) {
        std::string head(width - n, '0');
        head.append(bin.substr(0, n));
        const std::string digit = GroupToDigit(head, hex);
        reversed.append(digit.rbegin(), digit.rend());
    }
    return {reversed.rbegin(), reversed.rend()};
}

// The same, with the groups that lie wholly in the leading zeros (padded, for the group at the
// left end) written as one run of "0" each: a pasted field of tens of thousands of zeros, or the
// binary form of one, is mostly such groups.
std::string BinToGroups(std::string_view bin, std::size_t width, bool hex) {
    const std::size_t rest = bin.size() - LeadingZeros(bin);
    const std::size_t restGroups = (rest + width - 1) / width;
    const std::size_t tail = restGroups * width;  // the groups that hold the rest
    if (tail >= bin.size()) {
        return BinToGroupsWhole(bin, width, hex);
    }
    const std::size_t zeroGroups = (bin.size() + width - 1) / width - restGroups;
    std::string digits(zeroGroups, '0');
    digits += BinToGroupsWhole(bin.substr(bin.size() - tail), width, hex);
    return digits;
}

// `value` as `width` binary digits, most significant first.
std::string Bits(unsigned value, int width) {
    std::string bits;
    for (int i = width - 1; i >= 0; --i) {
        bits.push_back(((value >> i) & 1u) != 0 ? '1' : '0');
    }
    return bits;
}

unsigned DecimalDigitValue(char c) {
    return c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0') : 0;
}

// The value of `c` as a digit of `radix` (10 or 16, either case), or `radix` when it is none.
unsigned DigitIn(char c, unsigned radix) {
    unsigned value = radix;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a') + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A') + 10;
    }
    return value < radix ? value : radix;
}

// Doubles the decimal number held in `digits` (least significant first) and adds `carry`.
void DoubleAndAdd(std::string& digits, unsigned carry) {
    for (char& c : digits) {
        const unsigned v = static_cast<unsigned>(c - '0') * 2 + carry;
        c = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    for (; carry != 0; carry /= 10) {
        digits.push_back(static_cast<char>('0' + carry % 10));
    }
}

}  // namespace

std::size_t LeadingZeros(std::string_view digits) {
    static constexpr std::string_view kBlock =
        "0000000000000000000000000000000000000000000000000000000000000000";
    std::size_t i = 0;
    while (digits.size() - i >= kBlock.size() && digits.substr(i, kBlock.size()) == kBlock) {
        i += kBlock.size();
    }
    while (i < digits.size() && digits[i] == '0') {
        ++i;
    }
    return i;
}

std::string GroupToDigit(std::string_view group, bool hex) {
    if (group.size() != 3 && group.size() != 4) {
        return {};
    }
    unsigned value = 0;
    for (char c : group) {
        if (c != '0' && c != '1') {
            return {};
        }
        value = value * 2 + static_cast<unsigned>(c - '0');
    }
    if (value > 7 && !hex) {
        return {};
    }
    return std::string(1, HexDigitChar(value));
}

std::string BinToOct(std::string_view bin) {
    return BinToGroups(bin, 3, false);
}

std::string BinToHex(std::string_view bin) {
    return BinToGroups(bin, 4, true);
}

std::string OctDigitToBits(std::string_view digit) {
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '7') {
        return {};
    }
    return Bits(static_cast<unsigned>(digit[0] - '0'), 3);
}

std::string OctToBin(std::string_view oct) {
    const std::size_t zeros = LeadingZeros(oct);
    std::string bin(3 * zeros, '0');
    for (std::size_t i = zeros; i < oct.size(); ++i) {
        bin += OctDigitToBits(oct.substr(i, 1));
    }
    return bin;
}

std::string HexDigitToBits(std::string_view digit) {
    if (digit.size() != 1) {
        return {};
    }
    const char c = digit[0];
    if (c >= '0' && c <= '9') {
        return Bits(static_cast<unsigned>(c - '0'), 4);
    }
    if (c >= 'a' && c <= 'f') {
        return Bits(static_cast<unsigned>(c - 'a') + 10, 4);
    }
    return {};
}

std::string HexToBin(std::string_view hex) {
    const std::size_t zeros = LeadingZeros(hex);
    std::string bin(4 * zeros, '0');
    for (std::size_t i = zeros; i < hex.size(); ++i) {
        bin += HexDigitToBits(hex.substr(i, 1));
    }
    return bin;
}

std::string BinToDec(std::string_view bin) {
    // Horner's rule gives the same sum as the weighted digits, exactly. Only "2" to "9" can take
    // it above 32 bits, and only a text far longer than a field's read width beyond 64.
    constexpr std::uint64_t kRoom = (std::numeric_limits<std::uint64_t>::max() - 9) / 2;
    std::uint64_t sum = 0;
    std::size_t i = LeadingZeros(bin);  // they add nothing
    for (; i < bin.size() && sum <= kRoom; ++i) {
        sum = sum * 2 + DecimalDigitValue(bin[i]);
    }
    if (i == bin.size()) {
        return sum <= std::numeric_limits<std::uint32_t>::max()
                   ? ValueToDec(static_cast<std::uint32_t>(sum))
                   : std::to_string(sum);
    }
    std::string digits = std::to_string(sum);
    std::reverse(digits.begin(), digits.end());
    for (; i < bin.size(); ++i) {
        DoubleAndAdd(digits, DecimalDigitValue(bin[i]));
    }
    return {digits.rbegin(), digits.rend()};
}

std::string ValueToDec(std::uint32_t value) {
    return std::to_string(value);
}

char HexDigitChar(unsigned value) {
    static constexpr std::array<char, 16> kDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    return kDigits[value % 16];
}

DecimalReading ReadDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned radix = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        radix = 16;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        radix = 16;
        i += 2;
    }
    DecimalReading reading;
    std::uint32_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = DigitIn(text[i], radix);
        if (digit == radix) {
            break;
        }
        if (magnitude > (std::numeric_limits<std::uint32_t>::max() - digit) / radix) {
            reading.overflow = true;
            break;
        }
        magnitude = magnitude * radix + digit;
    }
    reading.value = negative ? 0u - magnitude : magnitude;
    return reading;
}

std::string CountToHex(std::uint32_t count, ConversionProgress& progress) {
    for (std::uint32_t step = 0; step < count / kStepSize; ++step) {
        progress.Step();
    }
    progress.Reset();
    std::string digits(8, '0');
    for (std::size_t cell = 0; cell < digits.size(); ++cell) {
        digits[digits.size() - 1 - cell] = HexDigitChar((count >> (4 * cell)) & 0xFu);
    }
    return digits;
}

std::string DecToHex(std::string_view text, ConversionProgress& progress) {
    return CountToHex(ReadDecimal(text).value, progress);
}
