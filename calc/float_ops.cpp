#include "float_ops.h"

#include <cmath>

#include "app_error.h"
#include "extended_runtime.h"

namespace {

constexpr Extended kTwoTo63 = 9223372036854775808.0L;

std::int64_t ToInt64(Extended whole) {
    if (std::isnan(whole) || !(std::fabs(whole) < kTwoTo63)) {
        throw AppError(kInvalidOperation);
    }
    return static_cast<std::int64_t>(whole);
}

}  // namespace

Extended CheckFinite(Extended value) {
    if (std::isnan(value)) {
        throw AppError(kInvalidOperation);
    }
    if (std::isinf(value)) {
        throw AppError(kOverflow);
    }
    return value;
}

Extended CheckedAdd(Extended a, Extended b) {
    return CheckFinite(a + b);
}
Extended CheckedSub(Extended a, Extended b) {
    return CheckFinite(a - b);
}
Extended CheckedMul(Extended a, Extended b) {
    return CheckFinite(a * b);
}

Extended CheckedDiv(Extended a, Extended b) {
    if (b == 0) {
        throw AppError(a == 0 || std::isnan(a) ? kInvalidOperation : kDivisionByZero);
    }
    return CheckFinite(a / b);
}

Extended CheckedLn(Extended x) {
    if (x == 0) {
        throw AppError(kDivisionByZero);
    }
    if (x < 0 || std::isnan(x)) {
        throw AppError(kInvalidOperation);
    }
    return CheckFinite(std::log(x));
}

Extended CheckedSqrt(Extended x) {
    if (x < 0 || std::isnan(x)) {
        throw AppError(kInvalidOperation);
    }
    return std::sqrt(x);
}

Extended CheckedExp(Extended x) {
    return CheckFinite(ExtendedExp(CheckFinite(x)));
}

double StoreDouble(Extended value) {
    CheckFinite(value);
    const auto stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw AppError(kOverflow);
    }
    return stored;
}

std::int64_t RoundToInt64(Extended value) {
    return ToInt64(std::nearbyint(value));
}

std::int64_t TruncToInt64(Extended value) {
    return ToInt64(std::trunc(value));
}
