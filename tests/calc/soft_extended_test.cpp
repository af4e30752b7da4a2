// The software extended type against the x87's own arithmetic, bit for bit, on random operands
// across the whole range: normal, subnormal, near the overflow, near 1, zeros of both signs,
// infinities and NaNs. Built where the processor has the x87 format beside the software type.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "float_ops.h"

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 format");

using Soft = SoftExtended;
using Hard = long double;

std::string Hex(Hard x) {
    std::ostringstream out;
    out << std::hexfloat << x;
    return out.str();
}

// Equal as values and in the sign of a zero; any NaN matches any NaN.
bool Same(Hard expected, Soft actual) {
    const auto back = static_cast<Hard>(actual);
    if (std::isnan(expected)) {
        return std::isnan(back);
    }
    return back == expected && std::signbit(back) == std::signbit(expected);
}

// Random extended values: the exponent drawn from the part of the range the caller names, the
// 64-bit mantissa at random (so subnormal results come up near the bottom).
class Values {
public:
    explicit Values(std::uint64_t seed) : m_random(seed) {}

    Hard Draw() {
        switch (m_random() % 16) {
            case 0:
                return Special();
            case 1:  // subnormal
                return Signed(
                    std::ldexp(static_cast<Hard>(m_random()), Between(-16445 - 63, -16383 - 63)));
            case 2:  // near the overflow
                return Signed(std::ldexp(static_cast<Hard>(m_random() | (1ULL << 63)),
                                         Between(16320, 16320)));
            case 3:  // near 1
                return Signed(1 + std::ldexp(static_cast<Hard>(m_random()), Between(-130, -64)));
            case 4:  // a double
                return Signed(static_cast<double>(
                    std::ldexp(static_cast<Hard>(m_random()), Between(-1140, 960))));
            case 5:  // a small whole number
                return Signed(static_cast<Hard>(m_random() % 2000));
            case 6:  // anywhere
                return Signed(std::ldexp(static_cast<Hard>(m_random() | (1ULL << 63)),
                                         Between(-16445 - 63, 16320)));
            case 7:    // few significant bits: products and stores to double that are ties
            case 8: {  // (near 1, about the double and extended subnormals, near the top)
                constexpr int kRanges[][2] = {
                    {-80, 80}, {-1130, -1000}, {-16500, -16380}, {16300, 16384}};
                const auto& range = kRanges[m_random() % 4];
                const auto bits = static_cast<Hard>((m_random() >> Between(10, 60)) | 1);
                return Signed(std::ldexp(bits, Between(range[0], range[1]) - std::ilogb(bits)));
            }
            default:  // moderate
                return Signed(
                    std::ldexp(static_cast<Hard>(m_random() | (1ULL << 63)), Between(-100, 40)));
        }
    }

    std::uint64_t Bits() { return m_random(); }

private:
    int Between(int low, int high) {
        return low + static_cast<int>(m_random() % static_cast<std::uint64_t>(high - low + 1));
    }
    Hard Signed(Hard x) { return (m_random() & 1) != 0 ? -x : x; }
    Hard Special() {
        constexpr Hard kSpecials[] = {0.0L,
                                      -0.0L,
                                      1.0L,
                                      -1.0L,
                                      std::numeric_limits<Hard>::infinity(),
                                      -std::numeric_limits<Hard>::infinity(),
                                      std::numeric_limits<Hard>::quiet_NaN(),
                                      std::numeric_limits<Hard>::max(),
                                      std::numeric_limits<Hard>::min(),
                                      std::numeric_limits<Hard>::denorm_min(),
                                      9223372036854775808.0L,
                                      0.5L,
                                      0x1p-1075L,  // half the smallest double: rounds to 0
                                      0x3p-1076L,  // three quarters of it: rounds up
                                      0x1p-1074L};
        return kSpecials[m_random() % std::size(kSpecials)];
    }

    std::mt19937_64 m_random;
};

constexpr int kCases = 200000;

// The six relations of a and b as bits (<, ==, >, <=, >=, !=), each in a call of its own: g++
// 14.2 at -O2 miscompiles the six together on a NaN, for every floating type (jump threading;
// -fno-thread-jumps mends it): `(a < b) | (a == b) << 1 | ... | (a != b) << 5` gives 0 for NaN
// and 1, where a != b alone gives true.
template <typename T>
[[gnu::noinline]] bool Relation(int k, T a, T b) {
    switch (k) {
        case 0:
            return a < b;
        case 1:
            return a == b;
        case 2:
            return a > b;
        case 3:
            return a <= b;
        case 4:
            return a >= b;
        default:
            return a != b;
    }
}
template <typename T>
unsigned Relations(T a, T b) {
    unsigned bits = 0;
    for (int k = 0; k < 6; ++k) {
        bits |= static_cast<unsigned>(Relation(k, a, b)) << k;
    }
    return bits;
}

