// The extended format in software, for processors without the x87's: 64-bit mantissa, exponents
// of the x87's range, subnormals down to 2^-16445, infinities and NaNs. Every operation and
// function is correctly rounded to nearest (ties to even), as the x87's arithmetic and square
// root are. MPFR does the arithmetic (soft_extended.cpp, soft_extended_text.cpp), but for the
// product of normal values and the store to double, which "^n" repeats up to 32,768 times per
// result and which are worked out directly with the same rounding.
//
// The type stands in for `long double` wherever the calculator's code uses it as `Extended`:
// arithmetic with doubles and integers converts them exactly, the std functions the code calls
// on an extended value are overloaded here for it, and std::numeric_limits describes the format.
// Converting to double or to an integer type is explicit, as for `long double`. The overloads
// stand in namespace std, beside those of the built-in types, so that the code's `std::sin(x)`
// finds them. Strictly the standard allows a program only specializations there (such as
// numeric_limits); GCC and Clang take the overloads as any others, and the alternative, calls
// without `std::` in every core, would change the code the x87 build compiles.
#pragma once

#include <bit>
#include <charconv>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <type_traits>

class SoftExtended {
public:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    constexpr SoftExtended() = default;

    // Exact for every integer of up to 64 bits and every double; a `long double` with more than
    // 64 bits of mantissa (IEEE quad) is rounded to nearest.
    template <typename T>
    requires std::is_arithmetic_v<T>
    constexpr SoftExtended(T v) {  // implicit, as the conversions to long double are
        if constexpr (std::is_same_v<T, bool>) {
            *this = SoftExtended(static_cast<std::uint64_t>(v));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(v);
            const bool negative = wide < 0;
            // Two's complement: the magnitude of INT64_MIN is 2^63.
            const std::uint64_t magnitude =
                negative ? ~static_cast<std::uint64_t>(wide) + 1 : static_cast<std::uint64_t>(wide);
            *this = FromMagnitude(magnitude, negative);
        } else if constexpr (std::is_integral_v<T>) {
            *this = FromMagnitude(static_cast<std::uint64_t>(v), false);
        } else if constexpr (std::is_same_v<T, long double>) {
            *this = std::is_constant_evaluated() ? FromFloatingConstant(v) : FromLongDouble(v);
        } else {
            *this = std::is_constant_evaluated() ? FromFloatingConstant(static_cast<long double>(v))
                                                 : FromDouble(static_cast<double>(v));
        }
    }

    // Double and float: rounded to nearest. Integers: truncated toward zero; like the
    // conversion of `long double`, defined only when the result fits.
    template <typename T>
    requires std::is_arithmetic_v<T>
    explicit operator T() const {
        if constexpr (std::is_same_v<T, bool>) {
            return m_kind != Kind::Zero;
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return static_cast<T>(ToInt64());
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(ToUInt64());
        } else if constexpr (std::is_same_v<T, long double>) {
            return ToLongDouble();
        } else {
            return static_cast<T>(ToDouble());
        }
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a) {
        a.m_negative = !a.m_negative;
        return a;
    }
    friend constexpr SoftExtended operator+(SoftExtended a) { return a; }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // NaN is unordered and equal to nothing; +0 == -0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        if (a.m_kind == Kind::NaN || b.m_kind == Kind::NaN) {
            return std::partial_ordering::unordered;
        }
        const int sa = a.Sign();
        const int sb = b.Sign();
        if (sa != sb) {
            return sa <=> sb;
        }
        if (sa == 0) {
            return std::partial_ordering::equivalent;
        }
        // Same sign: compare magnitudes, reversed for negative values.
        const std::partial_ordering magnitude = CompareMagnitudes(a, b);
        return sa > 0 ? magnitude : 0 <=> magnitude;
    }

    constexpr Kind kind() const { return m_kind; }
    constexpr bool negative() const { return m_negative; }
    // For a finite non-zero value: value = mantissa × 2^(exponent - 64), mantissa's top bit set.
    constexpr std::uint64_t mantissa() const { return m_mantissa; }
    constexpr std::int32_t exponent() const { return m_exponent; }

    static constexpr SoftExtended FromParts(Kind kind, bool negative, std::uint64_t mantissa,
                                            std::int32_t exponent) {
        SoftExtended x;
        x.m_kind = kind;
        x.m_negative = negative;
        x.m_mantissa = kind == Kind::Finite ? mantissa : 0;
        x.m_exponent = kind == Kind::Finite ? exponent : 0;
        return x;
    }

    // The exponent range in MPFR's terms (value = 0.1xxx × 2^e): the largest finite value is
    // (1 - 2^-64) × 2^16384, the smallest normal 2^-16382, the smallest subnormal 2^-16445.
    static constexpr std::int32_t kMaxExponent = 16384;
    static constexpr std::int32_t kMinNormalExponent = -16381;
    static constexpr std::int32_t kMinExponent = -16444;

