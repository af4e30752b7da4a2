#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "calculator_test_keys.h"
#include "number_text.h"

namespace {

struct After {
    const char* keys;
    const char* display;
    const char* entry;
    const char* indicator;  // the operation indicator
};

void ExpectTexts(const CalculatorState& s, const After& c) {
    EXPECT_EQ(s.Display(), c.display) << c.keys;
    EXPECT_EQ(s.Entry(), c.entry) << c.keys;
    EXPECT_EQ(s.OperationIndicator(), c.indicator) << c.keys;
}

void ExpectSequences(std::initializer_list<After> cases) {
    for (const After& c : cases) {
        CalculatorState s(',');
        EXPECT_EQ(Press(s, c.keys), "") << c.keys;
        ExpectTexts(s, c);
        EXPECT_EQ(s.PendingOp() == opNone, std::string(c.indicator).empty()) << c.keys;
    }
}

}  // namespace

TEST(CalculatorState, StartsWithDisplayZeroAndEverythingElseEmpty) {
    const CalculatorState s(',');
    EXPECT_EQ(s.Display(), "0");
    EXPECT_EQ(s.Entry(), "");
    EXPECT_EQ(s.OperationIndicator(), "");
    EXPECT_EQ(s.MemoryIndicator(), "");
    EXPECT_EQ(s.AngleIndicator(), "П");
    EXPECT_EQ(s.PendingOp(), opNone);
    EXPECT_EQ(s.CurrentAngleMode(), Radians);
    EXPECT_EQ(s.MemoryText(), "");
}

TEST(CalculatorState, EntersNumbersByKeys) {
    ExpectSequences({
        {"0 0 7", "0", "007", ""},
        {"0 0 7 =", "7", "", ""},
        {", ,", "0", ",", ""},
        {"5 , 2 ,", "0", "5,2", ""},
        {", =", "0", "", ""},
        {"'5,2 ,", "0", "5,2", ""},  // a pasted separator counts too
        {"1 2 3 4 , 5 =", "1235", "", ""},
        {"1 2 3 4 5 6 =", "1,235E05", "", ""},
        {"1 2 3 4 5 = * 2 =", "2,47E04", "", ""},  // "1,235E04" is read back as 12350
        {"'1E19 =", "1E19", "", ""},               // nothing pending: no rounding of X
    });
}

TEST(CalculatorState, EqualsAppliesThePendingOperationOnce) {
    ExpectSequences({
        {"2 + 3 =", "23", "", ""},
        {"2 = + 3 =", "5", "", ""},
        {"2 = + 3 = * 4 =", "20", "", ""},
        {"5 = + - 3 =", "2", "", ""},
        {"5 = + 3", "5", "3", "+"},
        {"1 0 = / 4 =", "2,5", "", ""},
        {"1 = / 3 =", "0,3333", "", ""},
        {"1 = / 3 = * 3 =", "0,9999", "", ""},
        {"2 = log 8 =", "3", "", ""},
        {"1 0 = log 1 0 0 0 =", "3", "", ""},
        {"2 7 = rn 3 =", "3", "", ""},
        {"8 -/+ = rn 3 =", "2", "", ""},
        {"2 = ^n 1 0 =", "1024", "", ""},
        {"2 = ^n 0 =", "2", "", ""},
        {"2 = ^n 2 , 5 =", "8", "", ""},
        // One count below the overflow of each "^n" row of the failures below.
        {"3 = ^n 6 4 6 =", "1,661E308", "", ""},
        {"'-3 = ^n 6 4 6 =", "1,661E308", "", ""},
        {"'1,5 = ^n 1 7 5 0 =", "1,444E308", "", ""},
        {"'-1,5 = ^n 1 7 5 0 =", "1,444E308", "", ""},
        {"1 0 = ^n 3 0 8 =", "1E308", "", ""},
        {"'-10 = ^n 3 0 8 =", "1E308", "", ""},
        {"5 0 = % 2 0 0 =", "25", "", ""},
        {"'1E300 = * '1E18 =", "1E318", "", ""},  // extended range, beyond double
        {"cos 5 = + 1 =", "1,284", "", ""},       // the display of a function is used later
    });
}