TEST(SoftExtended, ArithmeticAndSquareRootRoundAsTheX87) {
    struct Op {
        const char* name;
        std::function<Hard(Hard, Hard)> hard;
        std::function<Soft(Soft, Soft)> soft;
    } ops[] = {
        {"+", std::plus<Hard>(), std::plus<Soft>()},
        {"-", std::minus<Hard>(), std::minus<Soft>()},
        {"*", std::multiplies<Hard>(), std::multiplies<Soft>()},
        {"/", std::divides<Hard>(), std::divides<Soft>()},
        {"sqrt", [](Hard a, Hard) { return std::sqrt(a); },
         [](Soft a, Soft) { return std::sqrt(a); }},
        {"ldexp",
         [](Hard a, Hard b) { return std::ldexp(a, static_cast<int>(std::fmod(b, 20000.0L))); },
         [](Soft a, Soft b) {
             return std::ldexp(a, static_cast<int>(std::fmod(static_cast<Hard>(b), 20000.0L)));
         }},
        {"nearbyint", [](Hard a, Hard) { return std::nearbyint(a); },
         [](Soft a, Soft) { return std::nearbyint(a); }},
        {"trunc", [](Hard a, Hard) { return std::trunc(a); },
         [](Soft a, Soft) { return std::trunc(a); }},
        {"floor", [](Hard a, Hard) { return std::floor(a); },
         [](Soft a, Soft) { return std::floor(a); }},
        {"ceil", [](Hard a, Hard) { return std::ceil(a); },
         [](Soft a, Soft) { return std::ceil(a); }},
        {"nextafter", [](Hard a, Hard b) { return std::nextafter(a, b); },
         [](Soft a, Soft b) { return std::nextafter(a, b); }},
    };
    Values values(42);
    for (const Op& op : ops) {
        int failures = 0;
        for (int i = 0; i < kCases && failures < 5; ++i) {
            const Hard a = values.Draw();
            // Sums and differences of neighbours: cancellation; products about the smallest
            // normal value (2^-16382), rounded to normal or subnormal; otherwise independent.
            Hard b = values.Draw();
            if (i % 4 == 0) {
                b = std::nextafter(a, 0.0L) * 3;
            } else if (i % 4 == 1 && std::isfinite(a) && a != 0) {
                const int scale = -16382 - std::ilogb(a) - 64 + static_cast<int>(values.Bits() % 4);
                b = std::ldexp(static_cast<Hard>(values.Bits() | (1ULL << 63)), scale);
            }
            const Hard expected = op.hard(a, b);
            const Soft actual = op.soft(a, b);
            if (!Same(expected, actual)) {
                ++failures;
                ADD_FAILURE() << Hex(a) << " " << op.name << " " << Hex(b) << " = " << Hex(expected)
                              << ", software " << Hex(static_cast<Hard>(actual));
            }
        }
    }
}

