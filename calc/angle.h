// Angle functions shared by the calculator and the triangle solver. Each takes and returns a
// double; the work is done in extended precision and every result is rounded to double on
// return. Sine and cosine of an argument of magnitude 2^63 or more are 0, as on the x87.
#pragma once

#include "float_ops.h"

// π with a 64-bit mantissa.
inline constexpr Extended kPi = 3.14159265358979323851L;

// Extended-precision sine and cosine in radians (0 for |x| >= 2^63).
Extended SinExt(Extended x);
Extended CosExt(Extended x);

double DegToRad(double x);
double RadToDeg(double x);
double SinDeg(double x);
double CosDeg(double x);
