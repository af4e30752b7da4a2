// The MPFR side of SoftExtended, shared by its arithmetic (soft_extended.cpp) and its texts
// (soft_extended_text.cpp): an MPFR number over a SoftExtended's mantissa, and the rounding of an
// MPFR result to the extended format. Only those two files include it.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>

#include "soft_extended.h"

namespace soft_extended_detail {

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "one 64-bit limb holds the mantissa");

inline constexpr mpfr_prec_t kPrecision = 64;
inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

using Kind = SoftExtended::Kind;

// MPFR's exponent range is per thread; every operation sets the extended one before it rounds,
// so nothing depends on which code ran first on the thread.
inline void UseExtendedRange() {
    mpfr_set_emin(SoftExtended::kMinExponent);
    mpfr_set_emax(SoftExtended::kMaxExponent);
}

// An MPFR number over a mantissa held in the object itself (MPFR's custom interface): nothing
// is allocated, so a value costs no more than its 16 bytes.
class Number {
public:
    Number() { mpfr_custom_init_set(m_x, MPFR_ZERO_KIND, 0, kPrecision, &m_limb); }
    explicit Number(SoftExtended v) {
        int kind = MPFR_ZERO_KIND;
        switch (v.kind()) {
            case Kind::Zero:
                kind = MPFR_ZERO_KIND;
                break;
            case Kind::Finite:
                kind = MPFR_REGULAR_KIND;
                m_limb = v.mantissa();
                break;
            case Kind::Infinite:
                kind = MPFR_INF_KIND;
                break;
            case Kind::NaN:
                kind = MPFR_NAN_KIND;
                break;
        }
        if (v.negative() && kind != MPFR_NAN_KIND) {
            kind = -kind;
        }
        mpfr_custom_init_set(m_x, kind, v.exponent(), kPrecision, &m_limb);
    }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return m_x; }

    // A NaN comes out negative, as the x87's default NaN of an invalid operation.
    SoftExtended Value() const {
        const int kind = mpfr_custom_get_kind(m_x);
        const bool negative = kind < 0;
        switch (kind < 0 ? -kind : kind) {
            case MPFR_REGULAR_KIND:
                return SoftExtended::FromParts(Kind::Finite, negative, m_limb,
                                               static_cast<std::int32_t>(mpfr_custom_get_exp(m_x)));
            case MPFR_INF_KIND:
                return SoftExtended::FromParts(Kind::Infinite, negative, 0, 0);
            case MPFR_ZERO_KIND:
                return SoftExtended::FromParts(Kind::Zero, negative, 0, 0);
            default:
                return SoftExtended::FromParts(Kind::NaN, true, 0, 0);
        }
    }

private:
    mp_limb_t m_limb = 0;
    mpfr_t m_x;
};

// The result of `op` (an MPFR function writing into its argument, returning the ternary value)
// rounded to the extended format: to 64 bits within the exponent range, then to the bits a
// subnormal result has, with one rounding overall.
template <typename Op>
SoftExtended Rounded(Op op, int* inexact = nullptr) {
    UseExtendedRange();
    Number r;
    const int ternary = mpfr_subnormalize(r.get(), op(r.get()), MPFR_RNDN);
    if (inexact != nullptr) {
        *inexact = ternary;
    }
    return r.Value();
}

}  // namespace soft_extended_detail
