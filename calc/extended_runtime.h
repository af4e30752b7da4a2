#pragma once

// The extended-precision services of the C and C++ runtime that the calculator relies on. The
// GNU runtime has them as the standard names them (extended_runtime_gnu.cpp); MinGW's, in the
// Windows build, reads long double texts through double and with the C locale's decimal point,
// reduces sine and cosine arguments with the processor's 66-bit pi, and is a few units in the
// last place away from glibc in the arcsine, arccosine and exponential (up to a hundred in the
// arccosine near 1), so extended_runtime_mingw.cpp does all of these its own way.

#include <charconv>

#include "float_ops.h"

// std::from_chars for an extended value: [first, last) is decimal text ("<digits>.<digits>e<n>");
// a value below or beyond the extended range is result_out_of_range, and value is then unchanged.
// The C locale plays no part.
std::from_chars_result ReadExtended(const char* first, const char* last, Extended& value);

// Sine and cosine of x in radians, to the precision of an extended value (|x| below 2^63).
Extended ExtendedSin(Extended x);
Extended ExtendedCos(Extended x);
// Arcsine and arccosine of x in [-1, 1], in radians.
Extended ExtendedArcSin(Extended x);
Extended ExtendedArcCos(Extended x);
// e raised to x: infinity above the extended range, 0 for a result too small for it.
Extended ExtendedExp(Extended x);
