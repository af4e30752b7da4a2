// The quadratic-equation solver for a·x² + b·x + c = 0, without any toolkit: from the three
// coefficient texts it makes the form text (Label20) and the result text (Label21). Every
// combination of zero, positive and negative coefficients has its own fixed texts; numbers in
// the result are written by FormatCalcNumber.
//
// An empty text is the coefficient 0; any other text is read by ParseCalcNumber, in the order a,
// b, c, and the first that cannot be read fails with its "'...' is not a valid floating point
// value". Each quantity (b², 4·a·c, the discriminant, the roots, -b/a, -c/b, -c/a) is worked out
// from the double coefficients and held as a double; one beyond the double range fails with
// "Floating point overflow". The function either returns both texts or throws AppError, so a
// caller that sets its labels from the result leaves them alone on every failure.
#pragma once

#include <string>

struct QuadraticTexts {
    std::string form;    // the form of the equation, e.g. "bx+c=0", or an error text
    std::string result;  // the roots, or why there are none
};

QuadraticTexts SolveQuadratic(const std::string& aText, const std::string& bText,
                              const std::string& cText, char separator);
