// The triangle and quadratic solvers, each from its field texts to its result texts. The worst
// case of each: its slowest set of fields, every given text as long as a field takes (32767
// characters, reached by pasting), the value followed by zeros. Reading such texts costs far more
// than the solving, and the triangle solver reads its given fields again on every pass.
#include <benchmark/benchmark.h>

#include <string>

#include "solve_quadratic.h"
#include "solve_triangle.h"

namespace {

constexpr char kSeparator = ',';

// `value` padded with zeros after its last digit to the 32767 characters a field takes.
std::string Longest(const std::string& value) {
    std::string text = value;
    if (text.find(kSeparator) == std::string::npos) {
        text += kSeparator;
    }
    text.append(32767 - text.size(), '0');
    return text;
}

TriangleTexts Sides(const char* a, const char* b, const char* c) {
    TriangleTexts texts;
    texts[kSideA] = a;
    texts[kSideB] = b;
    texts[kSideC] = c;
    return texts;
}

// Each iteration solves a fresh copy of the given fields.
void BM_SolveTriangle(benchmark::State& state, const TriangleTexts& given) {
    for (auto _ : state) {
        TriangleTexts texts = given;
        benchmark::DoNotOptimize(SolveTriangle(texts, kSeparator));
        benchmark::DoNotOptimize(texts.data());
    }
}

void BM_SolveQuadratic(benchmark::State& state, const char* a, const char* b, const char* c) {
    const std::string aText = a;
    const std::string bText = b;
    const std::string cText = c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveQuadratic(aText, bText, cText, kSeparator));
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    const auto micros = benchmark::kMicrosecond;
    TriangleTexts angleSideAngle;
    angleSideAngle[kSideA] = "10";
    angleSideAngle[kBeta] = "60";
    angleSideAngle[kGamma] = "45";
    // The slowest of all sets of up to four given fields, with the 3-4-5 triangle's values.
    TriangleTexts slowest;
    slowest[kSideC] = "5";
    slowest[kGamma] = "90";
    slowest[kAlpha] = "37";
    slowest[kCircumradius] = "3";
    TriangleTexts shortOfData;
    shortOfData[kSideA] = "3";
    shortOfData[kSideB] = "4";
    benchmark::RegisterBenchmark("SolveTriangle/3-4-5", BM_SolveTriangle, Sides("3", "4", "5"))
        ->Unit(micros);
    benchmark::RegisterBenchmark("SolveTriangle/equilateral 7", BM_SolveTriangle,
                                 Sides("7", "7", "7"))
        ->Unit(micros);
    benchmark::RegisterBenchmark("SolveTriangle/a=10 beta=60 gamma=45", BM_SolveTriangle,
                                 angleSideAngle)
        ->Unit(micros);
    benchmark::RegisterBenchmark("SolveTriangle/c=5 gamma=90 alpha=37 R=3", BM_SolveTriangle,
                                 slowest)
        ->Unit(micros);
    TriangleTexts slowestLongest;
    for (const TriangleQuantity q : {kSideC, kGamma, kAlpha, kCircumradius}) {
        slowestLongest[q] = Longest(slowest[q]);
    }
    benchmark::RegisterBenchmark("SolveTriangle worst/c=5 gamma=90 alpha=37 R=3 in 32767 chars",
                                 BM_SolveTriangle, slowestLongest)
        ->Unit(micros);
    benchmark::RegisterBenchmark("SolveTriangle/a=3 b=4 (short of data)", BM_SolveTriangle,
                                 shortOfData)
        ->Unit(micros);

    struct Row {
        const char* name;
        const char* a;
        const char* b;
        const char* c;
    };
    constexpr Row kQuadratic[] = {
        {"x^2-3x+2 (two roots)", "1", "-3", "2"},
        {"x^2+2x+1 (one root)", "1", "2", "1"},
        {"x^2+2x+5 (no real roots)", "1", "2", "5"},
        {"2x-4 (linear)", "", "2", "-4"},
        {"x^2-4 (no linear term)", "1", "", "-4"},
        {"1,5x^2+0,25x (no constant)", "1,5", "0,25", ""},
    };
    for (const Row& row : kQuadratic) {
        benchmark::RegisterBenchmark((std::string("SolveQuadratic/") + row.name).c_str(),
                                     BM_SolveQuadratic, row.a, row.b, row.c)
            ->Unit(micros);
    }
    benchmark::RegisterBenchmark("SolveQuadratic worst/x^2-3x+2 in 32767 chars each",
                                 [](benchmark::State& state) {
                                     BM_SolveQuadratic(state, Longest("1").c_str(),
                                                       Longest("-3").c_str(), Longest("2").c_str());
                                 })
        ->Unit(micros);
    return true;
}();

}  // namespace
