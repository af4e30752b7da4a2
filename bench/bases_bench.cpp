// The converter's core: DecToHex, and one "=" from each base over the four field texts. The worst
// case of "=" from each base: the largest number, after leading zeros that fill the 32767
// characters a field takes (reached by pasting).
#include <benchmark/benchmark.h>

#include <string>

#include "app_error.h"
#include "base_conversion.h"
#include "conversion_progress.h"
#include "converter.h"

namespace {

// Counts the reports, so the progress calls stay in the timed code.
class CountingProgress : public ConversionProgress {
public:
    void Step() override { ++steps; }
    void Reset() override { ++resets; }
    unsigned steps = 0;
    unsigned resets = 0;
};

void BM_DecToHex(benchmark::State& state, const char* text) {
    const std::string input = text;
    CountingProgress progress;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecToHex(input, progress));
    }
    benchmark::DoNotOptimize(progress.steps);
}

ConverterFields Source(NumberBase base, const char* text) {
    ConverterFields fields;
    fields[base] = text;
    return fields;
}

void BM_ConvertFields(benchmark::State& state, NumberBase base, const char* text) {
    const ConverterFields fields = Source(base, text);
    CountingProgress progress;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertFields(fields, base, progress));
    }
}

// The one failing "=": a decimal source above 4294967295, caught where the event guard would.
void BM_ConvertFieldsOutOfRange(benchmark::State& state) {
    const ConverterFields fields = Source(nbDec, "9999999999");
    CountingProgress progress;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ConvertFields(fields, nbDec, progress));
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    const auto micros = benchmark::kMicrosecond;
    for (const char* text : {"4294967295", "2147483647", "255"}) {
        benchmark::RegisterBenchmark((std::string("DecToHex/") + text).c_str(), BM_DecToHex, text)
            ->Unit(micros);
    }
    struct Row {
        const char* name;
        NumberBase base;
        const char* text;
    };
    const Row rows[] = {
        {"Bin 32 ones", nbBin, "11111111111111111111111111111111"},
        {"Oct 37777777777", nbOct, "37777777777"},
        {"Dec 4294967295", nbDec, "4294967295"},
        {"Hex ffffffff", nbHex, "ffffffff"},
        {"Bin 1010", nbBin, "1010"},
        {"Dec 255", nbDec, "255"},
    };
    const std::string zeros(32767, '0');
    static const std::string longest[] = {
        zeros.substr(32) + "11111111111111111111111111111111",
        zeros.substr(11) + "37777777777",
        zeros.substr(10) + "4294967295",
        zeros.substr(8) + "ffffffff",
    };
    const Row worst[] = {
        {"Bin 32 ones after zeros, 32767 chars", nbBin, longest[0].c_str()},
        {"Oct 37777777777 after zeros, 32767 chars", nbOct, longest[1].c_str()},
        {"Dec 4294967295 after zeros, 32767 chars", nbDec, longest[2].c_str()},
        {"Hex ffffffff after zeros, 32767 chars", nbHex, longest[3].c_str()},
    };
    for (const Row& row : worst) {
        benchmark::RegisterBenchmark((std::string("ConvertFields worst/") + row.name).c_str(),
                                     BM_ConvertFields, row.base, row.text)
            ->Unit(micros);
    }
    for (const Row& row : rows) {
        benchmark::RegisterBenchmark((std::string("ConvertFields/") + row.name).c_str(),
                                     BM_ConvertFields, row.base, row.text)
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark("ConvertFields/Dec 9999999999 (fails)", BM_ConvertFieldsOutOfRange)
        ->Unit(micros);
    return true;
}();

}  // namespace
