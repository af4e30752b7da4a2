#include "soft_extended.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <ostream>

#include "soft_extended_mpfr.h"

namespace {

using soft_extended_detail::Kind;
using soft_extended_detail::kPrecision;
using soft_extended_detail::kTopBit;
using soft_extended_detail::Number;
using soft_extended_detail::Rounded;

// The exact product of two mantissas (GCC's and Clang's 128-bit integer, on every 64-bit target).
__extension__ typedef unsigned __int128 Wide;

// A NaN operand is the result, with its sign (the x87 passes it on); an invalid operation makes
// the negative default NaN (Number::Value).
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
SoftExtended Unary(SoftExtended x) {
    if (std::isnan(x)) {
        return x;
    }
    Number a(x);
    return Rounded([&a](mpfr_ptr r) { return F(r, a.get(), MPFR_RNDN); });
}

template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
SoftExtended Binary(SoftExtended x, SoftExtended y) {
    if (std::isnan(x) || std::isnan(y)) {
        return std::isnan(x) ? x : y;
    }
    Number a(x);
    Number b(y);
    return Rounded([&a, &b](mpfr_ptr r) { return F(r, a.get(), b.get(), MPFR_RNDN); });
}

template <int (*F)(mpfr_ptr, mpfr_srcptr)>
SoftExtended Whole(SoftExtended x) {
    if (std::isnan(x)) {
        return x;
    }
    Number a(x);
    return Rounded([&a](mpfr_ptr r) { return F(r, a.get()); });
}

// 2^e (for the exponent range of the format, subnormals included).
SoftExtended PowerOfTwo(int e) {
    return SoftExtended::FromParts(Kind::Finite, false, kTopBit, e + 1);
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Binary<mpfr_add>(a, b);
}
SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return Binary<mpfr_sub>(a, b);
}
// The product of two normal values whose rounded product is normal is worked out here, with the
// same rounding as MPFR's (to nearest, ties to even, on the 128-bit exact product): "^n" and "!"
// follow up to hundreds of thousands of products, and this takes a fifth of the time of the
// general path. Every other product (zeros, infinities, NaNs, subnormal or overflowing
// results) goes to MPFR.
SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (a.kind() == Kind::Finite && b.kind() == Kind::Finite) {
        Wide product = static_cast<Wide>(a.mantissa()) * b.mantissa();
        std::int32_t exponent = a.exponent() + b.exponent();
        if ((product >> 127) == 0) {
            product <<= 1;
            --exponent;
        }
        const std::int32_t unrounded = exponent;
        auto high = static_cast<std::uint64_t>(product >> 64);
        const auto low = static_cast<std::uint64_t>(product);
        if (low > kTopBit || (low == kTopBit && (high & 1) != 0)) {
            if (++high == 0) {
                high = kTopBit;
                ++exponent;
            }
        }
        // The exponent before rounding decides the subnormal case: a product just below the
        // normal range is rounded to the subnormal's fewer bits.
        if (unrounded >= SoftExtended::kMinNormalExponent &&
            exponent <= SoftExtended::kMaxExponent) {
            return SoftExtended::FromParts(Kind::Finite, a.negative() != b.negative(), high,
                                           exponent);
        }
    }
    return Binary<mpfr_mul>(a, b);
}
SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return Binary<mpfr_div>(a, b);
}

SoftExtended SoftExtended::FromDouble(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff) {
        return FromParts(fraction != 0 ? Kind::NaN : Kind::Infinite, negative, 0, 0);
    }
    if (biased == 0) {
        if (fraction == 0) {
            return FromParts(Kind::Zero, negative, 0, 0);
        }
        // fraction × 2^-1074, normalised.
        const int shift = std::countl_zero(fraction);
        return FromParts(Kind::Finite, negative, fraction << shift, -1010 - shift);
    }
    return FromParts(Kind::Finite, negative, (fraction | (std::uint64_t{1} << 52)) << 11,
                     biased - 1022);
}

SoftExtended SoftExtended::FromLongDouble(long double v) {
    if (std::isnan(v)) {
        return FromParts(Kind::NaN, std::signbit(v), 0, 0);
    }
    return Rounded([v](mpfr_ptr r) { return mpfr_set_ld(r, v, MPFR_RNDN); });
}

