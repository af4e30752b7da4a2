// The converter's routines and "=" against the former ones on long pasted texts: tens of
// thousands of leading zeros before a few digits, which may include characters of no table.
// Both must give the same texts, character for character.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base_conversion.h"
#include "converter.h"
#include "progress_recorder.h"

namespace {

// The routines as they stood before leading zeros were taken a block at a time, word for word.
namespace reference {

// Takes groups of `width` from the right and collects the digits backwards, so nothing is inserted
// at the front. "1010" with width 3 gives "2" for "010", then "1" for the padded "001"; "21"
// reversed is "12".
std::string BinToGroups(std::string_view bin, std::size_t width, bool hex) {
    std::string reversed;
    std::size_t n = bin.size();
    // The strict comparison leaves the last 1 to `width` characters to the padding step below and
    // keeps n - width from wrapping around.
    while (n > width) {
        const std::string digit = GroupToDigit(bin.substr(n - width, width), hex);
        // Each digit text is appended backwards too, so one of any length, or none, reads
        // correctly after the final reversal.
        reversed.append(digit.rbegin(), digit.rend());
        n -= width;
    }
    // Only an empty input gets here with n at 0, and its result stays empty.
    if (n > 0) {
        std::string head(width - n, '0');
        head.append(bin.substr(0, n));
        const std::string digit = GroupToDigit(head, hex);
        reversed.append(digit.rbegin(), digit.rend());
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Digits 2 to 9 keep their value even in a binary text; any other character counts as 0.
unsigned DecimalDigitValue(char c) {
    return c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0') : 0;
}

// Replaces the number by twice itself plus `carry`. The digits stand least significant first: "52"
// is 25, and with carry 1 it becomes "15", which is 51.
void DoubleAndAdd(std::string& digits, unsigned carry) {
    for (char& c : digits) {
        const unsigned v = static_cast<unsigned>(c - '0') * 2 + carry;
        c = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    // The carry left after the top digit becomes new digits at the end, the most significant side.
    for (; carry != 0; carry /= 10) {
        digits.push_back(static_cast<char>('0' + carry % 10));
    }
}

std::string BinToOct(std::string_view bin) {
    return BinToGroups(bin, 3, false);
}

std::string BinToHex(std::string_view bin) {
    return BinToGroups(bin, 4, true);
}

std::string OctToBin(std::string_view oct) {
    std::string bin;
    for (std::size_t i = 0; i < oct.size(); ++i) {
        bin += OctDigitToBits(oct.substr(i, 1));
    }
    return bin;
}

std::string HexToBin(std::string_view hex) {
    std::string bin;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        bin += HexDigitToBits(hex.substr(i, 1));
    }
    return bin;
}

// Sums in 64 bits as long as that is exact, then continues on decimal digits, so the length of the
// text is not limited by an integer type.
std::string BinToDec(std::string_view bin) {
    // Up to this sum, doubling and adding a digit value of 9 still fits in 64 bits.
    constexpr std::uint64_t kRoom = (std::numeric_limits<std::uint64_t>::max() - 9) / 2;
    std::uint64_t sum = 0;
    std::size_t i = 0;
    // Leading zeros leave the sum at 0, so tens of thousands of them never force the slower digit
    // arithmetic.
    for (; i < bin.size() && sum <= kRoom; ++i) {
        sum = sum * 2 + DecimalDigitValue(bin[i]);
    }
    if (i == bin.size()) {
        return sum <= std::numeric_limits<std::uint32_t>::max()
                   ? ValueToDec(static_cast<std::uint32_t>(sum))
                   : std::to_string(sum);
    }
    // DoubleAndAdd wants the lowest digit first, hence the reversal here and again on return.
    std::string digits = std::to_string(sum);
    std::reverse(digits.begin(), digits.end());
    for (; i < bin.size(); ++i) {
        DoubleAndAdd(digits, DecimalDigitValue(bin[i]));
    }
    return {digits.rbegin(), digits.rend()};
}

// The number of digits 4294967295 has in binary, octal, decimal and hexadecimal, indexed by
// NumberBase.
constexpr std::array<std::size_t, 4> kDigitsOfMax{32, 11, 10, 8};

std::string ReadField(NumberBase field, const std::string& text) {
    if (field == nbDec) {
        return text.substr(0, kDigitsOfMax[nbDec]);
    }
    // For a text of zeros alone the search returns npos; the minimum turns that into the length,
    // and the whole text is kept.
    const std::size_t zeros = std::min(text.find_first_not_of('0'), text.size());
    std::size_t width = kDigitsOfMax[field];
    // Eleven octal digits fit in 32 bits only when the first is 1 to 3. The size test comes first
    // because it guards the index.
    if (field == nbOct && zeros < text.size() && (text[zeros] < '1' || text[zeros] > '3')) {
        width -= 1;
    }
    return text.substr(0, zeros + width);
}

// "=" chained through the routines above; a decimal source that reads above 4294967295 is left
// to the converter's own test.
ConverterFields ConvertFields(const ConverterFields& fields, NumberBase source) {
    NullProgress progress;
    ConverterFields out;
    for (NumberBase base : kNumberBases) {
        // Qualified, because the NumberBase argument would otherwise also bring in the global
        // function of the same name.
        out[base] = reference::ReadField(base, fields[base]);
    }
    if (out[source].empty()) {
        return out;
    }
    // References into the result, so each routine below reads what the step before it has just
    // written.
    std::string& bin = out[nbBin];
    std::string& oct = out[nbOct];
    std::string& dec = out[nbDec];
    std::string& hex = out[nbHex];
    // The order within a case matters: octal and hexadecimal sources must rewrite the binary text
    // before the others are derived from it. The source field keeps its cut text.
    switch (source) {
        case nbBin:
            dec = BinToDec(bin);
            oct = BinToOct(bin);
            hex = BinToHex(bin);
            break;
        case nbOct:
            bin = OctToBin(oct);
            dec = BinToDec(bin);
            hex = BinToHex(bin);
            break;
        case nbDec:
            // DecToHex is not redefined in this namespace, so the counting itself is not compared
            // here.
            hex = DecToHex(dec, progress);
            bin = HexToBin(hex);
            oct = BinToOct(bin);
            break;
        case nbHex:
            bin = HexToBin(hex);
            dec = BinToDec(bin);
            oct = BinToOct(bin);
            break;
    }
    return out;
}

}  // namespace reference

// Leading zeros (any number up to a field's 32767 characters, often around a multiple of the
// block and group sizes) and then a few characters: digits of every base, upper-case letters,
// other characters.
std::string LongText(std::mt19937_64& random) {
    // 0 and 1 are repeated to make them more frequent; the letters A, F and x, the space and the
    // minus sign belong to no binary or octal digit.
    static constexpr std::string_view kCharacters = "0000111111234567789abcdefAFx -";
    std::size_t zeros = random() % 32768;
    if (random() % 2 == 0) {
        zeros = (random() % 600) * 12 + random() % 3;  // around multiples of 3, 4 and 64
    }
    std::string text(zeros, '0');
    // One text in four may get up to 199 characters after the zeros, enough to take BinToDec past
    // 64 bits.
    const std::size_t rest = random() % 4 == 0 ? random() % 200 : random() % 40;
    for (std::size_t k = 0; k < rest; ++k) {
        text += kCharacters[random() % kCharacters.size()];
    }
    // Zeros and tail together can exceed the field's limit, in which case the tail is shortened.
    return text.substr(0, 32767);
}

TEST(LongField, RoutinesGiveWhatTheyGaveBefore) {
    std::mt19937_64 random(32767);
    for (int i = 0; i < 100; ++i) {
        const std::string text = LongText(random);
        // Failures name the length and the last 40 characters, where the digits after the zeros
        // normally are.
        const std::string_view shape =
            std::string_view(text).substr(text.size() > 40 ? text.size() - 40 : 0);
        EXPECT_EQ(BinToOct(text), reference::BinToOct(text)) << text.size() << " ending " << shape;
        EXPECT_EQ(BinToHex(text), reference::BinToHex(text)) << text.size() << " ending " << shape;
        EXPECT_EQ(OctToBin(text), reference::OctToBin(text)) << text.size() << " ending " << shape;
        EXPECT_EQ(HexToBin(text), reference::HexToBin(text)) << text.size() << " ending " << shape;
        EXPECT_EQ(BinToDec(text), reference::BinToDec(text)) << text.size() << " ending " << shape;
        for (NumberBase base : kNumberBases) {
            EXPECT_EQ(ReadField(base, text), reference::ReadField(base, text))
                << BaseLetter(base) << " " << text.size() << " ending " << shape;
        }
    }
}

TEST(LongField, EqualsGivesWhatItGaveBefore) {
    std::mt19937_64 random(1515);
    for (int i = 0; i < 100; ++i) {
        ConverterFields fields;
        for (std::string& field : fields) {
            // About a third of the fields are left empty, so an empty source, which converts
            // nothing, is covered too.
            field = random() % 3 == 0 ? std::string() : LongText(random);
        }
        const auto source = static_cast<NumberBase>(random() % 4);
        if (source == nbDec) {
            // Replaces even an empty field, so a decimal source is always a number below 100000
            // and never fails as out of range.
            fields[nbDec] = std::to_string(random() % 100000);  // the count is tested elsewhere
        }
        NullProgress progress;
        EXPECT_EQ(ConvertFields(fields, source, progress), reference::ConvertFields(fields, source))
            << "from " << BaseLetter(source);
    }
}

}  // namespace
