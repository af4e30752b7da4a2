// Checked floating-point steps. Each throws AppError with the exact message at the step that
// fails, so the first failing step of a computation decides what the user reads. Nothing here
// relies on hardware exception flags: every check is an explicit comparison.
//
// Underflow and inexact results pass silently; a result too small to represent becomes zero.
#pragma once

#include <cstdint>
#include <limits>


inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

// The extended format: the x87's own `long double` where the processor has it, otherwise the
// same format in software (CALCDESK_SOFT_EXTENDED, chosen in calc/CMakeLists.txt).
#if CALCDESK_SOFT_EXTENDED
#include "soft_extended.h"
using Extended = SoftExtended;
#else
static_assert(std::numeric_limits<long double>::digits == 64,
              "extended precision must be the 64-bit-mantissa format");
using Extended = long double;
#endif

// Throws kOverflow for an infinite value and kInvalidOperation for a NaN; returns `value`.
Extended CheckFinite(Extended value);

Extended CheckedAdd(Extended a, Extended b);
Extended CheckedSub(Extended a, Extended b);
Extended CheckedMul(Extended a, Extended b);
// x / 0 is a division by zero, 0 / 0 an invalid operation.
Extended CheckedDiv(Extended a, Extended b);
// ln 0 is a division by zero, ln of a negative value an invalid operation.
Extended CheckedLn(Extended x);
Extended CheckedSqrt(Extended x);
Extended CheckedExp(Extended x);
// Rounds to double precision; beyond the double range is an overflow.
double StoreDouble(Extended value);
// Round half to even / truncate toward zero to a 64-bit integer. A value of magnitude 2^63 or
// more (or a NaN) is an invalid operation.
std::int64_t RoundToInt64(Extended value);
std::int64_t TruncToInt64(Extended value);
