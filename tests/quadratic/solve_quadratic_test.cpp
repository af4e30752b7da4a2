/*
 * Passes coefficient texts to SolveQuadratic and compares the two texts it returns, the form of
 * the equation and its result, or the message of the AppError it throws. Rows that must succeed
 * call the solver directly, so an unexpected exception fails the test. Rows that must fail go
 * through FailureOf, which turns the exception into its message. The decimal separator is an
 * argument of each call, so the rows do not depend on each other.
 */
#include "solve_quadratic.h"

#include <gtest/gtest.h>

#include <string>

#include "app_error.h"

namespace {

// The two texts that use Cyrillic look-alikes, spelled out so that a Latin letter cannot pass.
const std::string kConstantOnlyError = "Ошибка: \u0441<>0!";
const std::string kRootIsZero = "\u0445=0.";

// Three coefficients as typed, and the two texts expected from them.
struct Case {
    const char* a;
    const char* b;
    const char* c;
    std::string form;
    std::string result;
};

// Quotes each coefficient, so that an empty field stays visible in a failure message.
std::string Row(const Case& c) {
    return std::string("a='") + c.a + "' b='" + c.b + "' c='" + c.c + "'";
}

// Solves with a comma as separator and returns the error message. If nothing is thrown, it returns
// a text in brackets that matches no expected message and shows what was solved instead.
std::string FailureOf(const char* a, const char* b, const char* c) {
    try {
        const QuadraticTexts texts = SolveQuadratic(a, b, c, ',');
        return "(no failure: " + texts.form + " / " + texts.result + ")";
    } catch (const AppError& e) {
        return e.what();
    }
}

}  // namespace

// With a=3, b=1, c=-1 the discriminant is 1+12=13 and its root about 3.6056. So
// x1=(-1-3.6056)/6=-0.7676 and x2=(-1+3.6056)/6=0.4343, each written with four significant digits.
// x1 takes the negative square root, which is why a negative a puts the larger root first.
TEST(SolveQuadratic, NamesTheFormAndGivesTheRootsForEveryCombinationOfCoefficients) {
    const Case cases[] = {
        {"", "", "", "0=0", "нет корней!"},
        {"1", "-3", "2", "ax^2+bx+c=0", "x1=1;x2=2."},
        {"-1", "3", "-2", "ax^2+bx+c=0", "x1=2;x2=1."},  // a < 0: the larger root first
        {"3", "1", "-1", "ax^2+bx+c=0", "x1=-0,7676;x2=0,4343."},
        {"1", "2", "1", "ax^2+bx+c=0", "x=-1."},
        {"1", "1", "1", "ax^2+bx+c=0", "корней нет!"},
        {"2", "-6", "0", "ax^2+bx=0", "x1=0;x2=3."},
        {"0", "2", "-4", "bx+c=0", "x=2."},
        {"0", "3", "0", "bx=0", kRootIsZero},
        {"0", "0", "5", kConstantOnlyError, "нет корней!"},
        {"2", "0", "0", "ax^2=0", kRootIsZero},
        {"2", "0", "-8", "ax^2+c=0", "x1=2;x2=-2."},
        {"-2", "0", "8", "ax^2+c=0", "x1=2;x2=-2."},
        {"5", "0", "3", "Ошибка: -c<0!", "нет корней!"},  // 0 < c < a
        {"3", "0", "5", "Ошибка: (-c)/a<0!", "нет корней!"},
        {"3", "0", "3", "Ошибка: (-c)/a<0!", "нет корней!"},  // c = a
        {"-1", "0", "-5", "Ошибка: (-c)/a<0!", "нет корней!"},
        {"-5", "0", "-1", "Ошибка: (-c)/a<0!", "нет корней!"},
        // An empty field is 0 wherever it stands, and -0 is as much a zero as 0.
        {"", "3", "", "bx=0", kRootIsZero},
        {"-0", "-0", "7", kConstantOnlyError, "нет корней!"},
        {"2", "-0", "-8", "ax^2+c=0", "x1=2;x2=-2."},
        // Results in the calculator's number format; pasted texts with a comma are read too.
        {"0", "3", "1", "bx+c=0", "x=-0,3333."},
        {"1", "0", "-2", "ax^2+c=0", "x1=1,414;x2=-1,414."},
        {"0,5", "-0", "-2", "ax^2+c=0", "x1=2;x2=-2."},
        {"1", "-12345", "0", "ax^2+bx=0", "x1=0;x2=1,235E04."},
        {"1E-200", "1", "0", "ax^2+bx=0", "x1=0;x2=-1E200."},
        {"1E-300", "2E-300", "1E-300", "ax^2+bx+c=0", "x=-1."},
        // A quantity too small for a double becomes zero: b² and 4ac here, so D = 0.
        {"1E-200", "1E-200", "1E-200", "ax^2+bx+c=0", "x=-0,5."},
    };
    for (const Case& c : cases) {
        const QuadraticTexts texts = SolveQuadratic(c.a, c.b, c.c, ',');
        EXPECT_EQ(texts.form, c.form) << Row(c);
        EXPECT_EQ(texts.result, c.result) << Row(c);
    }
}

