// The calculator's core: the number texts, a full "=" of every operation (from a state whose
// display, entry and pending operation are set up once), a failing "=", and the immediate keys.
// Every timed iteration copies the prepared state, so each "=" sees the same A and X; the copy
// of the state's strings is part of the figure.
//
// The worst case of each operation and key: the longest entry a field takes (32767 characters,
// the line edit's limit, reached by pasting), written as a value at the edge of the operation
// (the largest double, the smallest denormal, 1754 for "!", ...) followed by zeros. Reading such a
// text costs far more than any computation, so it decides every worst case.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "app_error.h"
#include "calculator_state.h"
#include "calculator_test_keys.h"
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

// The slowest readings: long digit strings with no zeros to drop, read in full up to the cut
// (and past it for a value just below the end of the extended range, which overflows).
void BM_ParseCalcNumberLong(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ParseCalcNumber(input, kSeparator));
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}

// `prefix` followed by random digits (a fixed seed) up to `length` characters.
std::string RandomDigits(std::string prefix, std::size_t length) {
    std::mt19937 generator(12345);
    std::uniform_int_distribution<int> digit(0, 9);
    while (prefix.size() < length) {
        prefix.push_back(static_cast<char>('0' + digit(generator)));
    }
    return prefix;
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
    // The slowest count of a display value found by scanning the last step before every kept
    // product of every tabled loop: a whole interval of steps after the checkpoint.
    {"^n 0,9999^1605631 (slowest found)", opPower, "0,9999", "1605631", Radians},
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

// The longest entry: `value` padded with zeros after its last digit to 32767 characters.
constexpr std::size_t kLongestEntry = 32767;

std::string LongEntry(const std::string& value) {
    const std::size_t e = value.find('E');
    std::string mantissa = value.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : value.substr(e);
    if (mantissa.find(kSeparator) == std::string::npos) {
        mantissa += kSeparator;
    }
    mantissa.append(kLongestEntry - mantissa.size() - exponent.size(), '0');
    return mantissa + exponent;
}

struct WorstCase {
    const char* caption;  // the operation's key
    const char* a;        // display before the "="
    const char* x;        // value of the 32767-character entry
    AngleMode mode;
};

// One row per operation code but "^n" (bounded on its own), each at the edge where it is slowest.
constexpr WorstCase kWorstEquals[] = {
    {"-", "1E308", "-1,7976931348623157E308", Radians},
    {"+", "1E308", "1,7976931348623157E308", Radians},
    {"*", "1E308", "1,7976931348623157E308", Radians},
    {"/", "1E308", "4,9406564584124654E-324", Radians},
    {"cos", "0", "9,2E18", Radians},
    {"sin", "0", "9,2E18", Degrees},
    {"tg", "0", "9,2E18", Radians},
    {"ctg", "0", "9,2E18", Degrees},
    {"^2", "0", "1,7976931348623157E308", Radians},
    {"r2", "0", "1,7976931348623157E308", Radians},
    {"^3", "0", "1,7976931348623157E308", Radians},
    {"lg", "0", "4,9406564584124654E-324", Radians},
    {"log", "2", "4,9406564584124654E-324", Radians},
    {"rn", "1E308", "4,9406564584124654E-324", Radians},
    {"%", "1E308", "4,9406564584124654E-324", Radians},
    {"exp", "0", "11356", Radians},
    {"1/x", "0", "4,9406564584124654E-324", Radians},
    {"ln", "0", "4,9406564584124654E-324", Radians},
    {"randomize", "0", "9,2E18", Radians},
    {"arctg", "0", "1,7976931348623157E308", Degrees},
    {"arccos", "0", "0,99999999999999994", Radians},
    {"arcctg", "0", "4,9406564584124654E-324", Degrees},
    {"arcsin", "0", "0,99999999999999994", Degrees},
    {"!", "0", "1754", Radians},
};

std::uint8_t OperationOf(const char* caption) {
    for (const OperationKey& key : kOperationKeys) {
        if (std::string(caption) == key.caption) {
            return key.op;
        }
    }
    return opNone;
}

// Display A (by a "=" with nothing pending), the angle unit, the armed operation and entry X.
CalculatorState Prepared(const char* a, std::uint8_t op, const std::string& x, AngleMode mode) {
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

// A failing "=" is caught where the event guard would catch it.
void BM_EqualsFrom(benchmark::State& state, const CalculatorState& prepared) {
    for (auto _ : state) {
        CalculatorState calculator = prepared;
        try {
            calculator.EqualsKey();
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
        benchmark::DoNotOptimize(calculator.Display().data());
    }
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
    BM_EqualsFrom(state, Prepared("1", opDivide, "0", Radians));
}

using Key = void (CalculatorState::*)();

// A key from `prepared`, caught where the event guard would catch a failure.
void BM_Key(benchmark::State& state, Key key, const CalculatorState& prepared) {
    for (auto _ : state) {
        CalculatorState calculator = prepared;
        try {
            (calculator.*key)();
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
        benchmark::DoNotOptimize(calculator.Display().data());
    }
}

// The typed separator looks through the whole entry for one already there.
void BM_Edit1KeyPressLongEntry(benchmark::State& state) {
    CalculatorState calculator(kSeparator);
    calculator.SetEntry(std::string(kLongestEntry, '7'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.Edit1KeyPress(U','));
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
    benchmark::RegisterBenchmark("ParseCalcNumber worst/0, and 32765 random digits",
                                 BM_ParseCalcNumberLong, RandomDigits("0,", kLongestEntry))
        ->Unit(micros);
    benchmark::RegisterBenchmark("ParseCalcNumber worst/1,1E4932 in 4933 random digits",
                                 BM_ParseCalcNumberLong, RandomDigits("11", 4933))
        ->Unit(micros);
    for (const EqualsCase& row : kEqualsCases) {
        benchmark::RegisterBenchmark((std::string("Equals/") + row.name).c_str(), BM_Equals, row)
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark("Equals/ 1/0 (fails)", BM_EqualsDivisionByZero)->Unit(micros);
    // Every key that acts at once, on a typical state and on its worst: the largest display
    // value that rounding keys turn into a 64-bit integer, and the longest entry.
    const CalculatorState typical = Prepared("1234,5", opNone, "-0,25", Radians);
    const std::string longEntry = LongEntry("-1,7976931348623157E308");
    CalculatorState worst = Prepared("9,2E18", opNone, longEntry, Radians);
    worst.MemoryStoreKey();  // "M-" then recalls the long text
    for (const StateKey& key : kStateKeys) {
        if (key.press == &CalculatorState::EqualsKey) {
            continue;  // the Equals rows
        }
        benchmark::RegisterBenchmark((std::string("Key/") + key.caption).c_str(), BM_Key, key.press,
                                     typical)
            ->Unit(micros);
        benchmark::RegisterBenchmark((std::string("Key worst/") + key.caption +
                                      " A=9,2E18 X=-1,7976931348623157E308 in 32767 chars")
                                         .c_str(),
                                     BM_Key, key.press, worst)
            ->Unit(micros);
    }
    for (const WorstCase& row : kWorstEquals) {
        const std::string name = std::string("Equals worst/") + row.caption + " A=" + row.a +
                                 " X=" + row.x + " in 32767 chars" +
                                 (row.mode == Degrees ? " deg" : "");
        benchmark::RegisterBenchmark(
            name.c_str(), BM_EqualsFrom,
            Prepared(row.a, OperationOf(row.caption), LongEntry(row.x), row.mode))
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark(
        "Equals worst/none X=1,7976931348623157E308 in 32767 chars", BM_EqualsFrom,
        Prepared("0", opNone, LongEntry("1,7976931348623157E308"), Radians))
        ->Unit(micros);
    benchmark::RegisterBenchmark("Key worst/Edit1KeyPress , after 32767 digits",
                                 BM_Edit1KeyPressLongEntry)
        ->Unit(micros);
    benchmark::RegisterBenchmark("Key/Edit1KeyPress x3", BM_Edit1KeyPress)->Unit(micros);
    return true;
}();

}  // namespace
