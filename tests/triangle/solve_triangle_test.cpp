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
    {"a 1, c 2, alpha 30: an arcsin of exactly 1 gives the right angle",
     {"1", "", "2", "", "", "30"},
     {"1", "1,732", "2", "60", "90", "30", "1,732", "0,866", "4,732", "1", "0,366"},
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
        // A row that fails where it should solve is reported as that row, and the next rows run.
        try {
            EXPECT_EQ(SolveTriangle(texts, ','), c.message);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(texts, c.expected);
    }
}

TEST(SolveTriangle, WritesAndReadsWithTheSeparatorItIsGiven) {
    TriangleTexts texts{"3", "4", "6"};
    EXPECT_EQ(SolveTriangle(texts, '.'), "");
    EXPECT_EQ(texts, (TriangleTexts{"3", "4", "6", "36.34", "117.3", "26.38", "3.555", "5.333",
                                    "13", "3.375", "0.8205"}));
}

// Every derivation entry, given only the quantities it needs: it is the one entry of its target
// that applies in the first pass, so the target's field holds its value, and a filled field is
// never written again. The inputs are taken from sides 6, 5, 7, angles 40, 70, 50, height 3, area
// 12, perimeter 20 and inradius 3, which do not fit together, so no two formulas share a value by
// chance; the angles from the law of cosines come from obtuse triangles, where a later pass's
// arcsin would give another angle.
struct EntryCase {
    const char* entry;
    TriangleTexts given;
    TriangleQuantity target;
    const char* value;
};

// Field order: a, b, c, β (ABC), γ (BCA), α (CAB), ha, S, P, R, r.
const EntryCase kEntryCases[] = {
    {"a 1: law of cosines", {"", "5", "7", "", "", "50"}, kSideA, "5,386"},
    {"a 2: P - (b + c)", {"", "5", "7", "", "", "", "", "", "20"}, kSideA, "8"},
    {"a 3: 2S / ha", {"", "", "", "", "", "", "3", "12"}, kSideA, "8"},
    {"a 4: b sin α / sin β", {"", "5", "", "40", "", "50"}, kSideA, "5,959"},
    {"a 5: c sin α / sin γ", {"", "", "7", "", "70", "50"}, kSideA, "5,706"},
    {"b 1: law of cosines", {"6", "", "7", "40"}, kSideB, "4,544"},
    {"b 2: P - (a + c)", {"6", "", "7", "", "", "", "", "", "20"}, kSideB, "7"},
    {"b 3: a sin β / sin α", {"6", "", "", "40", "", "50"}, kSideB, "5,035"},
    {"b 4: c sin β / sin γ", {"", "", "7", "40", "70"}, kSideB, "4,788"},
    {"c 1: law of cosines", {"6", "5", "", "", "70"}, kSideC, "6,362"},
    {"c 2: P - (a + b)", {"6", "5", "", "", "", "", "", "", "20"}, kSideC, "9"},
    {"c 3: a sin γ / sin α", {"6", "", "", "", "70", "50"}, kSideC, "7,36"},
    {"c 4: b sin γ / sin β", {"", "5", "", "40", "70"}, kSideC, "7,31"},
    {"β 1: arcsin(b sin α / a)", {"6", "5", "", "", "", "50"}, kBeta, "39,67"},
    {"β 2: arcsin(b sin γ / c)", {"", "5", "7", "", "70"}, kBeta, "42,16"},
    {"β 3: 180 - (γ + α)", {"", "", "", "", "70", "50"}, kBeta, "60"},
    {"β 4: law of cosines", {"6", "5", "7"}, kBeta, "44,42"},
    {"γ 1: arcsin(c sin α / a)", {"6", "", "7", "", "", "50"}, kGamma, "63,34"},
    {"γ 2: arcsin(c sin β / b)", {"", "5", "7", "40"}, kGamma, "64,15"},
    {"γ 3: 180 - (β + α)", {"", "", "", "40", "", "50"}, kGamma, "90"},
    {"γ 4: law of cosines, obtuse", {"3", "4", "6"}, kGamma, "117,3"},
    {"α 1: arcsin(a sin γ / c)", {"6", "", "7", "", "70"}, kAlpha, "53,65"},
    {"α 2: arcsin(a sin β / b)", {"6", "5", "", "40"}, kAlpha, "50,47"},
    {"α 3: 180 - (β + γ)", {"", "", "", "40", "70"}, kAlpha, "70"},
    {"α 4: law of cosines, obtuse", {"6", "3", "4"}, kAlpha, "117,3"},
    {"ha 1: 2S / a", {"6", "", "", "", "", "", "", "12"}, kHeightA, "4"},
    {"ha 2: Heron", {"6", "5", "7"}, kHeightA, "4,899"},
    {"S 1: Heron", {"6", "5", "7"}, kArea, "14,7"},
    {"S 2: a ha / 2", {"6", "", "", "", "", "", "3"}, kArea, "9"},
    {"S 3: P r / 2", {"", "", "", "", "", "", "", "", "20", "", "3"}, kArea, "30"},
    {"S 4: sin γ a b / 2", {"6", "5", "", "", "70"}, kArea, "14,1"},
    {"P 1: a + b + c", {"6", "5", "7"}, kPerimeter, "18"},
    {"P 2: 2S / r", {"", "", "", "", "", "", "", "12", "", "", "3"}, kPerimeter, "8"},
    {"R 1: abc / 4S", {"6", "5", "7", "", "", "", "", "12"}, kCircumradius, "4,375"},
    {"R 2: a / (2 sin α)", {"6", "", "", "", "", "50"}, kCircumradius, "3,916"},
    {"R 3: b / (2 sin β)", {"", "5", "", "40"}, kCircumradius, "3,889"},
    {"R 4: c / (2 sin γ)", {"", "", "7", "", "70"}, kCircumradius, "3,725"},
    {"r: 2S / P", {"", "", "", "", "", "", "", "12", "20"}, kInradius, "1,2"},
};

TEST(SolveTriangle, EveryEntryFillsItsTargetFromItsOwnInputs) {
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.entry);
        TriangleTexts texts = c.given;
        try {
            SolveTriangle(texts, ',');
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(texts[c.target], c.value);
    }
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
