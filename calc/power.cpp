#include "power.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>

#include "app_error.h"
#include "float_ops.h"
#include "number_text.h"
#include "power_table.h"

namespace {

double Below(double r) {
    return std::nextafter(r, 0.0);
}

// Positive doubles are ordered as their bit patterns.
std::uint64_t Bits(double r) {
    return std::bit_cast<std::uint64_t>(r);
}
double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// The binary exponent of the extended product r × m (r > 0), INT_MIN for r = 0.
int ProductExponent(double r, double m) {
    return r == 0 ? INT_MIN : std::ilogb(static_cast<Extended>(r) * m);
}

// The smallest double r >= 0 whose product r × m has an exponent of at least `exponent`.
double LowestWithProductExponent(int exponent, double m) {
    double r = static_cast<double>(std::ldexp(1.0L, exponent) / m);
    while (r > 0 && ProductExponent(Below(r), m) >= exponent) {
        r = Below(r);
    }
    while (ProductExponent(r, m) < exponent) {
        r = std::nextafter(r, DBL_MAX);
    }
    return r;
}

// Steps the loop from r (0 < r < 1, 0.5 < m < 1) may still need before it reaches `settled`:
// an upper bound, UINT64_MAX when none can be given.
std::uint64_t StepsToSettle(double m, double r, double settled) {
    // One rounded step: the exact product, rounded to 64 bits (relative error 2^-64), then to
    // double (2^-53 for a normal result, half a unit of 2^-1074 for a subnormal one).
    const Extended u = std::ldexp(1.0L, -53) + std::ldexp(1.0L, -63);
    const Extended eps = 1 - static_cast<Extended>(m);  // exact
    const Extended unit = std::ldexp(1.0L, -1074);
    Extended steps = 0;
    // While the value is normal it shrinks by at least m × (1 + u) per step.
    Extended k = r / unit;  // the value in units of the smallest subnormal
    if (r >= DBL_MIN) {
        const Extended shrink = -(std::log1p(-eps) + std::log1p(u));
        if (!(shrink > 0)) {
            return UINT64_MAX;
        }
        steps += std::ceil(std::log(r / DBL_MIN) / shrink) + 1;
        k = std::ldexp(1.0L, 52);
    }
    // Subnormal: k -> k × m rounded to a whole number, at most k × m + c, so k - c/eps shrinks by
    // m per step until k <= (1 + c)/eps; from there every step takes at least one unit off until
    // the settled value.
    const Extended c = 0.5L + std::ldexp(1.0L, -12);
    const Extended excess = (k - c / eps) * eps;
    if (excess > 1) {
        steps += std::ceil(std::log(excess) / -std::log1p(-eps)) + 1;
    }
    const Extended last = std::floor((1 + c) / eps) + 1 - settled / unit;
    steps += std::max<Extended>(last, 0) + 2;
    return steps < 0x1p64L ? static_cast<std::uint64_t>(steps) : UINT64_MAX;
}

}  // namespace

PowerOutcome WorkOutRemainingSteps(double a, double r, std::uint64_t remaining) {
    const double m = std::fabs(a);
    const double magnitude = std::fabs(r);
    const bool negative = std::signbit(r) != (std::signbit(a) && remaining % 2 == 1);
    const auto withSign = [negative](double v) { return negative ? -v : v; };
    const auto count = static_cast<Extended>(remaining);  // exact: 64-bit mantissa
    const Extended power = magnitude * std::exp(count * std::log1p(static_cast<Extended>(m) - 1));
    // The loop's value lies within power × (1 ± u)^remaining; the margin covers the rounding of
    // the logarithm, the exponential and their product.
    const Extended u = std::ldexp(1.0L, -53) + std::ldexp(1.0L, -63);
    const Extended margin = std::ldexp(1.0L, -46);
    const Extended low = power * std::exp(count * std::log1p(-u)) * (1 - margin);
    const Extended high = power * std::exp(count * std::log1p(u)) * (1 + margin);
    const auto sameDigits = [](Extended x, Extended y) {
        return FormatCalcNumber(x, ',') == FormatCalcNumber(y, ',');
    };

    if (m > 1) {
        if (low > static_cast<Extended>(DBL_MAX)) {
            return {0, true, PowerBasis::LoopEnd};
        }
        const PowerBasis basis = high < static_cast<Extended>(DBL_MAX) && sameDigits(low, high)
                                     ? PowerBasis::Bounded
                                     : PowerBasis::Estimated;
        const auto value = static_cast<double>(power);
        if (std::isinf(value)) {
            return {0, true, basis};
        }
        return {withSign(value), false, basis};
    }

    const double settled = LargestSettledValue(m, magnitude);
    if (remaining >= StepsToSettle(m, magnitude, settled)) {
        return {withSign(settled), false, PowerBasis::LoopEnd};
    }
    // The loop never goes below the value where it settles.
    const Extended floor = settled;
    const PowerBasis basis =
        low >= static_cast<Extended>(DBL_MIN) && sameDigits(std::max(low, floor), high)
            ? PowerBasis::Bounded
            : PowerBasis::Estimated;
    return {withSign(std::max(static_cast<double>(power), settled)), false, basis};
}

