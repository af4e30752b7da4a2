// The loop of code 14, "^n", done literally: r := A, then r := r × A once per step, each product
// worked in extended precision and rounded to double. power.h answers every count with it; the
// build-time table of power_table.cpp is made with it, so the two cannot disagree.
#pragma once

#include <cstdint>

#include "float_ops.h"

// One step: the product in extended precision, rounded to double (as StoreDouble, whose overflow
// check the loop does itself).
inline double PowerStep(double r, double a) {
    return static_cast<double>(static_cast<Extended>(r) * a);
}

// How a stretch of the loop ended.
enum class LoopStop : std::uint8_t {
    Counted,   // every step asked for was done
    Stays,     // the next step keeps the magnitude, and so does every step after it
    Overflow,  // the next step overflows
};

struct LoopStretch {
    double value;         // the value after `steps` steps (with its sign)
    std::uint64_t steps;  // the steps done; fewer than asked when the loop stopped
    LoopStop stop;
};

// Follows the loop r := r × a from r for at most `steps` steps, stopping where the value stays or
// the next product overflows. Rounding is symmetric in the sign, so the magnitudes of the loop for
// -a are those for a.
LoopStretch FollowLoop(double a, double r, std::uint64_t steps);

// The build-time table of the loops of the display values near ±1 (power_table_generator.cpp):
// each loop's value every kCheckpointInterval steps, so that from a checkpoint at most one
// interval of steps remains: a third of a millisecond here (about 10 ns a step, subnormal
// values included).
inline constexpr std::uint64_t kCheckpointInterval = std::uint64_t{1} << 15;

// One tabulated loop: its magnitude's values at the counts k × kCheckpointInterval below `end`,
// k = 1, 2, ..., held from `first` on in the table's list of checkpoints.
struct TabulatedLoop {
    double magnitude;   // |A|
    std::uint64_t end;  // from this count on the result is `settled`, or the overflow
    double settled;     // where the loop stays (|A| < 1)
    bool overflows;     // |A| > 1: the product overflows at the count `end`
    std::uint32_t first;
};
