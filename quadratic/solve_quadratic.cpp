#include "solve_quadratic.h"

#include "float_ops.h"
#include "number_text.h"

namespace {

constexpr const char* kFullForm = "ax^2+bx+c=0";
constexpr const char* kNoConstantForm = "ax^2+bx=0";
constexpr const char* kLinearForm = "bx+c=0";
constexpr const char* kLinearNoConstantForm = "bx=0";
constexpr const char* kConstantOnlyError = "Ошибка: \u0441<>0!";  // Cyrillic es
constexpr const char* kZeroEqualsZeroForm = "0=0";
constexpr const char* kSquareOnlyForm = "ax^2=0";
constexpr const char* kNoLinearForm = "ax^2+c=0";
constexpr const char* kConstantBelowSquareError = "Ошибка: -c<0!";
constexpr const char* kQuotientError = "Ошибка: (-c)/a<0!";

// Two no-roots texts in different word order: a full equation with a negative discriminant,
// and every other case without roots.
constexpr const char* kNegativeDiscriminant = "корней нет!";
constexpr const char* kNoRoots = "нет корней!";
constexpr const char* kRootIsZero = "\u0445=0.";  // Cyrillic ha

double ReadCoefficient(const std::string& text, char separator) {
    return text.empty() ? 0.0 : ParseCalcNumber(text, separator);
}

// Every quantity is held as a double; StoreDouble is where one beyond that range fails.
double Held(Extended value) {
    return StoreDouble(value);
}

std::string OneRoot(double x, char separator) {
    return "x=" + FormatCalcNumber(x, separator) + ".";
}

std::string TwoRoots(double x1, double x2, char separator) {
    return "x1=" + FormatCalcNumber(x1, separator) + ";x2=" + FormatCalcNumber(x2, separator) + ".";
}

// a, b and c all non-zero: by the sign of the discriminant.
std::string FullEquationRoots(double a, double b, double c, char separator) {
    const double bSquared = Held(CheckedMul(b, b));
    const double fourAC = Held(CheckedMul(CheckedMul(4, a), c));
    const double d = Held(CheckedSub(bSquared, fourAC));
    const Extended twoA = CheckedMul(2, a);
    if (d > 0) {
        const Extended root = CheckedSqrt(d);
        const double x1 = Held(CheckedDiv(CheckedSub(-b, root), twoA));
        const double x2 = Held(CheckedDiv(CheckedAdd(-b, root), twoA));
        return TwoRoots(x1, x2, separator);
    }
    if (d == 0) {
        return OneRoot(Held(CheckedDiv(-b, twoA)), separator);
    }
    return kNegativeDiscriminant;
}

}  // namespace

QuadraticTexts SolveQuadratic(const std::string& aText, const std::string& bText,
                              const std::string& cText, char separator) {
    const double a = ReadCoefficient(aText, separator);
    const double b = ReadCoefficient(bText, separator);
    const double c = ReadCoefficient(cText, separator);

    if (a == 0) {
        if (b == 0) {
            return {c == 0 ? kZeroEqualsZeroForm : kConstantOnlyError, kNoRoots};
        }
        if (c == 0) {
            return {kLinearNoConstantForm, kRootIsZero};
        }
        return {kLinearForm, OneRoot(Held(CheckedDiv(-c, b)), separator)};
    }
    if (b != 0) {
        if (c == 0) {
            return {kNoConstantForm, TwoRoots(0, Held(CheckedDiv(-b, a)), separator)};
        }
        return {kFullForm, FullEquationRoots(a, b, c, separator)};
    }
    if (c == 0) {
        return {kSquareOnlyForm, kRootIsZero};
    }
    if ((a > 0) != (c > 0)) {
        const double root = Held(CheckedSqrt(Held(CheckedDiv(-c, a))));
        return {kNoLinearForm, TwoRoots(root, -root, separator)};
    }
    // a and c of one sign: no real roots. For a positive pair the text goes by comparing c
    // with a, not by any sign.
    if (a > 0 && c < a) {
        return {kConstantBelowSquareError, kNoRoots};
    }
    return {kQuotientError, kNoRoots};
}