TEST(CalculatorState, OneOperandFunctionsInRadiansAndDegrees) {
    ExpectSequences({
        {"cos 0 =", "1", "", ""},
        {"sin 1 =", "0,8415", "", ""},
        {"tg 1 =", "1,557", "", ""},
        {"ctg 1 =", "0,6421", "", ""},
        {"градусы cos 6 0 =", "0,5", "", ""},
        {"градусы sin 3 0 =", "0,5", "", ""},
        {"градусы tg 4 5 =", "1", "", ""},
        {"градусы tg 9 0 =", "1,633E16", "", ""},
        {"градусы ctg 9 0 =", "6,123E-17", "", ""},
        {"градусы sin 1 8 0 =", "1,225E-16", "", ""},
        {"arctg 1 =", "0,7854", "", ""},
        {"градусы arctg 1 =", "45", "", ""},
        {"arccos 0 , 5 =", "1,047", "", ""},
        {"градусы arccos 0 , 5 =", "60", "", ""},
        {"градусы arccos '-0,5 =", "60", "", ""},
        {"arccos 0 =", "1,571", "", ""},
        {"градусы arccos 0 =", "90", "", ""},
        {"arcsin 0 , 5 =", "0,5236", "", ""},
        {"градусы arcsin 0 , 5 =", "30", "", ""},
        {"arcsin 1 =", "1,571", "", ""},
        {"градусы arcsin 1 =", "90", "", ""},
        {"arcsin 0 =", "0", "", ""},
        {"arcctg 1 =", "0,7854", "", ""},
        {"градусы arcctg 1 =", "45", "", ""},
        {"arcctg '-1 =", "2,356", "", ""},
        {"градусы arcctg '-1 =", "135", "", ""},
        {"градусы Радианы cos 0 =", "1", "", ""},
        {"^2 1 , 5 =", "2,25", "", ""},
        {"r2 2 =", "1,414", "", ""},
        {"^3 '-2 =", "-8", "", ""},
        {"lg 1 0 0 0 =", "3", "", ""},
        {"exp 1 =", "2,718", "", ""},
        {"exp '-100000 =", "0", "", ""},  // too small becomes zero
        {"1/x 4 =", "0,25", "", ""},
        {"ln 1 =", "0", "", ""},
        {"9 = ln 1 =", "0", "", ""},  // the display is ignored
        {"! 0 =", "0", "", ""},
        {"! '-3 =", "1", "", ""},
        {"! 2 , 5 =", "2", "", ""},  // halves to even
        {"! 3 , 5 =", "24", "", ""},
        {"! 5 =", "120", "", ""},
        {"! 7 =", "5040", "", ""},
        {"! 1 0 =", "3,629E06", "", ""},
        {"! 1 2 =", "4,79E08", "", ""},
        {"! 1 3 =", "6,227E09", "", ""},
        {"! 1 0 0 =", "9,333E157", "", ""},
        {"! 1 7 5 4 =", "1,979E4930", "", ""},  // the last one within the extended range
        {"! '4294967301 =", "120", "", ""},     // the low 32 bits: 2^32 + 5 counts as 5
        {"randomize 1 =", "0", "", ""},
        {"randomize 0 =", "0", "", ""},
        {"pi =", "3,142", "", ""},
    });
}

TEST(CalculatorState, ImmediateKeysActAtOnceAndLeaveThePendingOperation) {
    ExpectSequences({
        {"2 , 5 = 0-9", "2", "", ""},
        {"2 , 5 = 1.0", "2", "", ""},
        {"2 , 5 = int", "2", "", ""},
        {"'-2,7 = 0-9", "-3", "", ""},
        {"'-2,7 = 1.0", "-2", "", ""},
        {"'-2,7 = int", "-2", "", ""},
        {"3 , 5 = 0-9", "4", "", ""},
        {"'1E100 = int", "1E100", "", ""},  // any magnitude
        {"5 -/+", "0", "-5", ""},
        {"5 -/+ |x|", "5", "-5", ""},
        {"'3,14159 -/+", "0", "-3,142", ""},
        {"0 -/+", "0", "0", ""},
        {"pi", "0", "3,142", ""},
        {"ye", "0", "2,718", ""},
        {"1 pi", "0", "3,142", ""},
        {"5 = + 7 0-9 int 1.0 |x| -/+ pi ye", "7", "2,718", "+"},
    });
}

