// "^n" (code 14) through ApplyOperation, as "=" computes it, for the factors closest to ±1 and
// the largest counts: where the literal loop would run 745 / (1 - |A|) steps, or 710 / (|A| - 1)
// before an overflow. A display holds four digits, so of these only 0,9999, 0,9985, 0,9986, 1,001
// and 1,5 come from the calculator's own display, and the loops of those near ±1 come from the
// build-time table; the others are the worst cases of the operation itself.
#include <benchmark/benchmark.h>

#include <string>

#include "app_error.h"
#include "operation.h"

namespace {

struct PowerCase {
    const char* name;
    double a;
    double x;
};

constexpr PowerCase kPowerCases[] = {
    // Display values from the table: the slowest counts, a whole interval after a checkpoint
    // (32,767 steps, one normal stretch and the last whole subnormal one), just below the loop's
    // end, and the largest count.
    {"table 0,9999^7077888 (a whole interval)", 0.9999, 7077888},
    {"table 0,9999^7340032 (a whole interval, subnormal)", 0.9999, 7340032},
    {"table 0,9999^7357701 (just below the end)", 0.9999, 7357701},
    {"table -0,9999^7357701 (just below the end)", -0.9999, 7357701},
    {"table -0,9999^9E18", -0.9999, 9e18},
    {"table 1,001^710137 (just below the overflow)", 1.001, 710137},
    // Outside the table, between the followed steps and the end: the worked-out power.
    {"0,99995^1,4E07", 0.99995, 1.4e7},
    // The loop's end, from the table for 0,9999, certain from a bound for the others: the
    // settled subnormal, or the overflow.
    {"0,9999^9E18", 0.9999, 9e18},
    {"1,0001^9E18", 1.0001, 9e18},
    {"0,99999^9E18", 0.99999, 9e18},
    {"1,00001^9E18", 1.00001, 9e18},
    {"0,999999^9E18", 0.999999, 9e18},
    {"0,9999999^9E18", 0.9999999, 9e18},
    {"-0,9999999^9E18", -0.9999999, 9e18},
    {"(1-2^-52)^9E18", 1 - 0x1p-52, 9e18},
    {"(1+2^-52)^9E18", 1 + 0x1p-52, 9e18},
    // Past the followed steps, before the end: from the table for 0,9999, otherwise the
    // worked-out power.
    {"0,9999^3E06", 0.9999, 3e6},
    {"0,9999^7,3E06 (subnormal)", 0.9999, 7.3e6},
    {"1,0001^7E06", 1.0001, 7e6},
    {"0,999999^1E08", 0.999999, 1e8},
    {"(1-2^-53)^1E15", 1 - 0x1p-53, 1e15},
    // From the table (0,9999, 0,9985, 0,9986), and 1,5, a loop ending within one interval.
    {"0,9999^524289", 0.9999, 524289},
    {"0,9985^9E18", 0.9985, 9e18},
    {"0,9986^9E18", 0.9986, 9e18},
    {"1,5^1000", 1.5, 1000},
};

void BM_Power(benchmark::State& state, const PowerCase& row) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ApplyOperation(opPower, row.a, row.x, Radians, ','));
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const PowerCase& row : kPowerCases) {
        benchmark::RegisterBenchmark((std::string("BM_Power/") + row.name).c_str(), BM_Power, row)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
