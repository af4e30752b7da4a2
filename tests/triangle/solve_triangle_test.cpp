#include <gtest/gtest.h>

#include <string>

#include "app_error.h"
#include "solve_triangle.h"

namespace {

// Field order: a, b, c, β (ABC), γ (BCA), α (CAB), ha, S, P, R, r.
struct Solve {
    const char* name;
    TriangleTexts given;
    TriangleTexts expected;
    const char* message;
};

const Solve kSolves[] = {
    {"3-4-5: R and r only from the second pass",
     {"3", "4", "5"},
     {"3", "4", "5", "53,13", "90", "36,87", "4", "6", "12", "2,5", "1"},
     ""},
    {"3-4 with the angle 90 between them",
     {"3", "4", "", "", "90"},
     {"3", "4", "5", "53,13", "90", "36,87", "4", "6", "12", "2,5", "1"},
     ""},
    {"equilateral 5: R and r from the rounded S",
     {"5", "5", "5"},
     {"5", "5", "5", "60", "60", "60", "4,33", "10,83", "15", "2,886", "1,444"},
     ""},
    // Two equal sides are not three: the angles come from the law of cosines.
    {"isosceles 5-5-8 (a = b)",
     {"5", "5", "8"},
     {"5", "5", "8", "36,87", "106,3", "36,87", "4,8", "12", "18", "4,167", "1,333"},
     ""},
    {"isosceles 8-5-5 (b = c)",
     {"8", "5", "5"},
     {"8", "5", "5", "36,87", "36,87", "106,3", "3", "12", "18", "4,167", "1,333"},
     ""},
    {"isosceles 5-8-5 (a = c)",
     {"5", "8", "5"},
     {"5", "8", "5", "106,3", "36,87", "36,87", "4,8", "12", "18", "4,167", "1,333"},
     ""},
    {"3-4-6: the obtuse angle from arccos",
     {"3", "4", "6"},
     {"3", "4", "6", "36,34", "117,3", "26,38", "3,555", "5,333", "13", "3,375", "0,8205"},
     ""},
    {"7-7-7 with alpha 50: the equilateral rule overwrites a typed angle",
     {"7", "7", "7", "", "", "50"},
     {"7", "7", "7", "60", "60", "60", "6,062", "21,22", "21", "4,569", "2,021"},
     ""},
    {"a 10, alpha 30, beta 60: four passes",
     {"10", "", "", "60", "", "30"},
     {"10", "17,32", "20", "60", "90", "30", "17,32", "86,6", "47,32", "10", "3,66"},
     ""},
    {"sides of 12345",
     {"12345", "12345", "12345"},
     {"12345", "12345", "12345", "60", "60", "60", "1,069E04", "6,599E07", "3,704E04", "7127",
      "3563"},
     ""},
    {"1-10 with gamma 30: the law of sines gives the principal arcsin",
     {"1", "10", "", "", "30"},
     {"1", "10", "9,148", "33,13", "30", "3,133", "5", "2,5", "20,15", "9,148", "0,2481"},
     ""},
    {"P typed against the sides: p stays P/2 once set",
     {"5", "", "", "", "90", "30", "", "", "100"},
     {"5", "8,66", "10", "60", "90", "30", "771,6", "1929", "100", "5", "38,58"},
     ""},
    {"S and P only",
     {"", "", "", "", "", "", "", "6", "12"},
     {"", "", "", "", "", "", "", "6", "12", "", "1"},
     kShortOfData},
    {"all empty", {}, {}, kShortOfData},
    {"two angles of 100: a negative third angle is written",
     {"", "", "", "100", "", "100"},
     {"", "", "", "100", "-20", "100"},
     kShortOfData},
    {"a second click after a complete solve",
     {"3", "4", "5", "53,13", "90", "36,87", "4", "6", "12", "2,5", "1"},
     {"3", "4", "5", "53,13", "90", "36,87", "4", "6", "12", "2,5", "1"},
     ""},
};

TEST(SolveTriangle, FillsEveryQuantityItCanDerive) {
    for (const Solve& c : kSolves) {
        SCOPED_TRACE(c.name);
        TriangleTexts texts = c.given;
        EXPECT_EQ(SolveTriangle(texts, ','), c.message);
        EXPECT_EQ(texts, c.expected);
    }
}

TEST(SolveTriangle, WritesAndReadsWithTheSeparatorItIsGiven) {
    TriangleTexts texts{"3", "4", "6"};
    EXPECT_EQ(SolveTriangle(texts, '.'), "");
    EXPECT_EQ(texts, (TriangleTexts{"3", "4", "6", "36.34", "117.3", "26.38", "3.555", "5.333",
                                    "13", "3.375", "0.8205"}));
}

// A failing pass writes nothing; what the passes before it wrote stays.
struct Failure {
    const char* name;
    TriangleTexts given;
    TriangleTexts after;
    const char* message;
};

const Failure kFailures[] = {
    {"1-1-5: arccos of 2.5 in the first pass",
     {"1", "1", "5"},
     {"1", "1", "5"},
     "Invalid floating point operation"},
    {"1-3 with alpha 90: arcsin of 3 by the law of sines",
     {"1", "3", "", "", "", "90"},
     {"1", "3", "", "", "", "90"},
     "Invalid floating point operation"},
    {"1-1-5 with its angles typed: ha from Heron takes no clamp",
     {"1", "1", "5", "10", "10", "10"},
     {"1", "1", "5", "10", "10", "10"},
     "Invalid floating point operation"},
    {"S 6 with ha 0: a = 2S/ha",
     {"", "", "", "", "", "", "0", "6"},
     {"", "", "", "", "", "", "0", "6"},
     "Floating point division by zero"},
    {"1-2 with gamma 0: R = c/(2 sin 0) in the second pass keeps c from the first",
     {"1", "2", "", "", "0"},
     {"1", "2", "1", "", "0"},
     "Floating point division by zero"},
    {"sides of 1E300: S beyond the double range",
     {"1E300", "1E300", "1E300"},
     {"1E300", "1E300", "1E300"},
     "Floating point overflow"},
    {"a pasted text that is no number",
     {"3", "4", "1.5"},
     {"3", "4", "1.5"},
     "'1.5' is not a valid floating point value"},
    {"a pasted blank", {"3", " ", "5"}, {"3", " ", "5"}, "' ' is not a valid floating point value"},
};

TEST(SolveTriangle, AFailingPassWritesNothing) {
    for (const Failure& c : kFailures) {
        SCOPED_TRACE(c.name);
        TriangleTexts texts = c.given;
        try {
            SolveTriangle(texts, ',');
            ADD_FAILURE() << "no failure";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(texts, c.after);
    }
}

}  // namespace