// The separator rules both directions. With a full stop, 0.5 is read and -c/a=2 gives the roots
// ±1.414; FailureOf solves with a comma, and there the same "0.5" is refused.
TEST(SolveQuadratic, ReadsAndWritesNumbersWithTheGivenSeparator) {
    const QuadraticTexts texts = SolveQuadratic("0.5", "0", "-1", '.');
    EXPECT_EQ(texts.result, "x1=1.414;x2=-1.414.");
    EXPECT_EQ(FailureOf("0.5", "0", "-1"), "'0.5' is not a valid floating point value");
}

// The texts are read in the order a, b, c, and the first unreadable one is named: "a", "b", "c"
// reports only 'a'. The message quotes the text as it was entered, leading space included.
TEST(SolveQuadratic, FailsOnTheFirstTextThatCannotBeRead) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
        const char* message;
    } cases[] = {
        {"-", "1", "1", "'-' is not a valid floating point value"},
        {"1", "5-", "1", "'5-' is not a valid floating point value"},
        {"1", "1", "-", "'-' is not a valid floating point value"},
        {"1", "1", " ", "' ' is not a valid floating point value"},  // only empty is 0
        {"0", "1.5", "x", "'1.5' is not a valid floating point value"},
        {"a", "b", "c", "'a' is not a valid floating point value"},
        {"1", " 2 3", "", "' 2 3' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(c.a, c.b, c.c), c.message) << c.a << " " << c.b << " " << c.c;
    }
}

// In each row a different quantity leaves the range, which ends near 1.8E308. For the
// discriminant, b² is 1E308 and 4ac is -1.6E308, both still finite, but their difference of
// 2.6E308 is not.
TEST(SolveQuadratic, AQuantityBeyondTheDoubleRangeIsAnOverflow) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
        const char* what;
    } cases[] = {
        {"1", "1E400", "1", "a coefficient"},
        {"1", "2E154", "1", "b squared"},
        {"1E200", "1", "1E200", "4ac"},
        {"-4E307", "1E154", "1", "the discriminant"},
        {"1E-300", "1E10", "1", "the roots"},
        // 2^-1074, 2^-43, 2^986: D is exactly 0 and -b/(2a) is 2^1030.
        {"5E-324", "1,1368683772161603E-13", "6,53996952628337E296", "the one root"},
        {"1E-200", "1E200", "0", "-b/a"},
        {"0", "1E-200", "1E200", "-c/b"},
        {"1E-200", "0", "-1E200", "-c/a"},
    };
    for (const auto& c : cases) {
        // The message is the same for every quantity, so `what` tells which row failed.
        EXPECT_EQ(FailureOf(c.a, c.b, c.c), "Floating point overflow") << c.what;
    }
}
