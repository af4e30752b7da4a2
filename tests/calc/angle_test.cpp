/*
 * Checks trigonometric functions and their inverses, in degrees and radians, by the text a result
 * shows and by the message of a failure. All of them take and return a double, so the tables hold
 * function pointers and Shown and Failure call through them. Shown formats with a decimal comma to
 * about four significant digits; where every bit matters, the tests compare the numbers
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "angle.h"
#include "app_error.h"
#include "number_text.h"

namespace {

using Angle = double (*)(double);

std::string Shown(Angle f, double x) {
    return FormatCalcNumber(f(x), ',');
}

// Only AppError is turned into text; another exception would escape and fail the test. The last
// string marks a call that returned normally.
std::string Failure(Angle f, double x) {
    try {
        f(x);
    } catch (const AppError& e) {
        return e.what();
    }
    return "(no failure)";
}

}  // namespace

TEST(Angle, PiHasTheSixtyFourBitMantissa) {
    // Sixteen hexadecimal digits starting with C fill exactly 64 bits; C.90F... is about 12.566,
    // and p-2 divides it by 4.
    EXPECT_EQ(kPi, 0xC.90FDAA22168C235p-2L);
    // From a magnitude of 2^63 the result is 0. The last argument below, 2^63 - 1024, is the
    // largest double under that limit and still gets a real cosine.
    EXPECT_EQ(SinExt(9223372036854775808.0L), 0);
    EXPECT_EQ(CosExt(-9223372036854775808.0L), 0);
    EXPECT_EQ(CosExt(9223372036854774784.0L), std::cos(9223372036854774784.0L));
}

TEST(Angle, FunctionsInDegreesAndRadians) {
    struct Case {
        const char* name;
        Angle f;
        double x;
        const char* shown;
    } cases[] = {
        {"DegToRad", DegToRad, 180, "3,142"},
        {"RadToDeg", RadToDeg, 1, "57,3"},
        {"SinDeg", SinDeg, 30, "0,5"},
        {"SinDeg", SinDeg, 180, "1,225E-16"},
        {"CosDeg", CosDeg, 60, "0,5"},
        {"CosDeg", CosDeg, -60, "0,5"},
        {"TanDeg", TanDeg, 45, "1"},
        {"TanDeg", TanDeg, 90, "1,633E16"},
        {"TanDeg", TanDeg, -45, "-1"},
        {"CotDeg", CotDeg, 90, "6,123E-17"},
        {"CotDeg", CotDeg, 45, "1"},
        {"ArcTanDeg", ArcTanDeg, 1, "45"},
        {"ArcTanDeg", ArcTanDeg, -1E300, "-90"},
        {"ArcCotDeg", ArcCotDeg, 1, "45"},
        {"ArcCotDeg", ArcCotDeg, -1, "135"},
        {"ArcCotRad", ArcCotRad, -1, "2,356"},
        {"ArcCosDeg", ArcCosDeg, 0.5, "60"},
        {"ArcCosDeg", ArcCosDeg, -0.5, "60"},
        {"ArcCosDeg", ArcCosDeg, 0, "90"},
        {"ArcCosDeg", ArcCosDeg, 1, "0"},
        {"ArcCosDeg", ArcCosDeg, 1E-300, "90"},
        {"ArcSinRad", ArcSinRad, 0.5, "0,5236"},
        {"ArcSinRad", ArcSinRad, -1, "1,571"},
        {"ArcSinRad", ArcSinRad, 0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(c.f, c.x), c.shown) << c.name << "(" << c.x << ")";
    }
    // Compared as doubles, so a difference that the formatted text would round away also fails.
    EXPECT_EQ(ArcCosDeg(0.3), ArcCosDeg(-0.3));
    EXPECT_EQ(ArcSinRad(0.3), ArcSinRad(-0.3));
}

TEST(Angle, FailuresOfTheAngleFunctions) {
    struct Case {
        const char* name;
        Angle f;
        double x;
        const char* message;
    } cases[] = {
        {"CotDeg", CotDeg, 0, "Floating point division by zero"},
        {"ArcCosDeg", ArcCosDeg, 1.5, "Invalid floating point operation"},
        {"ArcSinRad", ArcSinRad, -2, "Invalid floating point operation"},
        {"RadToDeg", RadToDeg, 1E308, "Floating point overflow"},
        // The tangent sqrt(1 / x² - 1) of a subnormal x is beyond the double range.
        {"ArcCosDeg", ArcCosDeg, 5E-324, "Floating point overflow"},
    };
    // RadToDeg overflows because 1E308 times about 57.3 exceeds the largest double, about 1.8E308.
    for (const Case& c : cases) {
        EXPECT_EQ(Failure(c.f, c.x), c.message) << c.name << "(" << c.x << ")";
    }
}