TEST(CalculatorState, AngleKeysChangeOnlyTheUnitAndItsIndicator) {
    CalculatorState s(',');
    Press(s, "5 = + 3 градусы");
    ExpectTexts(s, {"5 = + 3 градусы", "5", "3", "+"});
    EXPECT_EQ(s.CurrentAngleMode(), Degrees);
    EXPECT_EQ(s.AngleIndicator(), "o");
    Press(s, "CE");  // "CE" keeps the unit
    EXPECT_EQ(s.AngleIndicator(), "o");
    Press(s, "Радианы");
    EXPECT_EQ(s.CurrentAngleMode(), Radians);
    EXPECT_EQ(s.AngleIndicator(), "П");
}

TEST(CalculatorState, EditingKeys) {
    ExpectSequences({
        {"5 + 3 CE", "0", "", ""},
        {"1 2 , 5 <|", "0", "12,", ""},
        {"<|", "0", "", ""},
        {"'5П <|", "0", "5", ""},  // one whole character
        {"'€ <|", "0", "", ""},
        {"1||||2", "0", "0", ""},
        {"5 = 3 1||||2", "3", "5", ""},
        {"1 2 3 4 5 = 7 1||||2", "7", "1,235E04", ""},
        {"'3,14159 1||||2", "3,142", "0", ""},
        {"2 = / 1 0 1||||2", "10", "2", "/"},
        {"2 = / 1 0 1||||2 =", "5", "", ""},
    });
}

TEST(CalculatorState, MemoryHoldsAnExactCopyOfTheEntry) {
    struct Case {
        const char* keys;
        const char* entry;
        const char* indicator;
    } cases[] = {
        {"5 M-", "5", ""},
        {"1 M+ MR 5 M-", "15", ""},
        {"M+", "", "M"},
        {"M+ 5 M-", "", "M"},
        {"0 0 7 M+ CE M-", "007", "M"},
        {"'1,23456E3 M+ = M-", "1,23456E3", "M"},
        {"1 M+ CE 2 M+ CE M-", "2", "M"},
        {"4 M+ = 1 + градусы CE M-", "4", "M"},
        {"4 M+ MR", "4", ""},
    };
    for (const Case& c : cases) {
        CalculatorState s(',');
        EXPECT_EQ(Press(s, c.keys), "") << c.keys;
        EXPECT_EQ(s.Entry(), c.entry) << c.keys;
        EXPECT_EQ(s.MemoryIndicator(), c.indicator) << c.keys;
    }
}