TEST(SoftExtended, ComparesAndConvertsAsTheX87) {
    Values values(7);
    int failures = 0;
    for (int i = 0; i < kCases && failures < 5; ++i) {
        Hard a = values.Draw();
        if (i % 4 == 1) {
            // About the smallest normal double, 2^-1022: rounded to normal or subnormal doubles,
            // half of them with few significant bits (ties).
            const std::uint64_t mantissa =
                i % 8 == 1 ? values.Bits() | (1ULL << 63) : (values.Bits() >> 50 | 1) << 50;
            a = std::ldexp(static_cast<Hard>(mantissa),
                           -1022 - 64 - static_cast<int>(values.Bits() % 56) + 2);
        }
        const Hard b = i % 3 == 0 ? a : values.Draw();
        const Soft sa = a;
        const Soft sb = b;
        const unsigned hardRelations = Relations(a, b);
        const unsigned softRelations = Relations(sa, sb);
        const bool compares = hardRelations == softRelations;
        const double d = static_cast<double>(a);
        const auto sd = static_cast<double>(sa);
        const bool toDouble = std::isnan(d) ? std::isnan(sd) : std::memcmp(&d, &sd, sizeof d) == 0;
        bool toInteger = true;
        if (std::isfinite(a) && std::fabs(a) < 9223372036854775808.0L) {
            toInteger = static_cast<std::int64_t>(a) == static_cast<std::int64_t>(sa);
        }
        // From a double and from 64-bit integers: exact.
        const auto bits = values.Bits();
        const bool fromInteger = Same(static_cast<Hard>(bits), Soft(bits)) &&
                                 Same(static_cast<Hard>(static_cast<std::int64_t>(bits)),
                                      Soft(static_cast<std::int64_t>(bits)));
        const bool fromDouble = Same(static_cast<Hard>(d), Soft(d));
        const bool classified = std::isnan(a) == std::isnan(sa) &&
                                std::isinf(a) == std::isinf(sa) &&
                                std::signbit(a) == std::signbit(sa) &&
                                (a == 0 || std::isnan(a) || std::ilogb(a) == std::ilogb(sa));
        if (!(compares && toDouble && toInteger && fromInteger && fromDouble && classified)) {
            ++failures;
            ADD_FAILURE() << Hex(a) << " and " << Hex(b) << ": compares " << compares << " ("
                          << hardRelations << ", software " << softRelations << ")"
                          << ", to double " << toDouble << ", to integer " << toInteger
                          << ", from integer " << fromInteger << ", from double " << fromDouble
                          << ", classified " << classified;
        }
    }
}

// The texts that FormatCalcNumber builds on: the digits rounded to a count, ties included (a
// 19-digit whole number ending in 5, and 2^-k, whose expansion ends in 5), and the shortest
// digits that read back; and the reading of texts of up to 25 digits, midpoints included.
TEST(SoftExtended, WritesAndReadsTextsAsTheRuntime) {
    Values values(99);
    int failures = 0;
    const auto check = [&failures](bool ok, const std::string& what) {
        if (!ok && failures < 5) {
            ++failures;
            ADD_FAILURE() << what;
        }
    };
    for (int i = 0; i < kCases / 4 && failures < 5; ++i) {
        Hard a = std::fabs(values.Draw());
        if (i % 5 == 0) {
            a = static_cast<Hard>(values.Bits() / 10 * 10 + 5);  // a tie at 18 digits or fewer
        } else if (i % 5 == 1) {
            a = std::ldexp(1.0L, -static_cast<int>(values.Bits() % 200));
        }
        if (!std::isfinite(a)) {
            continue;
        }
        char hard[128];
        char soft[128];
        for (int precision : {17, 3, 20}) {
            const auto h = std::to_chars(hard, hard + sizeof hard, a, std::chars_format::scientific,
                                         precision);
            const auto s = std::to_chars(soft, soft + sizeof soft, Soft(a),
                                         std::chars_format::scientific, precision);
            check(std::string(hard, h.ptr) == std::string(soft, s.ptr),
                  Hex(a) + " to " + std::to_string(precision) + " digits: " +
                      std::string(hard, h.ptr) + ", software " + std::string(soft, s.ptr));
        }
        // The shortest digits: as many as the runtime's, reading back as the value. They may
        // differ in the last digit: of two shortest texts that read back the runtime's is not
        // always the nearer (0xf.3cf5a9a58b1a68cp+73 = 143920007498588939714560: 21 digits
        // ...714 from the runtime, ...715 here). Both round alike to the 18 digits that
        // FormatCalcNumber takes from them. And the runtime gives one digit more than it needs
        // for the smallest normal value, as though the step below it were half the step above;
        // it is not (both are 2^-16445).
        const auto h = std::to_chars(hard, hard + sizeof hard, a, std::chars_format::scientific);
        const auto s =
            std::to_chars(soft, soft + sizeof soft, Soft(a), std::chars_format::scientific);
        const std::string hardShortest(hard, h.ptr);
        const std::string softShortest(soft, s.ptr);
        // strtold, which gives subnormal values too (from_chars calls them out of range).
        const Hard readBack = std::strtold(softShortest.c_str(), nullptr);
        const std::size_t mark = hardShortest.find('e');
        const bool sameLength = mark == softShortest.find('e') &&
                                hardShortest.substr(mark) == softShortest.substr(mark);
        const bool lastDigitApart =
            sameLength && hardShortest.substr(0, mark - 1) == softShortest.substr(0, mark - 1);
        check(a == std::numeric_limits<Hard>::min() ||
                  (readBack == a && (hardShortest == softShortest || lastDigitApart)),
              Hex(a) + " shortest: " + hardShortest + ", software " + softShortest);

        // A text of 19 to 25 digits near the value (the midpoint between it and its neighbour,
        // when i is even), read both ways.
        const Hard near = i % 2 == 0 ? a + (std::nextafter(a, INFINITY) - a) / 2 : a;
        const auto t = std::to_chars(hard, hard + sizeof hard, near, std::chars_format::scientific,
                                     18 + static_cast<int>(values.Bits() % 7));
        const std::string text(hard, t.ptr);
        Hard hardValue = 0;
        Soft softValue = 0;
        auto hr = std::from_chars(text.data(), text.data() + text.size(), hardValue);
        // A subnormal result is in the range of the format: GCC 12's libstdc++ calls an inexact
        // one out of range, GCC 14's reads it. The value is then strtold's (glibc's, correctly
        // rounded in both).
        if (hr.ec == std::errc::result_out_of_range) {
            const Hard read = std::strtold(text.c_str(), nullptr);
            if (std::isfinite(read) && read != 0) {
                hardValue = read;
                hr.ec = std::errc();
            }
        }
        const auto sr = std::from_chars(text.data(), text.data() + text.size(), softValue);
        check(hr.ec == sr.ec && hr.ptr == sr.ptr &&
                  (hr.ec != std::errc() || Same(hardValue, softValue)),
              text + " read as " + Hex(hardValue) + ", software " +
                  Hex(static_cast<Hard>(softValue)));
    }
}

