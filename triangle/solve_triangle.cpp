#include "solve_triangle.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "angle.h"
#include "app_error.h"
#include "extended_runtime.h"
#include "float_ops.h"
#include "number_text.h"

namespace {

using Known = std::bitset<kTriangleQuantityCount>;

// What one pass works from: the numbers of the texts as the pass found them, and p.
struct PassValues {
    std::array<double, kTriangleQuantityCount> value{};
    Known known;
    double p = 0;

    Extended operator[](TriangleQuantity q) const { return value[q]; }
};

using Formula = Extended (*)(const PassValues&);

struct Entry {
    TriangleQuantity target;
    unsigned long needs;  // bit set of the quantities that must be known
    bool needsPositiveP;
    Formula value;
};

constexpr unsigned long Needs(std::initializer_list<TriangleQuantity> quantities) {
    unsigned long bits = 0;
    for (TriangleQuantity q : quantities) {
        bits |= 1UL << q;
    }
    return bits;
}

// The solver's own inverse functions, in degrees: arcsin in [-90, 90], arccos in [0, 180].
void CheckArcArgument(Extended x) {
    if (!(x >= -1 && x <= 1)) {
        throw AppError(kInvalidOperation);
    }
}

Extended ArcSinDegrees(Extended x) {
    CheckArcArgument(x);
    return 180 * ExtendedArcSin(x) / kPi;
}

Extended ArcCosDegrees(Extended x) {
    CheckArcArgument(x);
    if (x == 0) {
        return 90;
    }
    return 180 * ExtendedArcCos(x) / kPi;
}

// The shared sine in degrees, on a value read from a field.
Extended SinOf(Extended degrees) {
    return SinDeg(static_cast<double>(degrees));
}

Extended SqrtOfClamped(Extended x) {
    return CheckedSqrt(std::max<Extended>(0, x));
}

// The third side from two sides and the angle between them.
Extended LawOfCosines(Extended x, Extended y, Extended angle) {
    return SqrtOfClamped(x * x + y * y - 2 * x * y * CosDeg(static_cast<double>(angle)));
}

// The angle opposite `opposite`, from the three sides.
Extended AngleFromSides(Extended x, Extended y, Extended opposite) {
    return ArcCosDegrees(CheckedDiv(x * x + y * y - opposite * opposite, 2 * x * y));
}

Extended HeronRadicand(const PassValues& g) {
    const Extended p = g.p;
    return p * (p - g[kSideA]) * (p - g[kSideB]) * (p - g[kSideC]);
}

// Each target's entries in the order they are tried; the first whose quantities are known wins.
constexpr Entry kEntries[] = {
    {kSideA, Needs({kSideB, kSideC, kAlpha}), false,
     [](const PassValues& g) { return LawOfCosines(g[kSideB], g[kSideC], g[kAlpha]); }},
    {kSideA, Needs({kPerimeter, kSideB, kSideC}), false,
     [](const PassValues& g) { return g[kPerimeter] - (g[kSideB] + g[kSideC]); }},
    {kSideA, Needs({kArea, kHeightA}), false,
     [](const PassValues& g) { return CheckedDiv(2 * g[kArea], g[kHeightA]); }},
    {kSideA, Needs({kSideB, kBeta, kAlpha}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideB] * SinOf(g[kAlpha]), SinOf(g[kBeta])); }},
    {kSideA, Needs({kSideC, kGamma, kAlpha}), false,
     [](const PassValues& g) {
         return CheckedDiv(g[kSideC] * SinOf(g[kAlpha]), SinOf(g[kGamma]));
     }},

    {kSideB, Needs({kSideA, kSideC, kBeta}), false,
     [](const PassValues& g) { return LawOfCosines(g[kSideA], g[kSideC], g[kBeta]); }},
    {kSideB, Needs({kPerimeter, kSideA, kSideC}), false,
     [](const PassValues& g) { return g[kPerimeter] - (g[kSideA] + g[kSideC]); }},
    {kSideB, Needs({kSideA, kBeta, kAlpha}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideA] * SinOf(g[kBeta]), SinOf(g[kAlpha])); }},
    {kSideB, Needs({kSideC, kGamma, kBeta}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideC] * SinOf(g[kBeta]), SinOf(g[kGamma])); }},

    {kSideC, Needs({kSideA, kSideB, kGamma}), false,
     [](const PassValues& g) { return LawOfCosines(g[kSideA], g[kSideB], g[kGamma]); }},
    {kSideC, Needs({kPerimeter, kSideA, kSideB}), false,
     [](const PassValues& g) { return g[kPerimeter] - (g[kSideA] + g[kSideB]); }},
    {kSideC, Needs({kSideA, kGamma, kAlpha}), false,
     [](const PassValues& g) {
         return CheckedDiv(g[kSideA] * SinOf(g[kGamma]), SinOf(g[kAlpha]));
     }},
    {kSideC, Needs({kSideB, kGamma, kBeta}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideB] * SinOf(g[kGamma]), SinOf(g[kBeta])); }},

    {kBeta, Needs({kSideB, kSideA, kAlpha}), false,
     [](const PassValues& g) {
         return ArcSinDegrees(CheckedDiv(g[kSideB] * SinOf(g[kAlpha]), g[kSideA]));
     }},
    {kBeta, Needs({kSideC, kSideB, kGamma}), false,
     [](const PassValues& g) {
         return ArcSinDegrees(CheckedDiv(g[kSideB] * SinOf(g[kGamma]), g[kSideC]));
     }},
    {kBeta, Needs({kAlpha, kGamma}), false,
     [](const PassValues& g) { return 180 - (g[kGamma] + g[kAlpha]); }},
    {kBeta, Needs({kSideA, kSideB, kSideC}), false,
     [](const PassValues& g) { return AngleFromSides(g[kSideA], g[kSideC], g[kSideB]); }},

    {kGamma, Needs({kSideC, kSideA, kAlpha}), false,
     [](const PassValues& g) {
         return ArcSinDegrees(CheckedDiv(g[kSideC] * SinOf(g[kAlpha]), g[kSideA]));
     }},
    {kGamma, Needs({kSideC, kSideB, kBeta}), false,
     [](const PassValues& g) {
         return ArcSinDegrees(CheckedDiv(g[kSideC] * SinOf(g[kBeta]), g[kSideB]));
     }},
    {kGamma, Needs({kAlpha, kBeta}), false,
     [](const PassValues& g) { return 180 - (g[kBeta] + g[kAlpha]); }},
    {kGamma, Needs({kSideA, kSideB, kSideC}), false,
     [](const PassValues& g) { return AngleFromSides(g[kSideA], g[kSideB], g[kSideC]); }},

    {kAlpha, Needs({kSideC, kSideA, kGamma}), false,
     [](const PassValues& g) {
         return ArcSinDegrees(CheckedDiv(g[kSideA] * SinOf(g[kGamma]), g[kSideC]));
     }},
    {kAlpha, Needs({kSideA, kSideB, kBeta}), false,
     [](const PassValues& g) {
         return ArcSinDegrees(CheckedDiv(g[kSideA] * SinOf(g[kBeta]), g[kSideB]));
     }},
    {kAlpha, Needs({kGamma, kBeta}), false,
     [](const PassValues& g) { return 180 - (g[kBeta] + g[kGamma]); }},
    {kAlpha, Needs({kSideA, kSideB, kSideC}), false,
     [](const PassValues& g) { return AngleFromSides(g[kSideB], g[kSideC], g[kSideA]); }},

    {kHeightA, Needs({kSideA, kArea}), false,
     [](const PassValues& g) { return CheckedDiv(2 * g[kArea], g[kSideA]); }},
    // No clamp here: a negative radicand is an invalid operation.
    {kHeightA, Needs({kSideA, kSideB, kSideC}), true,
     [](const PassValues& g) { return CheckedDiv(2 * CheckedSqrt(HeronRadicand(g)), g[kSideA]); }},

    {kArea, Needs({kSideA, kSideB, kSideC}), true,
     [](const PassValues& g) { return SqrtOfClamped(HeronRadicand(g)); }},
    {kArea, Needs({kSideA, kHeightA}), false,
     [](const PassValues& g) { return g[kSideA] * g[kHeightA] / 2; }},
    {kArea, Needs({kPerimeter, kInradius}), false,
     [](const PassValues& g) { return g[kPerimeter] * g[kInradius] / 2; }},
    {kArea, Needs({kSideA, kSideB, kGamma}), false,
     [](const PassValues& g) { return SinOf(g[kGamma]) * g[kSideA] * g[kSideB] / 2; }},

    {kPerimeter, Needs({kSideA, kSideB, kSideC}), false,
     [](const PassValues& g) { return g[kSideA] + g[kSideB] + g[kSideC]; }},
    {kPerimeter, Needs({kInradius, kArea}), false,
     [](const PassValues& g) { return CheckedDiv(2 * g[kArea], g[kInradius]); }},

    {kCircumradius, Needs({kSideA, kSideB, kSideC, kArea}), false,
     [](const PassValues& g) {
         return CheckedDiv(g[kSideA] * g[kSideB] * g[kSideC], 4 * g[kArea]);
     }},
    {kCircumradius, Needs({kSideA, kAlpha}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideA], 2 * SinOf(g[kAlpha])); }},
    {kCircumradius, Needs({kSideB, kBeta}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideB], 2 * SinOf(g[kBeta])); }},
    {kCircumradius, Needs({kSideC, kGamma}), false,
     [](const PassValues& g) { return CheckedDiv(g[kSideC], 2 * SinOf(g[kGamma])); }},
};