// The last key of each row fails; the texts are those it leaves.
TEST(CalculatorState, FailuresReportTheFirstFailingStepAndKeepTheRest) {
    struct Case {
        After after;
        const char* message;
    } cases[] = {
        {{"5 = =", "5", "", ""}, "'' is not a valid floating point value"},
        {{"5 = + =", "5", "", "+"}, "'' is not a valid floating point value"},
        {{"5 = + '5,5,5 =", "5", "5,5,5", "+"}, "'5,5,5' is not a valid floating point value"},
        {{"'1E300 = * '1E18 = + 1 =", "1E318", "1", "+"}, "Floating point overflow"},
        {{"5 = '1E400 =", "5", "1E400", ""}, "Floating point overflow"},
        {{"5 = / 0 =", "5", "", "/"}, "Floating point division by zero"},
        {{"0 = / 0 =", "0", "", "/"}, "Invalid floating point operation"},
        {{"1 = + '1E19 =", "1", "", "+"}, "Invalid floating point operation"},
        {{"1 = / '-1E19 =", "1", "", "/"}, "Invalid floating point operation"},
        {{"1 = cos '9223372036854775808 =", "1", "", "cos"}, "Invalid floating point operation"},
        {{"5 = % 0 =", "5", "", "%"}, "Floating point division by zero"},
        {{"0 = % 0 =", "0", "", "%"}, "Invalid floating point operation"},
        {{"1 = log 5 =", "1", "", "log"}, "Floating point division by zero"},
        {{"1 = log 1 =", "1", "", "log"}, "Invalid floating point operation"},
        {{"2 = log 0 =", "2", "", "log"}, "Floating point division by zero"},
        {{"0 = log '-1 =", "0", "", "log"}, "Invalid floating point operation"},  // ln X first
        {{"'-2 = log 5 =", "-2", "", "log"}, "Invalid floating point operation"},
        {{"0 = rn 3 =", "0", "", "rn"}, "Floating point division by zero"},
        {{"5 = rn 0 =", "5", "", "rn"}, "Floating point division by zero"},
        {{"1 = rn 0 =", "1", "", "rn"}, "Invalid floating point operation"},
        {{"'-1 = rn 0 =", "-1", "", "rn"}, "Invalid floating point operation"},
        {{"'1E300 = rn '0,001 =", "1E300", "", "rn"}, "Floating point overflow"},
        {{"1 0 = ^n 4 0 0 =", "10", "", "^n"}, "Floating point overflow"},
        // At the count where the product first overflows; a negative A overflows towards -INF
        // at an odd count.
        {{"3 = ^n 6 4 7 =", "3", "", "^n"}, "Floating point overflow"},
        {{"'-3 = ^n 6 4 7 =", "-3", "", "^n"}, "Floating point overflow"},
        {{"'1,5 = ^n 1 7 5 1 =", "1,5", "", "^n"}, "Floating point overflow"},
        {{"'-1,5 = ^n 1 7 5 1 =", "-1,5", "", "^n"}, "Floating point overflow"},
        {{"1 0 = ^n 3 0 9 =", "10", "", "^n"}, "Floating point overflow"},
        {{"'-10 = ^n 3 0 9 =", "-10", "", "^n"}, "Floating point overflow"},
        {{"ctg 0 =", "0", "", "ctg"}, "Floating point division by zero"},
        {{"градусы ctg 0 =", "0", "", "ctg"}, "Floating point division by zero"},
        {{"r2 '-4 =", "0", "", "r2"}, "Invalid floating point operation"},
        {{"lg 0 =", "0", "", "lg"}, "Floating point division by zero"},
        {{"lg '-1 =", "0", "", "lg"}, "Invalid floating point operation"},
        {{"ln 0 =", "0", "", "ln"}, "Floating point division by zero"},
        {{"ln '-1 =", "0", "", "ln"}, "Invalid floating point operation"},
        {{"1/x 0 =", "0", "", "1/x"}, "Floating point division by zero"},
        {{"exp 1 1 3 5 7 =", "0", "", "exp"}, "Floating point overflow"},
        {{"arccos 2 =", "0", "", "arccos"}, "Invalid floating point operation"},
        {{"arcsin 2 =", "0", "", "arcsin"}, "Invalid floating point operation"},
        {{"градусы arcsin '-2 =", "0", "", "arcsin"}, "Invalid floating point operation"},
        {{"! 1 7 5 5 =", "0", "", "!"}, "Floating point overflow"},
        {{"'1E19 = 0-9", "1E19", "", ""}, "Invalid floating point operation"},
        {{"'-1E19 = 1.0", "-1E19", "", ""}, "Invalid floating point operation"},
        {{"5 = |x|", "5", "", ""}, "'' is not a valid floating point value"},
        {{"'abc -/+", "0", "abc", ""}, "'abc' is not a valid floating point value"},
        {{"'1E300 = * '1E18 = 7 1||||2", "1E318", "7", ""}, "Floating point overflow"},
        {{"5 = '1.5 1||||2", "5", "1.5", ""}, "'1.5' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        CalculatorState s(',');
        EXPECT_EQ(Press(s, c.after.keys), c.message) << c.after.keys;
        ExpectTexts(s, c.after);
    }
}

TEST(CalculatorState, AFailedEqualsKeepsTheOperationForTheCorrectedEntry) {
    CalculatorState s(',');
    EXPECT_EQ(Press(s, "5 = / 0 ="), "Floating point division by zero");
    EXPECT_EQ(s.PendingOp(), opDivide);
    EXPECT_EQ(Press(s, "2 ="), "");
    ExpectTexts(s, {"5 = / 0 = 2 =", "2,5", "", ""});
}

// The display shows only four digits, and rounding can lift a draw above the bound (4294967305
// shows as "4,295E09"); what is drawn is checked exactly below, what is shown here against the
// bounds as the display writes them. The rounding is monotone, so a draw in range stays inside.
TEST(CalculatorState, RandomDrawsLieBetweenZeroAndTheBound) {
    struct Case {
        const char* entry;
        Extended low;
        Extended high;
    } cases[] = {{"10", 0, 9}, {"2,5", 0, 1}, {"-5", -4, 0}, {"4294967306", 0, 4294967305}};
    for (const Case& c : cases) {
        const double low = ParseCalcNumber(FormatCalcNumber(c.low, ','), ',');
        const double high = ParseCalcNumber(FormatCalcNumber(c.high, ','), ',');
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            CalculatorState s(',');
            ASSERT_EQ(Press(s, std::string("randomize '") + c.entry + " ="), "");
            const double value = ParseCalcNumber(s.Display(), ',');
            EXPECT_GE(value, low) << c.entry << " shows " << s.Display();
            EXPECT_LE(value, high) << c.entry << " shows " << s.Display();
            seen.insert(s.Display());
        }
        EXPECT_GT(seen.size(), 1u) << c.entry;  // each draw is seeded anew from the clock
    }
}