// The units in the last place from a to b (both finite, of one sign).
int UnitsApart(Hard a, Hard b) {
    int n = 0;
    while (a != b && n < 100) {
        a = std::nextafter(a, b);
        ++n;
    }
    return n;
}

// glibc's functions on the x87 are not all correctly rounded; the software ones are, so they are
// at most one unit in the last place apart, and log1p (only the bounds of "^n" use it, with a
// margin of 2^-46) two. The share of exact agreement is printed.
TEST(SoftExtended, FunctionsAreWithinAUnitOfGlibc) {
    struct Function {
        const char* name;
        Hard (*hard)(Hard);
        Soft (*soft)(Soft);
        Hard low;
        Hard high;
        int units;
    } functions[] = {
        {"sin", [](Hard x) { return std::sin(x); }, [](Soft x) { return std::sin(x); }, -1e6L, 1e6L,
         1},
        {"cos", [](Hard x) { return std::cos(x); }, [](Soft x) { return std::cos(x); }, -1e6L, 1e6L,
         1},
        {"atan", [](Hard x) { return std::atan(x); }, [](Soft x) { return std::atan(x); }, -50, 50,
         1},
        {"asin", [](Hard x) { return std::asin(x); }, [](Soft x) { return std::asin(x); }, -1, 1,
         1},
        {"acos", [](Hard x) { return std::acos(x); }, [](Soft x) { return std::acos(x); }, -1, 1,
         1},
        {"exp", [](Hard x) { return std::exp(x); }, [](Soft x) { return std::exp(x); }, -11400,
         11400, 1},
        {"log", [](Hard x) { return std::log(x); }, [](Soft x) { return std::log(x); }, 0, 1e300L,
         1},
        {"log1p", [](Hard x) { return std::log1p(x); }, [](Soft x) { return std::log1p(x); }, -0.5L,
         2, 2},
    };
    std::mt19937_64 random(5);
    for (const Function& f : functions) {
        int exact = 0;
        int failures = 0;
        constexpr int kCount = 20000;
        for (int i = 0; i < kCount; ++i) {
            // Uniform in the range, or near 1 in magnitude (the edges of arcsine and arccosine).
            const Hard u = static_cast<Hard>(random()) / 18446744073709551616.0L;
            Hard x = f.low + (f.high - f.low) * u;
            if (i % 4 == 0) {
                x = (i % 8 == 0 ? 1 : -1) * (1 - std::ldexp(u, -static_cast<int>(random() % 60)));
            }
            const Hard expected = f.hard(x);
            const auto actual = static_cast<Hard>(f.soft(x));
            if (Same(expected, actual)) {
                ++exact;
            } else if (!(UnitsApart(expected, actual) <= f.units) && failures < 5) {
                ++failures;
                ADD_FAILURE() << f.name << "(" << Hex(x) << ") = " << Hex(expected) << ", software "
                              << Hex(actual);
            }
        }
        std::cout << "[  NOTE    ] " << f.name << ": " << exact << " of " << kCount
                  << " bit for bit as glibc's\n";
    }
}

}  // namespace