private:
    constexpr int Sign() const { return m_kind == Kind::Zero ? 0 : (m_negative ? -1 : 1); }
    static constexpr std::partial_ordering CompareMagnitudes(SoftExtended a, SoftExtended b) {
        const bool ia = a.m_kind == Kind::Infinite;
        const bool ib = b.m_kind == Kind::Infinite;
        if (ia || ib) {
            return static_cast<int>(ia) <=> static_cast<int>(ib);
        }
        if (a.m_exponent != b.m_exponent) {
            return a.m_exponent <=> b.m_exponent;
        }
        return a.m_mantissa <=> b.m_mantissa;
    }

    static constexpr SoftExtended FromMagnitude(std::uint64_t magnitude, bool negative) {
        if (magnitude == 0) {
            return FromParts(Kind::Zero, false, 0, 0);
        }
        const int shift = std::countl_zero(magnitude);
        return FromParts(Kind::Finite, negative, magnitude << shift, 64 - shift);
    }

    // A floating literal in a constant expression (kPi, 2^63): the normal range only, rounded to
    // nearest by plain scaling, which is exact for powers of two.
    static constexpr SoftExtended FromFloatingConstant(long double v) {
        if (v != v) {
            return FromParts(Kind::NaN, false, 0, 0);
        }
        const bool negative = v < 0 || (v == 0 && 1 / v < 0);
        long double m = negative ? -v : v;
        if (m == 0) {
            return FromParts(Kind::Zero, negative, 0, 0);
        }
        if (m > std::numeric_limits<long double>::max()) {
            return FromParts(Kind::Infinite, negative, 0, 0);
        }
        std::int32_t e = 0;
        while (m >= 1) {
            m /= 2;
            ++e;
        }
        while (m < 0.5L) {
            m *= 2;
            --e;
        }
        if (e < kMinNormalExponent || e > kMaxExponent) {
            throw std::range_error("an extended constant beyond the normal range");
        }
        // m in [1/2, 1): its top 64 bits and the rest, both exact.
        const long double scaled = m * 18446744073709551616.0L;  // 2^64
        auto mantissa = static_cast<std::uint64_t>(scaled);
        const long double rest = scaled - static_cast<long double>(mantissa);
        if (rest > 0.5L || (rest == 0.5L && (mantissa & 1) != 0)) {
            if (++mantissa == 0) {
                mantissa = std::uint64_t{1} << 63;
                ++e;
            }
        }
        return FromParts(Kind::Finite, negative, mantissa, e);
    }

    static SoftExtended FromDouble(double v);
    static SoftExtended FromLongDouble(long double v);
    double ToDouble() const;
    long double ToLongDouble() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;

    std::uint64_t m_mantissa = 0;
    std::int32_t m_exponent = 0;
    Kind m_kind = Kind::Zero;
    bool m_negative = false;
};

// The functions of <cmath> that the calculator's code calls on an extended value, under their
// std names, so that code reads the same whichever type `Extended` is. Each is correctly
// rounded; ilogb and the classifications are exact.
namespace std {

SoftExtended sqrt(SoftExtended x);
SoftExtended log(SoftExtended x);
SoftExtended log1p(SoftExtended x);
SoftExtended exp(SoftExtended x);
SoftExtended sin(SoftExtended x);
SoftExtended cos(SoftExtended x);
SoftExtended tan(SoftExtended x);
SoftExtended atan(SoftExtended x);
SoftExtended asin(SoftExtended x);
SoftExtended acos(SoftExtended x);
SoftExtended trunc(SoftExtended x);
SoftExtended floor(SoftExtended x);
SoftExtended ceil(SoftExtended x);
// Rounds to a whole number, half to even (the rounding mode is always to nearest).
SoftExtended nearbyint(SoftExtended x);
SoftExtended ldexp(SoftExtended x, int exponent);
SoftExtended nextafter(SoftExtended from, SoftExtended to);
int ilogb(SoftExtended x);

constexpr bool isnan(SoftExtended x) {
    return x.kind() == SoftExtended::Kind::NaN;
}
constexpr bool isinf(SoftExtended x) {
    return x.kind() == SoftExtended::Kind::Infinite;
}
constexpr bool isfinite(SoftExtended x) {
    return x.kind() == SoftExtended::Kind::Zero || x.kind() == SoftExtended::Kind::Finite;
}
constexpr bool signbit(SoftExtended x) {
    return x.negative();
}
constexpr SoftExtended fabs(SoftExtended x) {
    return signbit(x) ? -x : x;
}
constexpr SoftExtended abs(SoftExtended x) {
    return fabs(x);
}

// As for long double: scientific with `precision` digits after the point (rounded to nearest,
// ties to even, from the exact value), or the shortest digits that read back as the value.
// Other formats are not provided.
to_chars_result to_chars(char* first, char* last, SoftExtended value, chars_format format,
                         int precision);
to_chars_result to_chars(char* first, char* last, SoftExtended value, chars_format format);
// As for long double: decimal text rounded once to the format, subnormals included; a value
// beyond its range or too small for it (a text of a non-zero value rounded to zero) is
// result_out_of_range, and `value` is then left unchanged. The general format only.
from_chars_result from_chars(const char* first, const char* last, SoftExtended& value,
                             chars_format format = chars_format::general);

template <>
class numeric_limits<SoftExtended> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = false;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr float_round_style round_style = round_to_nearest;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent10 = 4932;

    static constexpr SoftExtended min() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::Finite, false, uint64_t{1} << 63,
                                       SoftExtended::kMinNormalExponent);
    }
    static constexpr SoftExtended max() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::Finite, false, ~uint64_t{0},
                                       SoftExtended::kMaxExponent);
    }
    static constexpr SoftExtended lowest() noexcept { return -max(); }
    static constexpr SoftExtended epsilon() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::Finite, false, uint64_t{1} << 63, -62);
    }
    static constexpr SoftExtended round_error() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::Finite, false, uint64_t{1} << 63, 0);
    }
    static constexpr SoftExtended denorm_min() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::Finite, false, uint64_t{1} << 63,
                                       SoftExtended::kMinExponent);
    }
    static constexpr SoftExtended infinity() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::Infinite, false, 0, 0);
    }
    static constexpr SoftExtended quiet_NaN() noexcept {
        return SoftExtended::FromParts(SoftExtended::Kind::NaN, false, 0, 0);
    }
};

}  // namespace std

// Written as the `long double` of the same value (exact on every platform the program builds
// for: the x87 format and IEEE quad both hold every extended value), so stream flags such as
// std::hexfloat apply.
std::ostream& operator<<(std::ostream& out, SoftExtended x);