bool IsAngle(std::size_t q) {
    return q == kBeta || q == kGamma || q == kAlpha;
}

// Angles may be negative; every other quantity must be positive to be written.
bool IsWritable(std::size_t q, double value) {
    return IsAngle(q) ? value != 0 : value > 0;
}

PassValues ReadTexts(const TriangleTexts& texts, char separator) {
    PassValues g;
    for (std::size_t q = 0; q < kTriangleQuantityCount; ++q) {
        if (!texts[q].empty()) {
            g.value[q] = ParseCalcNumber(texts[q], separator);
            g.known.set(q);
        }
    }
    return g;
}

}  // namespace

std::string SolveTriangle(TriangleTexts& texts, char separator) {
    double p = 0;  // set once per solve, in the first pass that can
    for (;;) {
        PassValues g = ReadTexts(texts, separator);
        std::array<std::optional<double>, kTriangleQuantityCount> derived;

        if (!g.known[kInradius] && g.known[kArea] && g.known[kPerimeter]) {
            derived[kInradius] = StoreDouble(CheckedDiv(2 * g[kArea], g[kPerimeter]));
        }
        if (p == 0) {
            if (g.known[kSideA] && g.known[kSideB] && g.known[kSideC]) {
                p = StoreDouble((g[kSideA] + g[kSideB] + g[kSideC]) / 2);
            } else if (g.known[kPerimeter]) {
                p = StoreDouble(g[kPerimeter] / 2);
            }
        }
        g.p = p;
        for (const Entry& entry : kEntries) {
            const Known needs(entry.needs);
            if (g.known[entry.target] || derived[entry.target] || (g.known & needs) != needs ||
                (entry.needsPositiveP && !(g.p > 0))) {
                continue;
            }
            derived[entry.target] = StoreDouble(entry.value(g));
        }

        // Nothing is written before every step of the pass has succeeded. Only the new texts
        // are made apart: a pasted field can be tens of thousands of characters long, and the
        // given fields are not copied for every pass.
        std::array<std::string, kTriangleQuantityCount> written;
        std::array<double, kTriangleQuantityCount> current = g.value;
        bool wroteAny = false;
        for (std::size_t q = 0; q < kTriangleQuantityCount; ++q) {
            if (derived[q] && IsWritable(q, *derived[q])) {
                written[q] = FormatCalcNumber(*derived[q], separator);
                current[q] = *derived[q];
                wroteAny = true;
            }
        }
        for (std::size_t q = 0; q < kTriangleQuantityCount; ++q) {
            if (!written[q].empty()) {
                texts[q].swap(written[q]);
            }
        }
        const bool complete = std::none_of(texts.begin(), texts.end(),
                                           [](const std::string& t) { return t.empty(); });

        // Equal sides are compared at full precision, so a side just derived counts with the
        // value it was computed as. The angles set here do not count as a write of this pass.
        if (!texts[kSideA].empty() && !texts[kSideB].empty() && !texts[kSideC].empty() &&
            current[kSideA] == current[kSideB] && current[kSideB] == current[kSideC]) {
            texts[kBeta] = texts[kGamma] = texts[kAlpha] = "60";
        }
        if (complete) {
            return "";
        }
        if (!wroteAny) {
            return kShortOfData;
        }
    }
}

bool IsTriangleFieldChar(char32_t ch) {
    return (ch >= U'0' && ch <= U'9') || ch == 8;
}
