// Angle functions shared by the calculator and the triangle solver. Each takes and returns a
// double; the work is done in extended precision and every result is rounded to double on
// return. Sine and cosine of an argument of magnitude 2^63 or more are 0, as on the x87.
//
// Failures: a finite result beyond the double range is "Floating point overflow" (only
// RadToDeg of a huge argument gets there); CotDeg of a whole multiple of 180 divides by a zero
// sine ("Floating point division by zero"); ArcCosDeg and ArcSinRad of an argument of magnitude
// above 1 take the square root of a negative value ("Invalid floating point operation").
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
double TanDeg(double x);
double CotDeg(double x);
// From -90 to 90 degrees.
double ArcTanDeg(double x);
// From 0 to 180 degrees, and the same in radians.
double ArcCotDeg(double x);
double ArcCotRad(double x);
// These two use only x², so x and -x agree: from 0 to 90 degrees, and 0 to π/2 radians.
double ArcCosDeg(double x);
double ArcSinRad(double x);