TEST(RandomWholeNumber, DrawsBetweenZeroAndOneShortOfTheBound) {
    struct Case {
        std::int64_t bound;
        std::int64_t low;
        std::int64_t high;
    } cases[] = {
        {0, 0, 0},   {1, 0, 0},
        {2, 0, 1},   {10, 0, 9},
        {-5, -4, 0}, {4294967306, 0, 4294967305},
        {-1, 0, 0},  {-4294967306, -4294967305, 0},
    };
    for (const Case& c : cases) {
        std::set<std::int64_t> seen;
        for (int i = 0; i < 200; ++i) {
            const std::int64_t drawn = RandomWholeNumber(c.bound);
            EXPECT_GE(drawn, c.low) << c.bound;
            EXPECT_LE(drawn, c.high) << c.bound;
            seen.insert(drawn);
        }
        EXPECT_EQ(seen.size() > 1, c.high > c.low) << c.bound;
    }
}

TEST(PowerByRepeatedMultiplication, GivesTheLoopsValueForEveryCountWithoutRunningIt) {
    // The loop as written: r := A, then r := r × A rounded to double while the counter is below X.
    const auto loop = [](double a, double x) {
        double r = a;
        for (double c = 1; c < x; c += 1) {
            r = static_cast<double>(static_cast<Extended>(r) * a);
        }
        return r;
    };
    for (const double a : {0.9999, -0.9999, 0.5, -0.5, 1.0, -1.0, 0.0, 2.0, -3.0}) {
        for (const double x : {-4.0, 1.0, 2.0, 2.5, 3.0, 17.0, 600.0, 1101.0}) {
            if (std::fabs(a) > 1 && x > 600) {
                continue;  // overflows: below
            }
            EXPECT_EQ(PowerByRepeatedMultiplication(a, x), loop(a, x)) << a << " ^n " << x;
        }
    }
    // 0,9999, the factor closest to 1 that the display can hold, shrinks the value for about
    // 7.4 million steps to a subnormal that it can no longer change. Past 2^53 the counter of the
    // loop would stop growing; the number of steps still decides.
    const double settled = loop(0.9999, 8e6);
    EXPECT_NE(settled, 0);
    EXPECT_EQ(PowerByRepeatedMultiplication(0.9999, 9e18), settled);
    EXPECT_EQ(PowerByRepeatedMultiplication(-0.9999, 9e18), settled);
    EXPECT_EQ(PowerByRepeatedMultiplication(-0.9999, 8e6 + 1), loop(-0.9999, 8e6 + 1));
    EXPECT_EQ(PowerByRepeatedMultiplication(-0.9999, 9007199254740991.0), -settled);
    EXPECT_EQ(PowerByRepeatedMultiplication(-1, 9e18), 1);
    EXPECT_EQ(PowerByRepeatedMultiplication(-1, 9007199254740991.0), -1);
    EXPECT_EQ(PowerByRepeatedMultiplication(0.5, 9e18), 0);
    EXPECT_THROW(PowerByRepeatedMultiplication(1.001, 9e18), AppError);
    EXPECT_THROW(PowerByRepeatedMultiplication(-3, 1000), AppError);
}

