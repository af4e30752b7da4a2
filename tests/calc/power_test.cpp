// "^n" against the loop it stands for: r := A, then r := r × A rounded to double, once per step.
// Compiled with optimisation: the loops here run up to 7.5 × 10^7 steps, and every loop of the
// build-time table is run to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app_error.h"
#include "float_ops.h"
#include "number_text.h"
#include "power.h"
#include "power_loop.h"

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
        case PowerBasis::Tabulated:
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
    // Display values such as 0,9999 come from the table, tested below; these are the others.
    const Case cases[] = {
        {0.99995, 16'000'000, true},
        {1.0001, 8'000'000, true},
        {-0.99995, 16'000'000, true},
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
        {0.99905, 1'000'000, true},
        {1.00095, 1'000'000, true},
        {0.99005, 100'000, true},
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
        // Where the loop still moves after the followed steps, every larger count is worked out
        // from the loop's own value after exactly kFollowedSteps of them.
        const auto at = [&](std::uint64_t count) {
            return loop[static_cast<std::size_t>(std::find(counts.begin(), counts.end(), count) -
                                                 counts.begin())];
        };
        const bool movesPast =
            c.last > kFollowedSteps && !at(kFollowedSteps + 1).overflow &&
            std::fabs(at(kFollowedSteps + 1).value) != std::fabs(at(kFollowedSteps).value);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const PowerOutcome got = RaiseByCount(c.a, counts[i]);
            if (counts[i] <= kFollowedSteps) {
                EXPECT_EQ(got.basis, PowerBasis::Followed) << c.a << " ^ " << counts[i];
            } else if (movesPast) {
                const PowerOutcome worked = WorkOutRemainingSteps(c.a, at(kFollowedSteps).value,
                                                                  counts[i] - kFollowedSteps);
                EXPECT_EQ(got.overflow, worked.overflow) << c.a << " ^ " << counts[i];
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value),
                          std::bit_cast<std::uint64_t>(worked.value))
                    << c.a << " ^ " << counts[i];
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
        PowerBasis basis = PowerBasis::LoopEnd;
    };
    const Case cases[] = {
        {0.9999, huge, false, "2,47E-320", PowerBasis::Tabulated},
        {-0.9999, huge, false, "-2,47E-320", PowerBasis::Tabulated},
        {-0.9999, huge + 1, false, "2,47E-320", PowerBasis::Tabulated},
        {1.001, huge, true, "", PowerBasis::Tabulated},
        {0.99995, huge, false, "4,941E-320"},
        {-0.99995, huge, false, "-4,941E-320"},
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
        EXPECT_EQ(got.basis, c.basis) << c.a;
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

// The counts of `loop`'s checkpoints.
std::vector<std::uint64_t> Checkpoints(const TabulatedLoop& loop) {
    std::vector<std::uint64_t> counts;
    for (std::uint64_t c = kCheckpointInterval; c < loop.end; c += kCheckpointInterval) {
        counts.push_back(c);
    }
    return counts;
}

// The loop's end: the first count from which its result no longer changes (the value stays or it
// overflows).
std::uint64_t LoopEndCount(double m) {
    const LoopStretch s = FollowLoop(m, m, UINT64_MAX);
    return s.steps + (s.stop == LoopStop::Overflow ? 1 : 0);
}

TEST(PowerTable, GivesEveryLoopsValueFromItsFirstStepToPastItsEnd) {
    std::mt19937_64 random(24);
    for (const TabulatedLoop& loop : PowerTable()) {
        const double m = loop.magnitude;
        // Counts drawn across the whole loop and past its end, its end, the largest counts.
        std::uniform_int_distribution<std::uint64_t> across(0, loop.end + loop.end / 5);
        std::vector<std::uint64_t> drawn = {0,
                                            1,
                                            2,
                                            loop.end - 1,
                                            loop.end,
                                            loop.end + 1,
                                            std::uint64_t{1} << 53,
                                            9'000'000'000'000'000'001u};
        for (int i = 0; i < 12; ++i) {
            drawn.push_back(across(random));
        }
        // The last step before every checkpoint, the checkpoint, and the first step after it.
        std::vector<std::uint64_t> counts = drawn;
        for (const std::uint64_t c : Checkpoints(loop)) {
            counts.insert(counts.end(), {c - 1, c, c + 1});
        }
        for (std::vector<std::uint64_t>* list : {&drawn, &counts}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        // One table serves both signs: every count for A, the drawn ones for -A.
        for (const auto& [a, list] : {std::pair{m, &counts}, std::pair{-m, &drawn}}) {
            const std::vector<PowerOutcome> expected = LiteralLoop(a, *list);
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::uint64_t count = (*list)[i];
                const PowerOutcome got = RaiseByCount(a, count);
                EXPECT_EQ(got.basis, PowerBasis::Tabulated) << a << " ^ " << count;
                ASSERT_EQ(got.overflow, expected[i].overflow) << a << " ^ " << count;
                if (!got.overflow) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(got.value),
                              std::bit_cast<std::uint64_t>(expected[i].value))
                        << a << " ^ " << count << ": " << got.value << " / " << expected[i].value;
                }
            }
        }
    }
}

