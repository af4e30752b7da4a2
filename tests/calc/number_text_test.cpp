#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <string>

#include "angle.h"
#include "app_error.h"
#include "number_text.h"

namespace {

std::string Message(const std::string& text) {
    try {
        ParseCalcNumber(text, ',');
    } catch (const AppError& e) {
        return e.what();
    }
    return "(no failure)";
}

}  // namespace

TEST(FormatCalcNumber, GeneralFormatWithFourSignificantDigits) {
    struct Case {
        Extended value;
        const char* text;
    } cases[] = {
        {1.0L / 3, "0,3333"},
        {2.0L / 3, "0,6667"},
        {1234, "1234"},
        {1200, "1200"},
        {123.456L, "123,5"},
        {12345, "1,235E04"},
        {99999, "1E05"},
        {9999.5L, "1E04"},
        {0.0001L, "0,0001"},
        {0.001234L, "0,001234"},
        {0.00001L, "1E-05"},
        {1E100L, "1E100"},
        {1E-100L, "1E-100"},
        {-2.5L, "-2,5"},
        {kPi, "3,142"},
        {std::exp(1.0L), "2,718"},
        {7, "7"},
        {-0.0L, "0"},
        {0, "0"},
        {3.70809L, "3,708"},
        {53.1301L, "53,13"},
        {60.0000001L, "60"},
        {-20, "-20"},
        {1E19L, "1E19"},
        {0.9999L, "0,9999"},
        {479001600, "4,79E08"},
        {1.5E-4932L, "1,5E-4932"},
        // a one-digit exponent is padded to two digits, a longer one is not
        {1E9L, "1E09"},
        {1E10L, "1E10"},
        {1E11L, "1E11"},
        {1E-9L, "1E-09"},
        {1E-10L, "1E-10"},
        {1E-11L, "1E-11"},
        {1234567890, "1,235E09"},
        {2.5E10L, "2,5E10"},
        {-2.5E-10L, "-2,5E-10"},
        {9999999999, "1E10"},  // the rounding carries into the exponent
        {9.9996E-11L, "1E-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCalcNumber(c.value, ','), c.text) << static_cast<double>(c.value);
    }
    EXPECT_EQ(FormatCalcNumber(2.5L, '.'), "2.5");
}

// Extended results beyond the double range (factorials, exp, powers of huge values), given
// exactly as mantissa × 2^exponent. The rows near a rounding boundary need the exact 18-digit
// expansion: its 18th digit can carry into the 5th, and a 19-digit tie in the shortest digits
// that read back can fall to either side.
TEST(FormatCalcNumber, BeyondTheDoubleRangeRoundsAsTheFullExpansion) {
    struct Case {
        const char* name;
        std::uint64_t mantissa;
        int exponent;
        const char* text;
    } cases[] = {
        {"1754! as the calculator forms it", 9820283029330316399u, 16315, "1,979E4930"},
        {"tie 1,979261890105010055E4930, just above", 9820283029330316398u, 16315, "1,979E4930"},
        {"largest extended value", 18446744073709551615u, 16320, "1,19E4932"},
        {"just below 1E3000", 15884843310247948114u, 9902, "1E3000"},
        {"just below 1E-3000", 10710913550573353492u, -10029, "1E-3000"},
        {"1,23449999999999999|947E401", 12145813177453751273u, 1269, "1,235E401"},
        {"tie 1,234499999999999995E400, just below", 9716650541963000983u, 1266, "1,234E400"},
        {"tie 1,234499999999999995E403, just above", 9488916544885743148u, 1276, "1,235E403"},
        {"smallest normal extended value", 9223372036854775808u, -16445, "3,362E-4932"},
    };
    for (const Case& c : cases) {
        const Extended value = std::ldexp(static_cast<Extended>(c.mantissa), c.exponent);
        EXPECT_EQ(FormatCalcNumber(value, ','), c.text) << c.name;
        EXPECT_EQ(FormatCalcNumber(-value, ','), std::string("-") + c.text) << c.name;
    }
}

// The exponent may have a sign of its own, "+" as well as "-", and no digits after it.
TEST(ParseCalcNumber, ReadsNumberTexts) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {",", 0},       {"5,", 5},           {",5", 0.5},   {"-,5", -0.5},
        {" 7 ", 7},     {"1,235E04", 12350}, {"5E", 5},     {"007", 7},
        {"+3", 3},      {"2,5e-1", 0.25},    {"1E-400", 0}, {"1E-4999", 0},
        {"1E19", 1E19}, {"1E308", 1E308},    {"1E+5", 1E5}, {"2,5E+1", 25},
        {"5E+", 5},     {"5E-", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCalcNumber(c.text, ','), c.value) << c.text;
    }
    EXPECT_EQ(ParseCalcNumber("2.5", '.'), 2.5);
}

// A text is rounded to extended precision first and then to double, which is not always the
// double nearest to it; the short and the long forms of a number must agree on that.
TEST(ParseCalcNumber, RoundsToExtendedThenToDouble) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        // nearest double 0x1.3468f22419395p+5
        {"38,55124309732415", 0x1.3468f22419394p+5},
        {"3855124309732415E-14", 0x1.3468f22419394p+5},
        {"0,00000000000000000000000003855124309732415E27", 0x1.3468f22419394p+5},
        {"38,5512430973241500000001", 0x1.3468f22419394p+5},  // past 19 digits: the full reading
        // nearest double 0x1.3b604ff75290dp+2; 19 and 21 significant digits
        {"4,927753440404796681", 0x1.3b604ff75290cp+2},
        {"4,92775344040479668100", 0x1.3b604ff75290cp+2},
        {"-1,914357589609193", -0x1.ea1356c8388b2p+0},
        // 20 digits, more than 64 bits hold: the full reading
        {"98765432109876543211", 0x1.56a9534e3949ap+66},
        // 10^28 is no longer exact in extended precision, so a power of ten of 28 takes the
        // full reading. In extended 0xc.0595c2641ff5401p+152 and 0x8.73168e04c6fdbffp-36: one
        // unit in the last place above and below a midpoint between two doubles.
        {"6863243885435047739E28", 0x1.80b2b84c83febp+155},
        {"1229573231587890351E-28", 0x1.0e62d1c098dfbp-33},
    };
    for (const Case& c : cases) {
        // in hexadecimal: the two values differ in the last digit only
        const double value = ParseCalcNumber(c.text, ',');
        EXPECT_EQ(value, c.value) << c.text << std::hexfloat << ": read " << value << ", not "
                                  << c.value;
    }
}

TEST(ParseCalcNumber, RejectsTextsThatAreNoNumber) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "'' is not a valid floating point value"},
        {"1.5", "'1.5' is not a valid floating point value"},
        {"=", "'=' is not a valid floating point value"},
        {"1,2,3", "'1,2,3' is not a valid floating point value"},
        {"-", "'-' is not a valid floating point value"},
        {" ", "' ' is not a valid floating point value"},
        {"E5", "'E5' is not a valid floating point value"},
        {"1E+-5", "'1E+-5' is not a valid floating point value"},    // one sign at most
        {"1E5000", "'1E5000' is not a valid floating point value"},  // exponent read stops at 500
        {"1E4999", "'1E4999' is not a valid floating point value"},  // beyond the extended range
        {"1E309", "Floating point overflow"},                        // beyond the double range
        {"-1E400", "Floating point overflow"},
        {"1E+309", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Message(c.text), c.message) << c.text;
    }
}
