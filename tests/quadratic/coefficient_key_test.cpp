/*
 * Checks the decision taken for one typed character, given the text already in a coefficient
 * field. Each row is a separate call with no state carried over, and the result says whether to
 * keep the character, discard it, or solve and keep it.
 */
#include "coefficient_key.h"

#include <gtest/gtest.h>

TEST(FilterCoefficientKey, TakesDigitsBackspaceAndOneMinusAndSolvesOnEnter) {
    const struct {
        // The text before the key is applied. It matters for the minus: "12" accepts one, while
        // "1-2" already holds one and refuses a second.
        const char* field;
        char32_t typed;
        CoefficientKey effect;
    } cases[] = {
        {"", U'0', CoefficientKey::Keep},
        {"12", U'9', CoefficientKey::Keep},
        {"", U'-', CoefficientKey::Keep},
        {"12", U'-', CoefficientKey::Keep},  // a minus may stand anywhere
        {"-", U'-', CoefficientKey::Discard},
        {"1-2", U'-', CoefficientKey::Discard},
        {"-1", kBackspaceChar, CoefficientKey::Keep},
        {"", kBackspaceChar, CoefficientKey::Keep},
        {"-1", kEnterChar, CoefficientKey::SolveAndKeep},
        {"", kEnterChar, CoefficientKey::SolveAndKeep},
        {"1", U',', CoefficientKey::Discard},
        {"1", U'.', CoefficientKey::Discard},
        {"1", U'+', CoefficientKey::Discard},
        {"1", U'E', CoefficientKey::Discard},
        {"1", U'e', CoefficientKey::Discard},
        {"1", U' ', CoefficientKey::Discard},
        {"1", U'\t', CoefficientKey::Discard},
        {"1", U'\x16', CoefficientKey::Discard},  // Ctrl+V
        {"1", U'\x1b', CoefficientKey::Discard},  // Escape
        {"1", U'\u0445', CoefficientKey::Discard},
        {"1", U'\u0663', CoefficientKey::Discard},  // a digit, but not one of "0" to "9"
    };
    for (const auto& c : cases) {
        // The character is printed as a hexadecimal code, so that control characters and
        // look-alike letters can be told apart in a failure.
        EXPECT_EQ(FilterCoefficientKey(c.field, c.typed), c.effect)
            << "'" << c.field << "' + U+" << std::hex << static_cast<unsigned>(c.typed);
    }
}
