// Code 14, "^n": A multiplied by itself once for every whole count from 1 below X, each product
// rounded to double (ceil(X) - 1 multiplications; none for X <= 1); the loop is power_loop.h.
//
// Followed literally, that loop runs about 745 / (1 - |A|) steps before the value stops changing
// (|A| < 1) and about 710 / (|A| - 1) before it overflows (|A| > 1), so for |A| close to 1 it can
// take minutes.
//
// Every "^n" from the keypad is the loop's own result, bit for bit, within a millisecond. The
// display holds a text of four significant digits, so A is one of finitely many values, and only
// those near ±1 run past kCheckpointInterval steps (with today's interval 0,9777 … 0,9999 and
// 1,001 … 1,021, of either sign). Their loops are run once when the program is built
// (power_table_generator.cpp): the table holds each one's value at regular checkpoints and its
// end, and "^n" starts from the last checkpoint at or below the count and follows the rest, at
// most one interval of steps. Every other display value's loop ends within kCheckpointInterval
// steps and is followed to its end.
//
// Any other A, which only a direct call can give, is answered within a few milliseconds:
// - The first kFollowedSteps multiplications are done one by one, so whenever the loop ends
//   within them (the count runs out, the value stops changing, the product overflows) the result
//   is the loop's own, bit for bit. This covers A = 0, ±1, every A far from ±1 and every count up
//   to about half a million.
// - Past that, where the end of the loop is certain before the count runs out, the result is that
//   end: for |A| < 1 the largest value at most |A| that one rounded step leaves unchanged (the
//   loop can stop nowhere else), with the sign the count gives; for |A| > 1 "Floating point
//   overflow". The end counts as certain from an upper bound on the steps the loop still needs,
//   and the overflow from a lower bound on the product.
// - Between the two, the result is the value the loop has reached after its first
//   kFollowedSteps multiplications times |A| raised to the remaining count, worked in extended
//   precision and rounded to double; "Floating point overflow" when that is beyond the double
//   range; for |A| < 1 never below the value where the loop stops. Each rounded step changes the
//   product by at most 2^-53 of itself, so where both ends of the interval that this allows give
//   the same four digits, those are the loop's digits; near a rounding boundary of the fourth
//   digit, or once the product is subnormal, the shown digits can differ from the loop's.
#pragma once

#include <cstdint>
#include <span>

#include "power_loop.h"

// For A outside the table: the multiplications done one by one before the rest is worked out
// (about 5 ms, 10 ns each).
inline constexpr std::uint64_t kFollowedSteps = std::uint64_t{1} << 19;

// How a result of RaiseByCount was obtained.
enum class PowerBasis : std::uint8_t {
    Tabulated,  // from the build-time table and the steps after its checkpoint: bit for bit
    Followed,   // every multiplication done: the loop's value, bit for bit
    LoopEnd,    // the loop's end, certain before the count runs out: bit for bit
    Bounded,    // worked out; the bounds of the loop's value show the same four digits
    Estimated,  // worked out; the loop's four digits may differ
};

struct PowerOutcome {
    double value;  // meaningless when `overflow`
    bool overflow;
    PowerBasis basis;
};

// A multiplied by itself `steps` times, as above; an overflow is reported, not thrown.
PowerOutcome RaiseByCount(double a, std::uint64_t steps);

// The loop from r, its value after kFollowedSteps multiplications, worked out for `remaining`
// more (the second and third cases above); |a| must be neither 0 nor 1, r not a value the loop
// keeps.
PowerOutcome WorkOutRemainingSteps(double a, double r, std::uint64_t remaining);

// Code 14 for A and X; throws "Floating point overflow" when the power is beyond the double range.
double PowerByRepeatedMultiplication(double a, double x);

// For 0 < m < 1: the largest r <= start (r >= 0) that one rounded step r × m keeps unchanged,
// which is where the loop from `start` (start >= 0) stops.
double LargestSettledValue(double m, double start);

// The build-time table, ascending by magnitude (power_loop.h).
std::span<const TabulatedLoop> PowerTable();