std::span<const TabulatedLoop> PowerTable() {
    return kPowerTable;
}

namespace {

const TabulatedLoop* FindTabulated(double magnitude) {
    const auto* found =
        std::lower_bound(std::begin(kPowerTable), std::end(kPowerTable), magnitude,
                         [](const TabulatedLoop& loop, double m) { return loop.magnitude < m; });
    return found != std::end(kPowerTable) && found->magnitude == magnitude ? found : nullptr;
}

// The loop's value after `steps` steps, from the table: its end, or the last checkpoint at or
// below the count and the steps after it.
PowerOutcome FromTable(const TabulatedLoop& loop, double a, std::uint64_t steps) {
    // The value after n steps is A^(n+1) in sign: negative for a negative A and an even count.
    const bool negative = std::signbit(a) && steps % 2 == 0;
    if (steps >= loop.end) {
        if (loop.overflows) {
            return {0, true, PowerBasis::Tabulated};
        }
        return {negative ? -loop.settled : loop.settled, false, PowerBasis::Tabulated};
    }
    const std::uint64_t checkpoint = steps / kCheckpointInterval;  // 0 for A itself
    const std::uint64_t count = checkpoint * kCheckpointInterval;
    const double start =
        checkpoint == 0 ? loop.magnitude : kPowerCheckpoints[loop.first + checkpoint - 1];
    // Below `end` the loop neither stays nor overflows.
    const double value = FollowLoop(loop.magnitude, start, steps - count).value;
    return {negative ? -value : value, false, PowerBasis::Tabulated};
}

}  // namespace

PowerOutcome RaiseByCount(double a, std::uint64_t steps) {
    if (const TabulatedLoop* loop = FindTabulated(std::fabs(a))) {
        return FromTable(*loop, a, steps);
    }
    const LoopStretch followed = FollowLoop(a, a, std::min(steps, kFollowedSteps));
    switch (followed.stop) {
        case LoopStop::Overflow:
            return {0, true, PowerBasis::Followed};
        case LoopStop::Stays: {
            // Rounding is symmetric in the sign, so from here on every step keeps the magnitude
            // and a negative A only flips the sign: negative after an even count.
            const double m = std::fabs(followed.value);
            return {std::signbit(a) && steps % 2 == 0 ? -m : m, false, PowerBasis::Followed};
        }
        case LoopStop::Counted:
            break;
    }
    if (followed.steps == steps) {
        return {followed.value, false, PowerBasis::Followed};
    }
    return WorkOutRemainingSteps(a, followed.value, steps - followed.steps);
}

double PowerByRepeatedMultiplication(double a, double x) {
    // The counter runs 1, 2, 3, ... while it is below X: ceil(X) - 1 multiplications.
    const std::uint64_t steps = x > 1 ? static_cast<std::uint64_t>(std::ceil(x)) - 1 : 0;
    const PowerOutcome outcome = RaiseByCount(a, steps);
    if (outcome.overflow) {
        throw AppError(kOverflow);
    }
    return outcome.value;
}

double LargestSettledValue(double m, double start) {
    // Below 1/2 even the smallest subnormal rounds to 0.
    if (!(m > 0.5) || !(start > 0)) {
        return 0;
    }
    // Split the values up to `start` by the exponent of their extended product q = r × m. Within
    // one part the grids are fixed: q is rounded to 64 bits on a grid on which r lies, so r - q is
    // r × (1 - m) rounded to that grid and grows with r; and r stays when q rounds back to r on
    // the double grid G of the product, that is when r - q < G/2 (or = G/2 with r an even
    // multiple of G). So in each part the r with r - q <= G/2 form a first stretch, and the
    // largest value that stays is its last element or the one below it. The parts are searched
    // from the top.
    const int top = ProductExponent(start, m);
    double upper = start;
    for (int exponent = top; exponent >= -1076; --exponent) {
        const double lower = LowestWithProductExponent(exponent, m);
        const double hi = upper;
        upper = lower > 0 ? Below(lower) : 0;
        if (lower > hi || lower == 0) {
            continue;
        }
        const Extended half = std::ldexp(0.5L, std::max(exponent - 52, -1074));
        const auto within = [m, half](double r) {
            return static_cast<Extended>(r) * m >= static_cast<Extended>(r) - half;
        };
        if (!within(lower)) {
            continue;
        }
        std::uint64_t first = Bits(lower);
        std::uint64_t last = Bits(hi);
        while (first < last) {
            const std::uint64_t mid = first + (last - first + 1) / 2;
            if (within(FromBits(mid))) {
                first = mid;
            } else {
                last = mid - 1;
            }
        }
        const double candidate = FromBits(first);
        if (PowerStep(candidate, m) == candidate) {
            return candidate;
        }
        if (candidate > lower && PowerStep(Below(candidate), m) == Below(candidate)) {
            return Below(candidate);
        }
    }
    return 0;
}
