/*
 * Checks that the converter turns the text of one base's field into the texts of the others, and
 * how it cuts and filters what is typed. Most tests go through Convert, which discards progress
 * reports, and start from Only, which fills a single field. Tests about progress pass a
 * ProgressRecorder instead and compare its string of calls. Expected field sets are written as
 * brace lists, so they depend on the order binary, octal, decimal, hexadecimal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "app_error.h"
#include "base_conversion.h"
#include "converter.h"
#include "progress_recorder.h"

namespace {

std::string Ones(std::size_t n) {
    return std::string(n, '1');
}
std::string Zeros(std::size_t n) {
    return std::string(n, '0');
}

// An AppError from the conversion is not caught here; it passes on to the calling test.
ConverterFields Convert(const ConverterFields& fields, NumberBase source) {
    NullProgress progress;
    return ConvertFields(fields, source, progress);
}

// The field of `base` alone holds `text`.
ConverterFields Only(NumberBase base, const std::string& text) {
    // The other strings start empty, so a text that appears in them later was written by the
    // conversion.
    ConverterFields fields;
    fields[base] = text;
    return fields;
}

}  // namespace

// Output widths follow from the chain of routines. Binary "1010" is grouped from the right, "1"
// and "010", giving octal "12". Octal "17" expands to "001111", whose hexadecimal groups "00" and
// "1111" give "0f". A decimal goes through eight hexadecimal digits first, so its binary always
// has 32 digits and its octal 11. In binary "12" the 2 counts as a digit value, 1 * 2 + 2 = 4,
// while the group matches no octal or hexadecimal digit and yields nothing.
TEST(ConvertFields, RewritesTheOtherFieldsAsTheSourceBaseChainsTheRoutines) {
    struct Case {
        NumberBase source;
        ConverterFields in;
        ConverterFields out;  // bin, oct, dec, hex
    } cases[] = {
        {nbBin, Only(nbBin, "1010"), {"1010", "12", "10", "a"}},
        {nbBin, Only(nbBin, "0"), {"0", "0", "0", "0"}},
        {nbBin, Only(nbBin, "0000"), {"0000", "00", "0", "0"}},
        {nbBin, Only(nbBin, Ones(31)), {Ones(31), "17777777777", "2147483647", "7fffffff"}},
        {nbOct, Only(nbOct, "17"), {"001111", "17", "15", "0f"}},
        {nbDec, Only(nbDec, "255"), {Zeros(24) + Ones(8), "00000000377", "255", "000000ff"}},
        {nbDec,
         Only(nbDec, "16777216"),
         {"0000000" + Ones(1) + Zeros(24), "00100000000", "16777216", "01000000"}},
        {nbDec, Only(nbDec, "0"), {Zeros(32), Zeros(11), "0", "00000000"}},
        {nbDec, Only(nbDec, "4294967295"), {Ones(32), "37777777777", "4294967295", "ffffffff"}},
        {nbHex, Only(nbHex, "ff"), {"11111111", "377", "255", "ff"}},
        {nbHex, Only(nbHex, "ffffffff"), {Ones(32), "37777777777", "4294967295", "ffffffff"}},
        // The other fields' old texts are replaced, whatever they held.
        {nbBin, {"1", "777", "9", "f"}, {"1", "1", "1", "1"}},
        // Pasted characters are handled by the routines and written as they come.
        {nbHex, Only(nbHex, "FF"), {"", "", "0", "FF"}},
        {nbBin, Only(nbBin, "12"), {"12", "", "4", ""}},
        {nbDec, Only(nbDec, "-1"), {Ones(32), "37777777777", "-1", "ffffffff"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.in, c.source), c.out) << BaseLetter(c.source) << " " << c.in[c.source];
    }
}

// With an empty source no field is derived from another, yet each still goes through the cut:
// forty ones come back as 32.
TEST(ConvertFields, AnEmptySourceConvertsNothingButEveryFieldIsCutToWhatIsRead) {
    const std::string forty = Ones(40);
    EXPECT_EQ(Convert({forty, "", "", ""}, nbOct), (ConverterFields{Ones(32), "", "", ""}));
    EXPECT_EQ(Convert({"", "777", "", ""}, nbBin), (ConverterFields{"", "777", "", ""}));
    EXPECT_EQ(Convert({"", "", "", ""}, nbDec), (ConverterFields{"", "", "", ""}));
    // Twelve sevens keep ten digits, not eleven, because an eleven-digit octal number starting
    // with 7 needs more than 32 bits.
    EXPECT_EQ(Convert({"", std::string(12, '7'), "123456789012", "123456789"}, nbBin),
              (ConverterFields{"", std::string(10, '7'), "1234567890", "12345678"}));
}

// In binary, octal and hexadecimal, leading zeros do not use up the allowed width: nine zeros and
// 32 ones stay whole and only the character after them goes. Eleven octal digits are kept when the
// first nonzero one is 1 to 3, since 37777777777 is 4294967295. Decimal counts its zeros, so
// "00000000001" loses its 1.
TEST(ReadField, CutsTypedTextsButReadsWhatTheConverterWrote) {
    struct Case {
        NumberBase field;
        std::string text;
        std::string read;
    } cases[] = {
        {nbBin, Ones(32), Ones(32)},
        {nbBin, Ones(33), Ones(32)},
        {nbBin, Zeros(9) + Ones(32) + "0", Zeros(9) + Ones(32)},
        {nbBin, Zeros(40), Zeros(40)},
        {nbOct, "37777777777", "37777777777"},
        {nbOct, "00000000377", "00000000377"},
        {nbOct, "77777777777", "7777777777"},  // an eleventh digit would pass 32 bits
        {nbOct, "47777777777", "4777777777"},
        // '0' + rather than "0" +: a one-character literal before a std::string makes GCC 12 at
        // -O3 warn falsely that the copy overlaps itself (-Wrestrict, GCC bug 105329).
        {nbOct, '0' + std::string(11, '1'), '0' + std::string(11, '1')},
        {nbOct, '8' + std::string(11, '1'), '8' + std::string(9, '1')},
        {nbDec, "42949672950", "4294967295"},
        {nbDec, "00000000001", "0000000000"},  // as typed: the first ten characters
        {nbHex, "000000ff", "000000ff"},
        {nbHex, "123456789", "12345678"},
        {nbHex, "000123456789", "00012345678"},
        {nbHex, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadField(c.field, c.text), c.read) << BaseLetter(c.field) << " " << c.text;
    }
}

// Whatever "=" writes converts back to the same number when its field becomes the source.
TEST(ConvertFields, EveryWrittenFieldConvertsBackToTheSameNumber) {
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> any;
    // 2^30 - 1 is the largest value with ten octal digits and 2^30 the first with eleven, where
    // the octal cut changes width.
    std::vector<std::uint32_t> values{0, 1, 255, (1u << 30) - 1, 1u << 30, 1u << 31, 4294967295u};
    for (int i = 0; i < 200; ++i) {
        values.push_back(any(random));
    }
    for (std::uint32_t value : values) {
        const ConverterFields shown = Convert(Only(nbDec, ValueToDec(value)), nbDec);
        for (NumberBase source : kNumberBases) {
            // The widths may differ from the first conversion: eleven octal digits expand to 33
            // binary ones, not 32. So the source text and the decimal are compared directly, and
            // the other fields by the number they stand for.
            const ConverterFields again = Convert(shown, source);
            EXPECT_EQ(again[source], shown[source]) << value << " from " << BaseLetter(source);
            EXPECT_EQ(again[nbDec], shown[nbDec]) << value << " from " << BaseLetter(source);
            EXPECT_EQ(BinToDec(again[nbBin]), shown[nbDec]);
            EXPECT_EQ(BinToDec(OctToBin(again[nbOct])), shown[nbDec]);
            EXPECT_EQ(BinToDec(HexToBin(again[nbHex])), shown[nbDec]);
        }
        // A binary source with leading zeros as wide as its octal and hexadecimal groups.
        const ConverterFields fromBin = Convert(Only(nbBin, Zeros(4) + shown[nbBin]), nbBin);
        // Four zeros and 32 bits make 36 digits, which give twelve octal and nine hexadecimal
        // digits. Both are one longer than the usual 11 and 8, so a cut that counted the leading
        // zero would lose the last digit.
        EXPECT_EQ(Convert(fromBin, nbOct)[nbDec], shown[nbDec]);
        EXPECT_EQ(Convert(fromBin, nbHex)[nbDec], shown[nbDec]);
    }
}

TEST(ConvertFields, ADecimalAbove4294967295ConvertsNothingAndFails) {
    // Each text has ten characters, so the decimal cut leaves it whole and the message can quote
    // it. Read as plain decimal, 100000000 would be in range; in hexadecimal it is 4294967296, one
    // above the limit.
    for (const char* text : {"4294967296", "9999999999", "$100000000"}) {
        ProgressRecorder progress;
        const ConverterFields in{Ones(40), "7", text, "ff"};
        try {
            ConvertFields(in, nbDec, progress);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << text << " converted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.what(), DecimalOutOfRangeMessage(text));
        }
        EXPECT_EQ(progress.calls, "") << text;  // it never started to count
    }
    EXPECT_EQ(DecimalOutOfRangeMessage("4294967296"),
              "'4294967296' is outside the range 0 to 4294967295");
    // The decimal field is only looked at as the source.
    EXPECT_EQ(Convert({"1", "", "9999999999", ""}, nbBin)[nbDec], "1");
}

TEST(ConvertFields, OnlyADecimalSourceCounts) {
    ProgressRecorder progress;
    // 33554432 is 2 * 2^24 and a step is reported every 2^24 units, hence two steps and the
    // closing reset.
    ConvertFields(Only(nbDec, "33554432"), nbDec, progress);
    EXPECT_EQ(progress.calls, "SSR");
    for (NumberBase source : {nbBin, nbOct, nbHex}) {
        ProgressRecorder none;
        // "1111" is valid in all three bases, so one text serves each source; not even a reset may
        // be reported.
        ConvertFields(Only(source, "1111"), source, none);
        EXPECT_EQ(none.calls, "");
    }
}

TEST(Keypad, EachBaseOffersItsDigitsAndTheyGoToItsField) {
    struct Case {
        NumberBase base;
        unsigned highest;
    } cases[] = {{nbBin, 1}, {nbOct, 7}, {nbDec, 9}, {nbHex, 15}};
    for (const Case& c : cases) {
        for (unsigned digit = 0; digit < 16; ++digit) {
            EXPECT_EQ(DigitEnabled(c.base, digit), digit <= c.highest)
                << BaseLetter(c.base) << digit;
            // The target does not depend on whether the digit is enabled: with binary chosen, 12
            // is disabled yet goes to the hexadecimal field, while 8 has no target.
            const auto target = KeypadTarget(c.base, digit);
            if (digit >= 10) {
                EXPECT_EQ(target, nbHex);  // "a" to "f" always name the hexadecimal field
            } else if (digit <= c.highest) {
                EXPECT_EQ(target, c.base) << BaseLetter(c.base) << digit;
            } else {
                EXPECT_EQ(target, std::nullopt) << BaseLetter(c.base) << digit;
            }
        }
    }
    EXPECT_EQ(
        std::string({BaseLetter(nbBin), BaseLetter(nbOct), BaseLetter(nbDec), BaseLetter(nbHex)}),
        "BODH");
}

TEST(FieldAcceptsKey, EachFieldTakesItsDigitsAndBackspace) {
    // Indexed by NumberBase, so the strings must stay in the order of its values.
    const std::string accepted[] = {"01", "01234567", "0123456789", "0123456789abcdef"};
    for (NumberBase field : kNumberBases) {
        for (int code = 0; code < 256; ++code) {
            // All 256 codes are tried. Where char is signed, those from 128 up become negative,
            // and code 0 must be refused although every C string ends with it.
            const char key = static_cast<char>(code);
            const bool expected =
                key == kBackspace || accepted[field].find(key) != std::string::npos;
            EXPECT_EQ(FieldAcceptsKey(field, key), expected) << BaseLetter(field) << " " << code;
        }
    }
}