TEST(PowerTable, HoldsEveryDisplayValueWhoseLoopRunsPastOneInterval) {
    // The display texts from 0,9 to 1,1, read back as "^n" reads the display, and a few far off.
    std::vector<std::string> texts = {"0,5", "1,5", "2", "1E-300", "1E300", "0,0001"};
    for (int d = 9000; d <= 9999; ++d) {
        texts.push_back(FormatCalcNumber(static_cast<Extended>(d) / 10000, ','));
    }
    for (int d = 1000; d <= 1100; ++d) {
        texts.push_back(FormatCalcNumber(static_cast<Extended>(d) / 1000, ','));
    }
    const std::span<const TabulatedLoop> table = PowerTable();
    ASSERT_TRUE(std::is_sorted(table.begin(), table.end(), [](const auto& x, const auto& y) {
        return x.magnitude < y.magnitude;
    }));
    std::size_t tabulated = 0;
    for (const std::string& text : texts) {
        const double m = ParseCalcNumber(text, ',');
        const bool inTable = std::any_of(table.begin(), table.end(),
                                         [m](const TabulatedLoop& l) { return l.magnitude == m; });
        EXPECT_EQ(inTable, m != 1 && LoopEndCount(m) > kCheckpointInterval) << text;
        tabulated += inTable ? 1 : 0;
    }
    // And the table holds nothing else.
    EXPECT_EQ(tabulated, table.size());
}

TEST(RaiseByCount, ClaimsTheLoopsEndOnlyOnceTheLoopHasStayed) {
    // Values outside the table, whose end is taken as certain from a bound on the steps left. The
    // bound lies a few thousand steps past the real end; the counts between them and around
    // both must give the loop's value.
    for (const double a : {0.99995, -0.99995, 0.99985}) {
        const std::uint64_t end = LoopEndCount(std::fabs(a));
        // The first count the bound lets through, by bisection: from there on every count is.
        std::uint64_t low = kFollowedSteps;
        std::uint64_t high = end + 1'000'000;
        ASSERT_EQ(RaiseByCount(a, high).basis, PowerBasis::LoopEnd) << a;
        while (low + 1 < high) {
            const std::uint64_t mid = low + (high - low) / 2;
            (RaiseByCount(a, mid).basis == PowerBasis::LoopEnd ? high : low) = mid;
        }
        EXPECT_GE(high, end) << a;
        std::vector<std::uint64_t> counts = {end - 2,  end - 1, end,
                                             high - 1, high,    (end + high) / 2};
        std::sort(counts.begin(), counts.end());
        counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
        const std::vector<PowerOutcome> loop = LiteralLoop(a, counts);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            ExpectKeepsItsPromise(a, counts[i], RaiseByCount(a, counts[i]), loop[i]);
        }
    }
}

TEST(RaiseByCount, TakesAnOverflowAsCertainOnlyFromTheLowestPossibleProduct) {
    // (1 + 2^-52)^(2.5 × 10^18) is about 1,2E241, but the rounding of so many steps could take
    // it past the double range: worked out, not the loop's end.
    struct Case {
        double a;
        std::uint64_t count;
        const char* shown;
    };
    const Case cases[] = {
        {1 + 0x1p-52, 2'500'000'000'000'000'000u, "1,207E241"},
        {-(1 + 0x1p-52), 2'500'000'000'000'000'000u, "-1,207E241"},
    };
    for (const Case& c : cases) {
        const PowerOutcome got = RaiseByCount(c.a, c.count);
        EXPECT_FALSE(got.overflow) << c.a;
        EXPECT_EQ(got.basis, PowerBasis::Estimated) << c.a;
        EXPECT_EQ(Shown(got), c.shown) << c.a;
    }
}

}  // namespace
