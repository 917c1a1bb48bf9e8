#pragma once
// An enclosure [lo, hi] of an exact real value in MPFR, every operation
// rounded outwards (lo down, hi up), so that the exact result of the same
// operations on the enclosed values always lies inside. What the weighted
// fit decides from it needs no error analysis of its own: where both ends
// round to the same binary64, that is the exact value's correct rounding.
// MPFR has no interval type and Debian's MPFI would be one more library for
// these few operations.

#include <mpfr.h>

#include <optional>

#include "exact_rounding.h"

namespace engine {

class Enclosure {
public:
    static constexpr mpfr_prec_t Precision = 192;

    Enclosure();
    explicit Enclosure(double exact);  // a binary64 value, exactly
    Enclosure(const Enclosure& other);
    Enclosure& operator=(const Enclosure& other);
    ~Enclosure();

    friend Enclosure operator+(const Enclosure& a, const Enclosure& b);
    friend Enclosure operator-(const Enclosure& a, const Enclosure& b);
    friend Enclosure operator*(const Enclosure& a, const Enclosure& b);
    Enclosure& operator+=(const Enclosure& b);
    // By a binary64 value, exactly given.
    Enclosure Times(double factor) const;
    // Where the divisor's enclosure holds 0 there is none.
    friend std::optional<Enclosure> operator/(const Enclosure& a, const Enclosure& b);
    // The root of a value known to be ≥ 0 (a lower end below 0 counts as 0);
    // none where even the upper end is below 0.
    std::optional<Enclosure> SquareRoot() const;

    bool Positive() const { return mpfr_sgn(lo_) > 0; }  // the exact value is > 0
    bool HoldsZero() const { return mpfr_sgn(lo_) <= 0 && mpfr_sgn(hi_) >= 0; }
    // The exact value's correct rounding to binary64, where both ends round
    // to the same one and the value's sign is known; none otherwise.
    std::optional<TrueValue> Rounded() const;

private:
    static Enclosure Corners(const Enclosure& a, const Enclosure& b,
                             int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t));

    mpfr_t lo_, hi_;
};

}  // namespace engine