// A finite value up to the top of the double range is rounded here (to nearest, ties to even):
// every step of "^n" stores its product as a double, subnormal ones included. Overflows, zeros,
// infinities and NaNs go to MPFR.
double SoftExtended::ToDouble() const {
    // Unbiased double exponent E, value = 1.f × 2^E.
    const std::int32_t e = m_exponent - 1;
    if (m_kind == Kind::Finite && e < -1022) {
        // A subnormal double is k × 2^-1074, and its bits are k; k = 2^52 after rounding up is
        // the smallest normal double, whose bits are 2^52 too. Below half of 2^-1074 it is zero.
        const std::int32_t shift = -(m_exponent + 1010);  // 12 or more
        std::uint64_t kept = 0;
        if (shift < 64) {
            kept = m_mantissa >> shift;
            const std::uint64_t rest = m_mantissa & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (kept & 1) != 0)) {
                ++kept;
            }
        } else if (shift == 64 && m_mantissa > kTopBit) {
            kept = 1;  // above half of 2^-1074; exactly half rounds to the even 0
        }
        return std::bit_cast<double>((m_negative ? kTopBit : 0) | kept);
    }
    if (m_kind == Kind::Finite && e <= 1023) {
        std::uint64_t kept = m_mantissa >> 11;  // 53 bits
        const std::uint64_t rest = m_mantissa & 0x7ff;
        std::int32_t biased = e + 1023;
        if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
            if (++kept == std::uint64_t{1} << 53) {
                kept >>= 1;
                ++biased;
            }
        }
        if (biased <= 2046) {
            const std::uint64_t bits = (m_negative ? kTopBit : 0) |
                                       (static_cast<std::uint64_t>(biased) << 52) |
                                       (kept & ((std::uint64_t{1} << 52) - 1));
            return std::bit_cast<double>(bits);
        }
    }
    Number a(*this);
    return mpfr_get_d(a.get(), MPFR_RNDN);
}

long double SoftExtended::ToLongDouble() const {
    Number a(*this);
    return mpfr_get_ld(a.get(), MPFR_RNDN);
}

std::int64_t SoftExtended::ToInt64() const {
    const std::uint64_t magnitude = ToUInt64();
    return m_negative ? static_cast<std::int64_t>(~magnitude + 1)
                      : static_cast<std::int64_t>(magnitude);
}

// The magnitude truncated; 0 for anything not finite, as for values beyond 64 bits the result is
// the caller's error.
std::uint64_t SoftExtended::ToUInt64() const {
    if (m_kind != Kind::Finite || m_exponent <= 0 || m_exponent > 64) {
        return 0;
    }
    return m_exponent == 64 ? m_mantissa : m_mantissa >> (64 - m_exponent);
}

std::ostream& operator<<(std::ostream& out, SoftExtended x) {
    return out << static_cast<long double>(x);
}

namespace std {

SoftExtended sqrt(SoftExtended x) {
    return Unary<mpfr_sqrt>(x);
}
SoftExtended log(SoftExtended x) {
    return Unary<mpfr_log>(x);
}
SoftExtended log1p(SoftExtended x) {
    return Unary<mpfr_log1p>(x);
}
SoftExtended exp(SoftExtended x) {
    return Unary<mpfr_exp>(x);
}
SoftExtended sin(SoftExtended x) {
    return Unary<mpfr_sin>(x);
}
SoftExtended cos(SoftExtended x) {
    return Unary<mpfr_cos>(x);
}
SoftExtended tan(SoftExtended x) {
    return Unary<mpfr_tan>(x);
}
SoftExtended atan(SoftExtended x) {
    return Unary<mpfr_atan>(x);
}
SoftExtended asin(SoftExtended x) {
    return Unary<mpfr_asin>(x);
}
SoftExtended acos(SoftExtended x) {
    return Unary<mpfr_acos>(x);
}
SoftExtended trunc(SoftExtended x) {
    return Whole<mpfr_trunc>(x);
}
SoftExtended floor(SoftExtended x) {
    return Whole<mpfr_floor>(x);
}
SoftExtended ceil(SoftExtended x) {
    return Whole<mpfr_ceil>(x);
}
SoftExtended nearbyint(SoftExtended x) {
    return Unary<mpfr_rint>(x);
}

SoftExtended ldexp(SoftExtended x, int exponent) {
    Number a(x);
    return Rounded(
        [&a, exponent](mpfr_ptr r) { return mpfr_mul_2si(r, a.get(), exponent, MPFR_RNDN); });
}

int ilogb(SoftExtended x) {
    switch (x.kind()) {
        case SoftExtended::Kind::Finite:
            return x.exponent() - 1;
        case SoftExtended::Kind::Zero:
            return FP_ILOGB0;
        case SoftExtended::Kind::Infinite:
            return INT_MAX;
        case SoftExtended::Kind::NaN:
            break;
    }
    return FP_ILOGBNAN;
}

// The neighbour of `from` toward `to`: one unit of the last place, which for a subnormal is
// 2^-16445 and below a power of two is half the unit above it.
SoftExtended nextafter(SoftExtended from, SoftExtended to) {
    if (isnan(from) || isnan(to)) {
        return numeric_limits<SoftExtended>::quiet_NaN();
    }
    if (from == to) {
        return to;
    }
    if (from == 0) {
        const SoftExtended smallest = numeric_limits<SoftExtended>::denorm_min();
        return to > 0 ? smallest : -smallest;
    }
    if (isinf(from)) {
        return signbit(from) ? numeric_limits<SoftExtended>::lowest()
                             : numeric_limits<SoftExtended>::max();
    }
    const bool away = (to > from) != signbit(from);
    const int lowest = SoftExtended::kMinExponent - 1;
    int unit = std::max(from.exponent() - 64, lowest);
    if (!away && from.mantissa() == kTopBit) {
        unit = std::max(from.exponent() - 65, lowest);
    }
    const SoftExtended step = PowerOfTwo(unit);
    const SoftExtended magnitude = away ? fabs(from) + step : fabs(from) - step;
    return signbit(from) ? -magnitude : magnitude;
}

}  // namespace std
