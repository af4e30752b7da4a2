// The calculator's core: the number texts, a full "=" of every operation (from a state whose
// display, entry and pending operation are set up once), a failing "=", and the immediate keys.
// Every timed iteration copies the prepared state, so each "=" sees the same A and X; the copy
// of a few short strings is part of the figure.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app_error.h"
#include "calculator_state.h"
#include "number_text.h"
#include "operation.h"

namespace {

constexpr char kSeparator = ',';

void BM_FormatCalcNumber(benchmark::State& state, Extended value) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatCalcNumber(value, kSeparator));
    }
}

void BM_ParseCalcNumber(benchmark::State& state, const char* text) {
    const std::string input = text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseCalcNumber(input, kSeparator));
    }
}

void BM_ParseCalcNumberInvalid(benchmark::State& state) {
    const std::string input = "12a";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ParseCalcNumber(input, kSeparator));
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}

struct EqualsCase {
    const char* name;
    std::uint8_t op;
    const char* a;  // display before the "="
    const char* x;  // entry
    AngleMode mode;
};

// One row per operation code, plus the slow corners of "^n" and "!".
constexpr EqualsCase kEqualsCases[] = {
    {"none 2", opNone, "0", "2", Radians},
    {"- 2-3", opSubtract, "2", "3", Radians},
    {"+ 2+3", opAdd, "2", "3", Radians},
    {"* 2*3", opMultiply, "2", "3", Radians},
    {"/ 1/3", opDivide, "1", "3", Radians},
    {"cos 1 rad", opCos, "0", "1", Radians},
    {"sin 30 deg", opSin, "0", "30", Degrees},
    {"tg 1 rad", opTan, "0", "1", Radians},
    {"tg 45 deg", opTan, "0", "45", Degrees},
    {"ctg 1 rad", opCot, "0", "1", Radians},
    {"ctg 45 deg", opCot, "0", "45", Degrees},
    {"^2 12,5", opSquare, "0", "12,5", Radians},
    {"r2 2", opSquareRoot, "0", "2", Radians},
    {"^3 1,5", opCube, "0", "1,5", Radians},
    {"lg 2", opLg, "0", "2", Radians},
    {"log 8 base 2", opLog, "2", "8", Radians},
    {"rn 27 root 3", opRoot, "27", "3", Radians},
    {"^n 2^10", opPower, "2", "10", Radians},
    {"^n 1,5^1000", opPower, "1,5", "1000", Radians},
    {"^n 0,9999^9E18", opPower, "0,9999", "9E18", Radians},
    {"^n 1,001^700000", opPower, "1,001", "700000", Radians},
    {"% 50 of 200", opPercent, "50", "200", Radians},
    {"exp 1", opExp, "0", "1", Radians},
    {"exp 11356", opExp, "0", "11356", Radians},
    {"1/x 3", opReciprocal, "0", "3", Radians},
    {"ln 2", opLn, "0", "2", Radians},
    {"randomize 100", opRandom, "0", "100", Radians},
    {"arctg 1 rad", opArcTan, "0", "1", Radians},
    {"arctg 1 deg", opArcTan, "0", "1", Degrees},
    {"arccos 0,5 rad", opArcCos, "0", "0,5", Radians},
    {"arcctg 1 rad", opArcCot, "0", "1", Radians},
    {"arcsin 0,5 deg", opArcSin, "0", "0,5", Degrees},
    {"! 10", opFactorial, "0", "10", Radians},
    {"! 1754", opFactorial, "0", "1754", Radians},
};

// Display A (by a "=" with nothing pending), the angle unit, the armed operation and entry X.
CalculatorState Prepared(const char* a, std::uint8_t op, const char* x, AngleMode mode) {
    CalculatorState prepared(kSeparator);
    prepared.SetEntry(a);
    prepared.EqualsKey();
    if (mode == Degrees) {
        prepared.DegreesKey();
    }
    prepared.ArmOperation(op);
    prepared.SetEntry(x);
    return prepared;
}

void BM_Equals(benchmark::State& state, const EqualsCase& row) {
    const CalculatorState prepared = Prepared(row.a, row.op, row.x, row.mode);
    for (auto _ : state) {
        CalculatorState calculator = prepared;
        calculator.EqualsKey();
        benchmark::DoNotOptimize(calculator.Display().data());
    }
}

