// "^n" against the loop it stands for: r := A, then r := r × A rounded to double, once per step.
// Compiled with optimisation: the loops here run up to 7.5 × 10^7 steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app_error.h"
#include "float_ops.h"
#include "number_text.h"
#include "power.h"

namespace {

double LoopStep(double r, double a) {
    return static_cast<double>(static_cast<Extended>(r) * a);
}

std::string Shown(const PowerOutcome& outcome) {
    return outcome.overflow ? kOverflow : FormatCalcNumber(outcome.value, ',');
}

// The literal loop, run once per factor through every count of `counts` (ascending) and on
// until it stops (the value stays or overflows); what it gives for each count.
std::vector<PowerOutcome> LiteralLoop(double a, const std::vector<std::uint64_t>& counts) {
    std::vector<PowerOutcome> results;
    double r = a;
    std::uint64_t step = 0;
    bool overflow = false;
    bool stays = false;
    for (const std::uint64_t count : counts) {
        while (step < count && !overflow && !stays) {
            const double next = LoopStep(r, a);
            overflow = std::isinf(next);
            stays = std::fabs(next) == std::fabs(r);
            r = overflow ? r : next;
            ++step;
        }
        if (overflow) {
            results.push_back({0, true, PowerBasis::Followed});
        } else {
            // Once the value stays, a negative A only flips the sign at every further step.
            const bool flip = stays && std::signbit(a) && (count - step) % 2 == 1;
            results.push_back({flip ? -r : r, false, PowerBasis::Followed});
        }
    }
    return results;
}

// What each basis promises about the loop's result.
void ExpectKeepsItsPromise(double a, std::uint64_t count, const PowerOutcome& got,
                           const PowerOutcome& loop) {
    switch (got.basis) {
        case PowerBasis::Followed:
        case PowerBasis::LoopEnd:
            ASSERT_EQ(got.overflow, loop.overflow) << a << " ^ " << count;
            if (!loop.overflow) {
                // Bit for bit, the sign of a zero included.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value),
                          std::bit_cast<std::uint64_t>(loop.value))
                    << a << " ^ " << count << ": " << got.value << " / " << loop.value;
            }
            break;
        case PowerBasis::Bounded:
            EXPECT_EQ(Shown(got), Shown(loop)) << a << " ^ " << count;
            break;
        case PowerBasis::Estimated:
            // Close to the loop's value: within the 2^-53 per step that rounding allows.
            if (!got.overflow && !loop.overflow && loop.value != 0 &&
                std::fabs(loop.value) >= 0x1p-1022) {
                EXPECT_NEAR(got.value / loop.value, 1.0, static_cast<double>(count) * 0x1p-52)
                    << a << " ^ " << count;
            }
            break;
    }
}

