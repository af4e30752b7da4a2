#include "soft_extended.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "one 64-bit limb holds the mantissa");

constexpr mpfr_prec_t kPrecision = 64;
// The exact product of two mantissas (GCC's and Clang's 128-bit integer, on every 64-bit target).
__extension__ typedef unsigned __int128 Wide;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

using Kind = SoftExtended::Kind;

// MPFR's exponent range is per thread; every operation sets the extended one before it rounds,
// so nothing depends on which code ran first on the thread.
void UseExtendedRange() {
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
                return SoftExtended::FromParts(
                    Kind::Finite, negative, m_limb,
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

// A value in the range of normal doubles is rounded here (to nearest, ties to even): every step
// of "^n" stores its product as a double. Subnormal doubles, overflows and the rest go to MPFR.
double SoftExtended::ToDouble() const {
    // Unbiased double exponent E, value = 1.f × 2^E.
    const std::int32_t e = m_exponent - 1;
    if (m_kind == Kind::Finite && e >= -1022 && e <= 1023) {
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

namespace {

// The digits of |value| (finite, non-zero) rounded to `count` significant ones, and the exponent
// E of the form 0.d1d2... × 10^E.
std::string DecimalDigits(SoftExtended value, std::size_t count, mpfr_rnd_t rounding,
                          mpfr_exp_t& exponent) {
    Number a(fabs(value));
    char* text = mpfr_get_str(nullptr, &exponent, 10, count, a.get(), rounding);
    std::string digits(text);
    mpfr_free_str(text);
    return digits;
}

// Whether 0.<digits> × 10^exponent reads back as `value` (positive).
bool ReadsBackAs(const std::string& digits, mpfr_exp_t exponent, SoftExtended value) {
    const std::string text = "0." + digits + "e" + std::to_string(exponent);
    const SoftExtended read = Rounded(
        [&text](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
    return read == value;
}

// Writes "d.ddde±XX" (at least two exponent digits) for the digits of 0.d1d2... × 10^exponent.
to_chars_result WriteScientific(char* first, char* last, bool negative, const std::string& digits,
                                long exponent) {
    std::string text;
    if (negative) {
        text += '-';
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    const long shown = exponent - 1;
    text += shown < 0 ? "e-" : "e+";
    const std::string power = std::to_string(shown < 0 ? -shown : shown);
    if (power.size() < 2) {
        text += '0';
    }
    text += power;
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

// The texts of zeros, infinities and NaNs, as for long double; nothing for other values.
std::optional<to_chars_result> WriteSpecial(char* first, char* last, SoftExtended value,
                                            int precision) {
    std::string text;
    if (isnan(value)) {
        text = signbit(value) ? "-nan" : "nan";
    } else if (isinf(value)) {
        text = signbit(value) ? "-inf" : "inf";
    } else if (value == 0) {
        text = signbit(value) ? "-0" : "0";
        if (precision > 0) {
            text += '.';
            text.append(static_cast<std::size_t>(precision), '0');
        }
        text += "e+00";
    } else {
        return std::nullopt;
    }
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return to_chars_result{last, errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return to_chars_result{first + text.size(), errc()};
}

}  // namespace

to_chars_result to_chars(char* first, char* last, SoftExtended value, chars_format format,
                         int precision) {
    if (format != chars_format::scientific || precision < 0) {
        return {last, errc::invalid_argument};
    }
    if (const auto special = WriteSpecial(first, last, value, precision)) {
        return *special;
    }
    mpfr_exp_t exponent = 0;
    const std::string digits =
        DecimalDigits(value, static_cast<std::size_t>(precision) + 1, MPFR_RNDN, exponent);
    return WriteScientific(first, last, signbit(value), digits, exponent);
}

// The fewest significant digits that read back as the value, and of those the nearest to it.
// If n digits read back, so do n + 1, so the count is found by bisection; at each count only the
// two numbers of that many digits around the value can read back, the nearer one first.
to_chars_result to_chars(char* first, char* last, SoftExtended value, chars_format format) {
    if (format != chars_format::scientific) {
        return {last, errc::invalid_argument};
    }
    if (const auto special = WriteSpecial(first, last, value, 0)) {
        return *special;
    }
    const SoftExtended magnitude = fabs(value);
    const auto candidate = [magnitude](std::size_t count, std::string& digits,
                                       mpfr_exp_t& exponent) {
        digits = DecimalDigits(magnitude, count, MPFR_RNDN, exponent);
        if (ReadsBackAs(digits, exponent, magnitude)) {
            return true;
        }
        for (mpfr_rnd_t rounding : {MPFR_RNDD, MPFR_RNDU}) {
            mpfr_exp_t e = 0;
            std::string d = DecimalDigits(magnitude, count, rounding, e);
            if ((d != digits || e != exponent) && ReadsBackAs(d, e, magnitude)) {
                digits = std::move(d);
                exponent = e;
                return true;
            }
        }
        return false;
    };
    std::size_t low = 1;
    std::size_t high = 21;  // 21 significant digits always read back
    std::string best;
    mpfr_exp_t bestExponent = 0;
    candidate(high, best, bestExponent);
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        std::string digits;
        mpfr_exp_t exponent = 0;
        if (candidate(mid, digits, exponent)) {
            high = mid;
            best = std::move(digits);
            bestExponent = exponent;
        } else {
            low = mid + 1;
        }
    }
    while (best.size() > 1 && best.back() == '0') {
        best.pop_back();
    }
    return WriteScientific(first, last, signbit(value), best, bestExponent);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipDigits(const char* p, const char* last) {
    while (p != last && IsDigit(*p)) {
        ++p;
    }
    return p;
}

// Whether [p, last) starts with `word`, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char c = p[i] >= 'A' && p[i] <= 'Z' ? static_cast<char>(p[i] - 'A' + 'a') : p[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

from_chars_result from_chars(const char* first, const char* last, SoftExtended& value,
                             chars_format format) {
    if (format != chars_format::general) {
        return {first, errc::invalid_argument};
    }
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (StartsWithWord(p, last, "inf")) {
        const bool longForm = StartsWithWord(p, last, "infinity");
        const SoftExtended infinity = numeric_limits<SoftExtended>::infinity();
        value = negative ? -infinity : infinity;
        return {p + (longForm ? 8 : 3), errc()};
    }
    if (StartsWithWord(p, last, "nan")) {
        value = numeric_limits<SoftExtended>::quiet_NaN();
        return {p + 3, errc()};
    }
    const char* digitsBegin = p;
    p = SkipDigits(p, last);
    bool anyDigit = p != digitsBegin;
    bool nonZero = std::find_if(digitsBegin, p, [](char c) { return c != '0'; }) != p;
    if (p != last && *p == '.') {
        const char* fractionBegin = ++p;
        p = SkipDigits(p, last);
        anyDigit = anyDigit || p != fractionBegin;
        nonZero = nonZero || std::find_if(fractionBegin, p, [](char c) { return c != '0'; }) != p;
    }
    if (!anyDigit) {
        return {first, errc::invalid_argument};
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* exponentEnd = SkipDigits(q, last);
        if (exponentEnd != q) {
            p = exponentEnd;
        }
    }
    const std::string text(first, p);
    int inexact = 0;
    const SoftExtended read = Rounded(
        [&text](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); },
        &inexact);
    const bool tiny = fabs(read) < numeric_limits<SoftExtended>::min();
    if (isinf(read) || (nonZero && read == 0) || (tiny && inexact != 0)) {
        return {p, errc::result_out_of_range};
    }
    value = read;
    return {p, errc()};
}

}  // namespace std