TEST(Edit1KeyPress, PassesDigitsBackspaceAndOneSeparatorOnly) {
    struct Case {
        char32_t typed;
        const char* entry;
        bool passed;
    } cases[] = {
        {U'0', "", true},     {U'9', "12", true}, {0x08, "12", true},  {U',', "12", true},
        {U',', "1,2", false}, {U',', "", true},   {U'.', "12", false}, {U'a', "", false},
        {U'E', "1", false},   {U' ', "", false},  {U'\r', "", false},  {0x1B, "", false},
        {0x03, "", false},    {0x16, "", false},  {U'\t', "", false},  {U'П', "", false},
        {U'٣', "", false},    {0x7F, "", false},
    };
    for (const Case& c : cases) {
        CalculatorState s(',');
        s.SetEntry(c.entry);
        EXPECT_EQ(s.Edit1KeyPress(c.typed), c.passed) << static_cast<unsigned>(c.typed);
        EXPECT_EQ(s.Entry(), c.entry);  // the field inserts; the filter never does
        EXPECT_EQ(s.PendingOp(), opNone);
    }
}

TEST(Edit1KeyPress, OperationCharactersArmAndEqualsEvaluates) {
    struct Case {
        char32_t typed;
        std::uint8_t op;
        const char* indicator;
    } cases[] = {{U'+', opAdd, "+"},
                 {U'-', opSubtract, "-"},
                 {U'*', opMultiply, "*"},
                 {U'/', opDivide, "/"},
                 {U'!', opFactorial, "!"}};
    for (const Case& c : cases) {
        CalculatorState s(',');
        s.SetEntry("7");
        EXPECT_FALSE(s.Edit1KeyPress(c.typed));
        EXPECT_EQ(s.PendingOp(), c.op);
        EXPECT_EQ(s.OperationIndicator(), c.indicator);
        EXPECT_EQ(s.Entry(), "7");
        EXPECT_EQ(s.Display(), "0");
    }
    CalculatorState s(',');
    s.SetEntry("2");
    s.Edit1KeyPress(U'=');
    s.Edit1KeyPress(U'+');
    s.SetEntry("3");
    EXPECT_FALSE(s.Edit1KeyPress(U'='));
    ExpectTexts(s, {"typed 2 = + 3 =", "5", "", ""});
    EXPECT_EQ(s.PendingOp(), opNone);
    EXPECT_THROW(s.Edit1KeyPress(U'='),
                 AppError);  // empty entry: the panel discards it all the same
    ExpectTexts(s, {"typed =", "5", "", ""});
}

TEST(CalculatorState, UsesItsSeparatorForKeysFilterAndTexts) {
    CalculatorState s('.');
    EXPECT_EQ(Press(s, "2 , 5 , ="), "");
    EXPECT_EQ(s.Display(), "2.5");
    EXPECT_EQ(Press(s, "pi"), "");
    EXPECT_EQ(s.Entry(), "3.142");
    EXPECT_FALSE(s.Edit1KeyPress(U'.'));  // the entry holds a point already
    s.SetEntry("3");
    EXPECT_TRUE(s.Edit1KeyPress(U'.'));
    EXPECT_FALSE(s.Edit1KeyPress(U','));
    s.SetEntry("1,5");
    EXPECT_EQ(Press(s, "="), "'1,5' is not a valid floating point value");
}
