#include <gtest/gtest.h>

#include <string>

#include "base_conversion.h"
#include "progress_recorder.h"

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

std::string Ones(std::size_t n) {
    return std::string(n, '1');
}
std::string Zeros(std::size_t n) {
    return std::string(n, '0');
}

}  // namespace

TEST(GroupToDigit, LooksUpWholeGroupsOfThreeOrFour) {
    struct Case {
        const char* group;
        bool hex;
        const char* digit;
    } cases[] = {
        {"000", false, "0"}, {"101", false, "5"}, {"111", true, "7"},  {"0111", false, "7"},
        {"0000", true, "0"}, {"1000", false, ""}, {"1000", true, "8"}, {"1010", true, "a"},
        {"1111", true, "f"}, {"11", true, ""},    {"11111", true, ""}, {"", false, ""},
        {"1 1", false, ""},  {"0121", true, ""},  {"10a", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupToDigit(c.group, c.hex), c.digit) << c.group << (c.hex ? " hex" : "");
    }
}

TEST(BinToOct, OneDigitPerStartedGroupOfThreeFromTheRight) {
    const TextCase cases[] = {
        {"1010", "12"},
        {"0", "0"},
        {"000", "0"},
        {"0000", "00"},
        {"0111", "07"},
        {"000111", "07"},
        {"111", "7"},
        {"11111", "37"},
        {Ones(31), "17777777777"},
        {Ones(32), "37777777777"},
        {"", ""},
        {"102", ""},
        {"1102", "1"},
        {"2111", "7"},
        {"1a", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(BinToOct(c.in), c.out) << '"' << c.in << '"';
    }
}

TEST(BinToHex, OneDigitPerStartedGroupOfFourFromTheRight) {
    const TextCase cases[] = {
        {"1010", "a"},
        {"0111", "7"},
        {"000111", "07"},
        {"11111", "1f"},
        {"000", "0"},
        {"0000000011111111", "00ff"},
        {Ones(32), "ffffffff"},
        {Zeros(32), "00000000"},
        {"", ""},
        {"10201111", "f"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(BinToHex(c.in), c.out) << '"' << c.in << '"';
    }
}

TEST(OctToBin, ThreeBitsPerOctalDigitAndNothingForOthers) {
    const TextCase cases[] = {
        {"17", "001111"}, {"0", "000"}, {"7777777777", Ones(30)}, {"5", "101"}, {"", ""},
        {"19", "001"},    {"8", ""},    {"1 7", "001111"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(OctToBin(c.in), c.out) << '"' << c.in << '"';
    }
    for (char c = '0'; c <= '7'; ++c) {
        EXPECT_EQ(BinToOct(OctDigitToBits(std::string(1, c))), std::string(1, c));
    }
    EXPECT_EQ(OctDigitToBits("77"), "");
    EXPECT_EQ(OctDigitToBits(""), "");
}

TEST(HexToBin, FourBitsPerLowerCaseDigitAndNothingForOthers) {
    const TextCase cases[] = {
        {"ff", "11111111"},
        {"1", "0001"},
        {"00ff", "0000000011111111"},
        {"000000ff", Zeros(24) + "11111111"},
        {"9", "1001"},
        {"a", "1010"},
        {"FF", ""},
        {"A", ""},
        {"1g2", "00010010"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(HexToBin(c.in), c.out) << '"' << c.in << '"';
    }
    const std::string digits = "0123456789abcdef";
    for (char c : digits) {
        EXPECT_EQ(BinToHex(HexDigitToBits(std::string(1, c))), std::string(1, c));
    }
    EXPECT_EQ(HexDigitToBits("ff"), "");
}

TEST(BinToDec, WeightedSumWrittenExactly) {
    const TextCase cases[] = {
        {"1010", "10"},
        {"1", "1"},
        {"0", "0"},
        {"000", "0"},
        {"", "0"},
        {Ones(31), "2147483647"},
        {Ones(32), "4294967295"},
        {"0000000011111111", "255"},
        {Zeros(100) + "101", "5"},
        // Pasted characters: "2" to "9" count with their value, anything else as 0.
        {"2", "2"},
        {"12", "4"},
        {"1a1", "5"},
        {"9", "9"},
        {std::string(32, '9'), "38654705655"},  // 9 × 4294967295, above 32 bits
        {Ones(64), "18446744073709551615"},
        {Ones(65), "36893488147419103231"},
        {"1" + Zeros(80), "1208925819614629174706176"},  // 2^80
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(BinToDec(c.in), c.out) << '"' << c.in << '"';
    }
}

TEST(ValueToDec, DecimalDigitsWithoutLeadingZeros) {
    EXPECT_EQ(ValueToDec(0), "0");
    EXPECT_EQ(ValueToDec(7), "7");
    EXPECT_EQ(ValueToDec(1000), "1000");
    EXPECT_EQ(ValueToDec(4294967295u), "4294967295");
}

TEST(HexDigitChar, LowerCaseDigits) {
    const std::string digits = "0123456789abcdef";
    for (unsigned v = 0; v < 16; ++v) {
        EXPECT_EQ(HexDigitChar(v), digits[v]) << v;
    }
}

TEST(DecToHex, EightDigitsAndOneStepPerMultipleOf16777216) {
    struct Case {
        const char* text;
        const char* hex;
        std::size_t steps;
    } cases[] = {
        {"0", "00000000", 0},
        {"255", "000000ff", 0},
        {"16777215", "00ffffff", 0},
        {"16777216", "01000000", 1},
        {"33554431", "01ffffff", 1},
        {"33554432", "02000000", 2},
        {"268435456", "10000000", 16},
        {"1006632960", "3c000000", 60},
        {"2147483647", "7fffffff", 127},
        {"2147483648", "80000000", 128},
        {"2147483650", "80000002", 128},
        {"4278190080", "ff000000", 255},
        {"4294967295", "ffffffff", 255},
    };
    for (const Case& c : cases) {
        ProgressRecorder progress;
        EXPECT_EQ(DecToHex(c.text, progress), c.hex) << c.text;
        EXPECT_EQ(progress.calls, StepsThenReset(c.steps)) << c.text;
    }
}

TEST(DecToHex, ReadsPastedTextsUpToTheFirstCharacterThatDoesNotFit) {
    struct Case {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "00000000"},       {"   42", "0000002a"},       {"+42", "0000002a"},
        {"-1", "ffffffff"},     {"-2147483648", "80000000"}, {"- 1", "00000000"},
        {"+-1", "00000000"},    {"12ab", "0000000c"},        {"12 3", "0000000c"},
        {"1.5", "00000001"},    {"abc", "00000000"},         {"$ff", "000000ff"},
        {"$FF", "000000ff"},    {"xFf", "000000ff"},         {"XfF", "000000ff"},
        {"0x1A", "0000001a"},   {"0X1a", "0000001a"},        {"-$10", "fffffff0"},
        {" -0x10", "fffffff0"}, {"$", "00000000"},           {"0x", "00000000"},
        {"$fg", "0000000f"},    {"00255", "000000ff"},       {"\t5", "00000000"},
    };
    for (const Case& c : cases) {
        NullProgress progress;
        EXPECT_EQ(DecToHex(c.text, progress), c.hex) << '"' << c.text << '"';
    }
}

TEST(ReadDecimal, AStepAbove4294967295DoesNotFit) {
    struct Case {
        const char* text;
        std::uint32_t value;
        bool overflow;
    } cases[] = {
        {"4294967295", 4294967295u, false}, {"4294967296", 429496729u, true},
        {"9999999999", 999999999u, true},   {"42949672950", 4294967295u, true},
        {"$ffffffff", 0xffffffffu, false},  {"$100000000", 0x10000000u, true},
        {"-4294967295", 1u, false},         {"0004294967295", 4294967295u, false},
    };
    for (const Case& c : cases) {
        const DecimalReading reading = ReadDecimal(c.text);
        EXPECT_EQ(reading.value, c.value) << c.text;
        EXPECT_EQ(reading.overflow, c.overflow) << c.text;
    }
}
