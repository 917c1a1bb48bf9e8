#pragma once
// The numeric model every computation runs in: 80-bit extended intermediates
// (64-bit significand, round to nearest even), binary64 stores, and explicit
// checks in place of hardware traps. A step that fails throws before it
// stores anything, so what the earlier steps stored stays as it is.

#include <mpfr.h>

#include <cfloat>
#include <cmath>

#include "errors.h"

namespace engine {

static_assert(LDBL_MANT_DIG == 64, "the arithmetic needs the 80-bit extended format (64-bit significand)");

// Sets 64-bit precision control and round-to-nearest on the x87 unit (and the
// rounding mode of the rest), whatever the caller left there. Exceptions stay
// masked: the checked operations below decide every failure themselves.
void EstablishNumericEnvironment();

// The smallest magnitude that rounds to infinity in binary64: the largest
// double plus half its last unit, 2^1024 − 2^970 (a tie, which rounds to the
// even neighbour, infinity).
inline constexpr long double Binary64OverflowThreshold = 0x1.fffffffffffff8p1023L;

// A binary64 store: rounds to nearest and raises EOverflow when the rounded
// value does not fit (or the value was not finite to begin with). The range
// is checked before converting, since converting a value beyond it is
// undefined.
inline double StoreBinary64(long double value) {
    if (!(std::fabs(value) < Binary64OverflowThreshold)) throw EOverflow();
    return static_cast<double>(value);
}

// An extended result that left the extended range.
inline long double CheckExtended(long double value) {
    if (!std::isfinite(value)) throw EOverflow();
    return value;
}

// Division with the trap semantics: an exact-zero divisor raises EInvalidOp
// when the dividend is zero too, EZeroDivide otherwise.
inline long double Divide(long double dividend, long double divisor) {
    if (divisor == 0.0L) {
        if (dividend == 0.0L) throw EInvalidOp();
        throw EZeroDivide();
    }
    return CheckExtended(dividend / divisor);
}

// The square root of a negative number raises EInvalidOp (-0 is not negative).
inline long double SquareRoot(long double value) {
    if (value < 0.0L) throw EInvalidOp();
    return std::sqrt(value);
}

// The extended format as MPFR counts it: a 64-bit significand, values
// 0.1b × 2^e with e in ExtendedMinExponent..ExtendedMaxExponent, so that the
// smallest denormal, 2^-16445, and the largest value fit.
inline constexpr mpfr_prec_t ExtendedPrecision = 64;
inline constexpr mpfr_exp_t ExtendedMinExponent = -16444;
inline constexpr mpfr_exp_t ExtendedMaxExponent = 16384;

// MPFR's exponent range set for the lifetime of the guard and put back as it
// was afterwards, so that a correctly rounded result honours the target
// format's range (and its denormals, with mpfr_subnormalize).
class MpfrExponentRange {
public:
    MpfrExponentRange(mpfr_exp_t min, mpfr_exp_t max) : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
        mpfr_set_emin(min);
        mpfr_set_emax(max);
    }
    ~MpfrExponentRange() {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }
    MpfrExponentRange(const MpfrExponentRange&) = delete;
    MpfrExponentRange& operator=(const MpfrExponentRange&) = delete;

private:
    mpfr_exp_t savedMin_, savedMax_;
};

}  // namespace engine
