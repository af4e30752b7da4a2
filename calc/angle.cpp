#include "angle.h"

#include <cmath>

#include "app_error.h"
#include "extended_runtime.h"

namespace {

constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// The store of an extended result into a double: a finite value beyond the double range is an
// overflow; infinities and NaNs that came in as arguments pass through unchanged.
double ToDouble(Extended value) {
    const auto stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw AppError(kOverflow);
    }
    return stored;
}

// sqrt(1 / x² - 1), the tangent of the angle whose cosine is |x|; x is not 0.
double CosineToTangent(double x) {
    const Extended square = static_cast<Extended>(x) * x;
    return ToDouble(CheckedSqrt(CheckedDiv(1, square) - 1));
}

}  // namespace

Extended SinExt(Extended x) {
    return std::fabs(x) >= kTwoTo63 ? 0.0L : ExtendedSin(x);
}

Extended CosExt(Extended x) {
    return std::fabs(x) >= kTwoTo63 ? 0.0L : ExtendedCos(x);
}

double DegToRad(double x) {
    return ToDouble((kPi * x) / 180);
}

double RadToDeg(double x) {
    return ToDouble((180 * static_cast<Extended>(x)) / kPi);
}

double SinDeg(double x) {
    return ToDouble(SinExt(DegToRad(x)));
}

double CosDeg(double x) {
    return ToDouble(CosExt(DegToRad(x)));
}

double TanDeg(double x) {
    const double d = DegToRad(x);
    return ToDouble(CheckedDiv(SinExt(d), CosExt(d)));
}

double CotDeg(double x) {
    const double d = DegToRad(x);
    return ToDouble(CheckedDiv(CosExt(d), SinExt(d)));
}

double ArcTanDeg(double x) {
    return RadToDeg(ToDouble(std::atan(static_cast<Extended>(x))));
}

double ArcCotDeg(double x) {
    return ToDouble(90 - static_cast<Extended>(ArcTanDeg(x)));
}

double ArcCotRad(double x) {
    return DegToRad(ArcCotDeg(x));
}

double ArcCosDeg(double x) {
    return x == 0 ? 90 : ArcTanDeg(CosineToTangent(x));
}

double ArcSinRad(double x) {
    return x == 0 ? 0 : ArcCotRad(CosineToTangent(x));
}