TEST(RaiseByCount, GivesTheLoopsResultFromTheFirstStepToPastItsEnd) {
    const double subnormal = 0x1p-1060;
    struct Case {
        double a;
        std::uint64_t last;  // the largest count followed
        bool ends;           // the loop stops or overflows before `last`
    };
    // The loop stops after about 745 / (1 - |A|) steps below 1, overflows after about
    // 710 / (|A| - 1) above; 0,999999 and 1 ± 2^-52 are followed for 10^7 steps or so only.
    const Case cases[] = {
        {0.9999, 8'000'000, true},
        {1.0001, 8'000'000, true},
        {-0.9999, 8'000'000, true},
        {-1.0001, 8'000'000, true},
        {0.99999, 75'000'000, true},
        {0.999999, 20'000'000, false},
        {1 - 0x1p-52, 10'000'000, false},
        {1 + 0x1p-52, 10'000'000, false},
        {0.5, 2'000, true},
        {1.5, 2'000, true},
        {-1.5, 2'000, true},
        {subnormal, 10, true},
        {-subnormal, 10, true},
        {0.0, 10, true},
        {-0.0, 10, true},
        {1.0, 10, true},
        {-1.0, 10, true},
        {0.999, 1'000'000, true},
        {1.001, 1'000'000, true},
        {0.99, 100'000, true},
        {2.0, 2'000, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint64_t> counts = {0, 1, 2, 3, 4, 5};
        for (std::uint64_t count = 7; count < c.last; count = count * 2 + 1) {
            counts.push_back(count);
        }
        for (const std::uint64_t count : {kFollowedSteps - 1, kFollowedSteps, kFollowedSteps + 1,
                                          kFollowedSteps + 2, c.last - 1, c.last}) {
            if (count <= c.last) {
                counts.push_back(count);
            }
        }
        std::sort(counts.begin(), counts.end());
        counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
        // Past the end of the loop every count gives the end (with the count's sign).
        if (c.ends) {
            for (const std::uint64_t count : {std::uint64_t{1} << 53, (std::uint64_t{1} << 53) + 1,
                                              std::uint64_t{9'000'000'000'000'000'000u},
                                              std::uint64_t{9'000'000'000'000'000'001u}}) {
                counts.push_back(count);
            }
        }
        const std::vector<PowerOutcome> loop = LiteralLoop(c.a, counts);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const PowerOutcome got = RaiseByCount(c.a, counts[i]);
            if (counts[i] <= kFollowedSteps) {
                EXPECT_EQ(got.basis, PowerBasis::Followed) << c.a << " ^ " << counts[i];
            }
            ExpectKeepsItsPromise(c.a, counts[i], got, loop[i]);
        }
    }
}

TEST(RaiseByCount, TellsTheEndOfEveryLoopWithinTheBudgetAtOnce) {
    // Loops that end far beyond the followed steps, and the largest counts.
    const std::uint64_t huge = 9'000'000'000'000'000'000u;
    struct Case {
        double a;
        std::uint64_t count;
        bool overflow;
        const char* shown;
    };
    const Case cases[] = {
        {0.9999, huge, false, "2,47E-320"},
        {-0.9999, huge, false, "-2,47E-320"},
        {-0.9999, huge + 1, false, "2,47E-320"},
        {0.99999, huge, false, "2,47E-319"},
        {0.999999, huge, false, "2,47E-318"},
        {0.9999999, huge, false, "2,47E-317"},
        {0.99999999, huge, false, "2,47E-316"},
        {1 - 0x1p-52, huge, false, "1,113E-308"},
        {1.0001, huge, true, ""},
        {1.00001, huge, true, ""},
        {1 + 0x1p-52, huge, true, ""},
        {-1.0000001, huge + 1, true, ""},
    };
    for (const Case& c : cases) {
        const PowerOutcome got = RaiseByCount(c.a, c.count);
        EXPECT_EQ(got.basis, PowerBasis::LoopEnd) << c.a;
        EXPECT_EQ(got.overflow, c.overflow) << c.a;
        if (!c.overflow) {
            EXPECT_EQ(FormatCalcNumber(got.value, ','), c.shown) << c.a;
            // Where the loop stops, one more step keeps the magnitude.
            EXPECT_EQ(std::fabs(LoopStep(got.value, c.a)), std::fabs(got.value)) << c.a;
        }
    }
    EXPECT_THROW(PowerByRepeatedMultiplication(1.0001, 9e18), AppError);
    EXPECT_EQ(PowerByRepeatedMultiplication(0.9999999, 9e18), RaiseByCount(0.9999999, huge).value);
}

TEST(LargestSettledValue, IsWhereTheLoopStops) {
    // Started a few hundred thousand steps above the values that stay, including the factors
    // just below 1, where the rounding to 64 bits first lets every even value of a long stretch
    // stay (at 1 - 2^-53 even in the normal range).
    const double unit = 0x1p-1074;
    // 3 × 10^5 units above the value whose product falls half a unit short of it.
    const auto AboveHalfUnitDrop = [unit](double m) {
        return (std::floor(0.5 / (1 - m)) + 3e5) * unit;
    };
    struct Case {
        double m;
        double start;
    };
    const Case cases[] = {
        {0.9999, 0.9999},
        {0.75, 0.75},
        {0.5000001, 0.5},
        {0.5, 0.5},
        {0.3, 0.3},
        {1 - 1e-10, AboveHalfUnitDrop(1 - 1e-10)},
        {1 - 1e-13, AboveHalfUnitDrop(1 - 1e-13)},
        {1 - 0x1p-52, (0x1p51 + 0x1p39 + 3e5) * unit},
        {1 - 0x1p-52, (0x1p51 + 3e5) * unit},
        {1 - 0x1p-53, (0x1p52 + 0x1p41 + 3e5) * 0x1p-53},
        {1 - 0x1p-53, (0x1p52 + 0x1p41 + 3e5) * 0x1p-1000},
    };
    for (const Case& c : cases) {
        double r = c.start;
        for (double next = LoopStep(r, c.m); next != r; next = LoopStep(r, c.m)) {
            r = next;
        }
        EXPECT_EQ(LargestSettledValue(c.m, c.start), r) << c.m << " from " << c.start;
    }
}

TEST(RaiseByCount, AgreesWithTheLoopForRandomFactorsAndCounts) {
    // Factors near ±1 (where the followed steps run out) and anywhere, counts up to three million.
    std::mt19937_64 random(20261221);
    std::uniform_real_distribution<double> near(-2e-4, 2e-4);
    std::uniform_real_distribution<double> anywhere(-3, 3);
    std::uniform_int_distribution<std::uint64_t> count(0, 3'000'000);
    for (int i = 0; i < 24; ++i) {
        const double a = i % 3 == 2 ? anywhere(random) : (i % 2 ? -1 : 1) * (1 + near(random));
        std::vector<std::uint64_t> counts;
        for (int j = 0; j < 12; ++j) {
            counts.push_back(count(random));
        }
        std::sort(counts.begin(), counts.end());
        const std::vector<PowerOutcome> loop = LiteralLoop(a, counts);
        for (std::size_t j = 0; j < counts.size(); ++j) {
            ExpectKeepsItsPromise(a, counts[j], RaiseByCount(a, counts[j]), loop[j]);
        }
    }
}

}  // namespace
