/*
 * Turns an operation code and the operands A and X into result text. ApplyOperation rounds X to a
 * whole number, Compute picks the calculation for the code, and FormatCalcNumber writes the value.
 * Failures leave as exceptions, so no partial text is returned. Nothing is kept between calls: the
 * angle mode and the separator arrive as arguments, and the random generator is built for each
 * draw.
 */
#include "operation.h"

#include <chrono>
#include <cmath>
#include <random>

#include "angle.h"
#include "app_error.h"
#include "number_text.h"

namespace {

// Indexed directly by operation code, so the order must match OperationCode: entry 14 is "^n" for
// opPower. A code inserted in one place and not the other shifts every later text.
constexpr const char* kIndicatorTexts[] = {
    "-",  "+",         "*",     "/",      "cos",    "sin",    "tg", "ctg", "^2",
    "r2", "^3",        "lg",    "log",    "rn",     "^n",     "%",  "exp", "1/x",
    "ln", "randomize", "arctg", "arccos", "arcctg", "arcsin", "!",
};

Extended Cos(double x, AngleMode mode) {
    return mode == Degrees ? CosDeg(x) : CosExt(x);
}

Extended Sin(double x, AngleMode mode) {
    return mode == Degrees ? SinDeg(x) : SinExt(x);
}

Extended Tan(double x, AngleMode mode) {
    // The radian branch divides sine by cosine through CheckedDiv; Cot swaps the two operands. The
    // degree branch leaves the whole calculation to TanDeg.
    return mode == Degrees ? TanDeg(x) : StoreDouble(CheckedDiv(SinExt(x), CosExt(x)));
}

Extended Cot(double x, AngleMode mode) {
    return mode == Degrees ? CotDeg(x) : StoreDouble(CheckedDiv(CosExt(x), SinExt(x)));
}

Extended ArcTan(double x, AngleMode mode) {
    return mode == Degrees ? ArcTanDeg(x) : std::atan(static_cast<Extended>(x));
}

Extended ArcCos(double x, AngleMode mode) {
    // The arccosine is worked out in degrees and converted for radians. ArcSin goes the other way,
    // from radians to degrees.
    return mode == Degrees ? ArcCosDeg(x) : DegToRad(ArcCosDeg(x));
}

Extended ArcCot(double x, AngleMode mode) {
    return mode == Degrees ? ArcCotDeg(x) : ArcCotRad(x);
}

Extended ArcSin(double x, AngleMode mode) {
    return mode == Degrees ? RadToDeg(ArcSinRad(x)) : ArcSinRad(x);
}

// ln X / ln A: ln X is taken first, so its failure is the one reported.
Extended Logarithm(double a, double x) {
    const Extended lnX = CheckedLn(x);
    const Extended lnA = CheckedLn(a);
    return StoreDouble(CheckedDiv(lnX, lnA));
}

// The X-th root of |A| as e^(ln |A| / X); the sign of A is dropped.
Extended Root(double a, double x) {
    // Dropping the sign lets the logarithm accept a negative A: A = -8 and X = 3 give e^(ln 8 / 3)
    // = 2.
    const Extended magnitude = a >= 0 ? static_cast<Extended>(a) : a * -1.0L;
    return StoreDouble(CheckedExp(CheckedDiv(CheckedLn(magnitude), x)));
}

// Unary codes work on X and ignore A. Only opRandom and opFactorial read `whole`; the others use X
// unrounded.
Extended Compute(std::uint8_t op, double a, double x, std::int64_t whole, AngleMode mode) {
    const Extended ea = a;
    const Extended ex = x;
    switch (op) {
        case opSubtract:
            return CheckedSub(ea, ex);
        case opAdd:
            return CheckedAdd(ea, ex);
        case opMultiply:
            return CheckedMul(ea, ex);
        case opDivide:
            return CheckedDiv(ea, ex);
        case opCos:
            return Cos(x, mode);
        case opSin:
            return Sin(x, mode);
        case opTan:
            return Tan(x, mode);
        case opCot:
            return Cot(x, mode);
        case opSquare:
            return CheckedMul(ex, ex);
        case opSquareRoot:
            return CheckedSqrt(ex);
        case opCube:
            return CheckedMul(CheckedMul(ex, ex), ex);
        case opLg:
            return StoreDouble(CheckedDiv(CheckedLn(ex), CheckedLn(10)));
        case opLog:
            return Logarithm(a, x);
        case opRoot:
            return Root(a, x);
        case opPower:
            return PowerByRepeatedMultiplication(a, x);
        case opPercent:
            // A as a percentage of X: A = 50 and X = 200 give 5000 / 200 = 25.
            return StoreDouble(CheckedDiv(CheckedMul(ea, 100), ex));
        case opExp:
            return CheckedExp(ex);
        case opReciprocal:
            return CheckedDiv(1, ex);
        case opLn:
            return CheckedLn(ex);
        case opRandom:
            return static_cast<Extended>(RandomWholeNumber(whole));
        case opArcTan:
            return ArcTan(x, mode);
        case opArcCos:
            return ArcCos(x, mode);
        case opArcCot:
            return ArcCot(x, mode);
        case opArcSin:
            return ArcSin(x, mode);
        // The count is the low 32 bits of the rounded X, read as a signed number.
        case opFactorial:
            // Higher bits are discarded: 4294967301 (2^32 + 5) becomes 5 and yields 120, while
            // 2147483648 becomes negative and yields 1.
            return Factorial(static_cast<std::int32_t>(static_cast<std::uint32_t>(whole)));
        default:
            throw AppError(kInvalidOperation);
    }
}

}  // namespace

const char* OperationIndicatorText(std::uint8_t op) {
    return op < std::size(kIndicatorTexts) ? kIndicatorTexts[op] : "";
}

std::string ApplyOperation(std::uint8_t op, double a, double x, AngleMode angleMode,
                           char separator) {
    const std::int64_t whole = RoundToInt64(x);
    return FormatCalcNumber(Compute(op, a, x, whole, angleMode), separator);
}

Extended Factorial(std::int32_t n) {
    if (n == 0) {
        return 0;
    }
    if (n < 0) {
        return 1;
    }
    // Leaves the extended range at 1755!, so the loop never runs long. The growing product can
    // only overflow, never become NaN; the check stays in the loop because a call per factor
    // (an extended value passed through memory) costs five times the multiplication.
    Extended product = 1;
    // Starting at 2 leaves 1 for n = 1. The overflow exception also ends the loop long before `i`
    // could pass the largest 32-bit value.
    for (std::int32_t i = 2; i <= n; ++i) {
        product *= i;
        if (std::isinf(product)) {
            throw AppError(kOverflow);
        }
    }
    return product;
}

std::int64_t RandomWholeNumber(std::int64_t n) {
    if (n == 0) {
        return 0;
    }
    const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937_64 generator(static_cast<std::uint64_t>(seed));
    // Both bounds are inclusive: n = 6 draws from 0 to 5, n = -6 from -5 to 0. Zero must have
    // returned earlier, since it would give the reversed range 1 to 0, which the distribution does
    // not allow.
    std::uniform_int_distribution<std::int64_t> draw(n > 0 ? 0 : n + 1, n > 0 ? n - 1 : 0);
    return draw(generator);
}
