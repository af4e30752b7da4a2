// The operations that the calculator's "=" applies: the operation codes 0 to 24 and 255 (none),
// the text each one shows in the operation indicator, and ApplyOperation, which computes a code's
// result from the display value A and the entry value X.
//
// ApplyOperation first rounds X to a 64-bit whole number, so an X of magnitude 2^63 or more fails
// every code with "Invalid floating point operation" before anything else is computed. After that
// the steps of each code run in a fixed order and the first that fails decides the message
// ("Floating point division by zero", "Invalid floating point operation", "Floating point
// overflow"); see float_ops.h.
//
// Code 14 ("^n", power.h) gives the result of its loop of products rounded to double, bit for bit,
// for every A the display can hold: the loops of the display values near ±1 are tabulated when
// the program is built, and every other display value's loop ends within 32,768 steps. For any
// other A it follows the loop for the first 524,288 steps. Past them it answers at once: with the
// loop's end where that is certain before the count runs out (the value that one more step no
// longer changes, or "Floating point overflow"), otherwise with the power itself rounded to
// double ("Floating point overflow" beyond the double range), never below the value where the
// loop settles. Its four digits are the loop's wherever the rounding of every step cannot move
// them; they can differ near a rounding boundary of the fourth digit or once the product is
// subnormal.
#pragma once

#include <cstdint>
#include <string>

#include "float_ops.h"
#include "power.h"

enum AngleMode : std::uint8_t { Radians = 0, Degrees = 1 };

enum OperationCode : std::uint8_t {
    opSubtract = 0,
    opAdd = 1,
    opMultiply = 2,
    opDivide = 3,
    opCos = 4,
    opSin = 5,
    opTan = 6,
    opCot = 7,
    opSquare = 8,
    opSquareRoot = 9,
    opCube = 10,
    opLg = 11,
    opLog = 12,
    opRoot = 13,
    opPower = 14,
    opPercent = 15,
    opExp = 16,
    opReciprocal = 17,
    opLn = 18,
    opRandom = 19,
    opArcTan = 20,
    opArcCos = 21,
    opArcCot = 22,
    opArcSin = 23,
    opFactorial = 24,
    opNone = 255,
};

// "-", "+", ..., "!" for the codes 0 to 24; empty for opNone.
const char* OperationIndicatorText(std::uint8_t op);

// The result text of code `op` (0 to 24) for A and X, made by FormatCalcNumber.
std::string ApplyOperation(std::uint8_t op, double a, double x, AngleMode angleMode,
                           char separator);

// Code 24: 1 × 2 × ... × n in extended precision for n > 0, 0 for n = 0, 1 for n < 0.
Extended Factorial(std::int32_t n);

// Code 19: a whole number drawn uniformly from 0 to n - 1 (n >= 1), from n + 1 to 0 (n <= -1),
// or 0 (n = 0), from a generator seeded anew from a clock for this draw.
std::int64_t RandomWholeNumber(std::int64_t n);
