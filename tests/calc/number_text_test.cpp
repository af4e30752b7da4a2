#include <gtest/gtest.h>

#include <cmath>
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCalcNumber(c.value, ','), c.text) << static_cast<double>(c.value);
    }
    EXPECT_EQ(FormatCalcNumber(2.5L, '.'), "2.5");
}

TEST(ParseCalcNumber, ReadsNumberTexts) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {",", 0},       {"5,", 5},           {",5", 0.5},   {"-,5", -0.5},
        {" 7 ", 7},     {"1,235E04", 12350}, {"5E", 5},     {"007", 7},
        {"+3", 3},      {"2,5e-1", 0.25},    {"1E-400", 0}, {"1E-4999", 0},
        {"1E19", 1E19}, {"1E308", 1E308},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCalcNumber(c.text, ','), c.value) << c.text;
    }
    EXPECT_EQ(ParseCalcNumber("2.5", '.'), 2.5);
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
        {"1E5000", "'1E5000' is not a valid floating point value"},  // exponent read stops at 500
        {"1E4999", "'1E4999' is not a valid floating point value"},  // beyond the extended range
        {"1E309", "Floating point overflow"},                        // beyond the double range
        {"-1E400", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Message(c.text), c.message) << c.text;
    }
}
