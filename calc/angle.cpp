#include "angle.h"

#include <cmath>

namespace {

constexpr Extended kTwoTo63 = 9223372036854775808.0L;

}  // namespace

Extended SinExt(Extended x) { return std::fabs(x) < kTwoTo63 ? std::sin(x) : 0.0L; }

Extended CosExt(Extended x) { return std::fabs(x) < kTwoTo63 ? std::cos(x) : 0.0L; }

double DegToRad(double x) { return static_cast<double>((kPi * x) / 180); }

double RadToDeg(double x) { return static_cast<double>((180 * static_cast<Extended>(x)) / kPi); }

double SinDeg(double x) { return static_cast<double>(SinExt(DegToRad(x))); }

double CosDeg(double x) { return static_cast<double>(CosExt(DegToRad(x))); }
