// The number texts of the calculator, the triangle solver and the quadratic solver.
//
// FormatCalcNumber writes a value in the general format with four significant digits: fixed
// notation for decimal exponents from -3 to 4, otherwise "d,dddE-XX" with at least two exponent
// digits and never a "+". ParseCalcNumber reads a text back into a double. Both take the decimal
// separator as a value and never look at the C library locale.
//
// ParseCalcNumber fails with "'<text>' is not a valid floating point value" for a text that is
// not a number, and with "Floating point overflow" for a number beyond the double range.
#pragma once

#include <string>

#include "float_ops.h"

// "'%s' is not a valid floating point value" for `text`.
std::string InvalidNumberMessage(const std::string& text);

std::string FormatCalcNumber(Extended value, char separator);

double ParseCalcNumber(const std::string& text, char separator);