// The slowest failure: the exception thrown by "1/0", caught where the event guard would.
void BM_EqualsDivisionByZero(benchmark::State& state) {
    const CalculatorState prepared = Prepared("1", opDivide, "0", Radians);
    for (auto _ : state) {
        CalculatorState calculator = prepared;
        try {
            calculator.EqualsKey();
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}

using Key = void (CalculatorState::*)();

void BM_Key(benchmark::State& state, Key key) {
    const CalculatorState prepared = Prepared("1234,5", opNone, "-0,25", Radians);
    for (auto _ : state) {
        CalculatorState calculator = prepared;
        (calculator.*key)();
        benchmark::DoNotOptimize(calculator.Display().data());
    }
}

void BM_Edit1KeyPress(benchmark::State& state) {
    CalculatorState calculator(kSeparator);
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.Edit1KeyPress(U'7'));
        benchmark::DoNotOptimize(calculator.Edit1KeyPress(U','));
        benchmark::DoNotOptimize(calculator.Edit1KeyPress(U'x'));
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    const auto micros = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("FormatCalcNumber/1/3", BM_FormatCalcNumber, 1.0L / 3)
        ->Unit(micros);
    benchmark::RegisterBenchmark("FormatCalcNumber/12345,678", BM_FormatCalcNumber, 12345.678L)
        ->Unit(micros);
    benchmark::RegisterBenchmark("FormatCalcNumber/-1,5E-300", BM_FormatCalcNumber, -1.5e-300L)
        ->Unit(micros);
    benchmark::RegisterBenchmark("FormatCalcNumber/9,9999", BM_FormatCalcNumber, 9.9999L)
        ->Unit(micros);
    // Extended results beyond the double range: 1754! as "!" forms it, exp(-11000), and a
    // 19-digit tie, which takes the full expansion.
    benchmark::RegisterBenchmark("FormatCalcNumber/1754!", BM_FormatCalcNumber,
                                 std::ldexp(9820283029330316399.0L, 16315))
        ->Unit(micros);
    benchmark::RegisterBenchmark("FormatCalcNumber/exp(-11000)", BM_FormatCalcNumber,
                                 std::exp(-11000.0L))
        ->Unit(micros);
    benchmark::RegisterBenchmark("FormatCalcNumber/tie 1,979261890105010055E4930",
                                 BM_FormatCalcNumber, std::ldexp(9820283029330316398.0L, 16315))
        ->Unit(micros);
    for (const char* text : {"0,3333", "12345", "-1,234E-05", "1E308", "1E-400"}) {
        benchmark::RegisterBenchmark((std::string("ParseCalcNumber/") + text).c_str(),
                                     BM_ParseCalcNumber, text)
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark("ParseCalcNumber/12a (fails)", BM_ParseCalcNumberInvalid)
        ->Unit(micros);
    for (const EqualsCase& row : kEqualsCases) {
        benchmark::RegisterBenchmark((std::string("Equals/") + row.name).c_str(), BM_Equals, row)
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark("Equals/ 1/0 (fails)", BM_EqualsDivisionByZero)->Unit(micros);
    const std::pair<const char*, Key> keys[] = {
        {"int", &CalculatorState::IntegerPartKey},
        {"0-9", &CalculatorState::RoundKey},
        {"1.0", &CalculatorState::TruncateKey},
        {"|x|", &CalculatorState::AbsoluteValueKey},
        {"-/+", &CalculatorState::NegateKey},
        {"pi", &CalculatorState::PiKey},
        {"ye", &CalculatorState::EKey},
        {"M+", &CalculatorState::MemoryStoreKey},
        {"CE", &CalculatorState::ClearKey},
        {"<|", &CalculatorState::BackspaceKey},
        {"1||||2", &CalculatorState::ExchangeKey},
    };
    for (const auto& [name, key] : keys) {
        benchmark::RegisterBenchmark((std::string("Key/") + name).c_str(), BM_Key, key)
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark("Key/Edit1KeyPress x3", BM_Edit1KeyPress)->Unit(micros);
    return true;
}();

}  // namespace
