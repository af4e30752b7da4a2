#include "power_loop.h"

#include <cmath>

LoopStretch FollowLoop(double a, double r, std::uint64_t steps) {
    for (std::uint64_t i = 0; i < steps; ++i) {
        const double next = PowerStep(r, a);
        if (std::isinf(next)) {
            return {r, i, LoopStop::Overflow};
        }
        if (std::fabs(next) == std::fabs(r)) {
            return {r, i, LoopStop::Stays};
        }
        r = next;
    }
    return {r, steps, LoopStop::Counted};
}
