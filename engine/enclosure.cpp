/*
 * Interval arithmetic on two MPFR ends, the lower rounded down and the upper up in each operation.
 * Values enter as exact doubles or zero, pass through the operators, and leave through Rounded,
 * which answers only when the ends agree. An empty optional from division, root or rounding means
 * that the enclosure cannot decide.
 */
#include "enclosure.h"

#include <cmath>
#include <initializer_list>

namespace engine {

// The other constructors delegate here, so both ends are initialised before anything is assigned
// to them and the destructor can clear them.
Enclosure::Enclosure() {
    mpfr_init2(lo_, Precision);
    mpfr_init2(hi_, Precision);
    mpfr_set_zero(lo_, 1);
    mpfr_set_zero(hi_, 1);
}

Enclosure::Enclosure(double exact) : Enclosure() {
    mpfr_set_d(lo_, exact, MPFR_RNDN);  // 53 bits fit: exact
    mpfr_set_d(hi_, exact, MPFR_RNDN);
}

Enclosure::Enclosure(const Enclosure& other) : Enclosure() { *this = other; }

Enclosure& Enclosure::operator=(const Enclosure& other) {
    mpfr_set(lo_, other.lo_, MPFR_RNDD);
    mpfr_set(hi_, other.hi_, MPFR_RNDU);
    return *this;
}

Enclosure::~Enclosure() {
    mpfr_clear(lo_);
    mpfr_clear(hi_);
}

Enclosure operator+(const Enclosure& a, const Enclosure& b) {
    Enclosure sum = a;
    sum += b;
    return sum;
}

Enclosure& Enclosure::operator+=(const Enclosure& b) {
    mpfr_add(lo_, lo_, b.lo_, MPFR_RNDD);
    mpfr_add(hi_, hi_, b.hi_, MPFR_RNDU);
    return *this;
}

// The ends cross over: [1, 2] − [1, 2] gives [−1, 1], since the operands count as independent even
// when they are the same object.
Enclosure operator-(const Enclosure& a, const Enclosure& b) {
    Enclosure difference;
    mpfr_sub(difference.lo_, a.lo_, b.hi_, MPFR_RNDD);
    mpfr_sub(difference.hi_, a.hi_, b.lo_, MPFR_RNDU);
    return difference;
}

// The ends of a product or quotient are among the four results of the
// operands' ends, each rounded both ways.
Enclosure Enclosure::Corners(const Enclosure& a, const Enclosure& b,
                             int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
    Enclosure result;
    mpfr_t candidate;
    mpfr_init2(candidate, Precision);
    // The first corner sets both ends unconditionally. Otherwise the initial zeros would take
    // part, and [2, 3] · [4, 5] would start at 0 instead of 8.
    bool first = true;
    for (mpfr_srcptr x : {a.lo_, a.hi_})
        for (mpfr_srcptr y : {b.lo_, b.hi_}) {
            operation(candidate, x, y, MPFR_RNDD);
            if (first || mpfr_less_p(candidate, result.lo_)) mpfr_set(result.lo_, candidate, MPFR_RNDD);
            operation(candidate, x, y, MPFR_RNDU);
            if (first || mpfr_greater_p(candidate, result.hi_)) mpfr_set(result.hi_, candidate, MPFR_RNDU);
            first = false;
        }
    mpfr_clear(candidate);
    return result;
}

Enclosure operator*(const Enclosure& a, const Enclosure& b) { return Enclosure::Corners(a, b, mpfr_mul); }

Enclosure Enclosure::Times(double factor) const {
    Enclosure product;
    // A negative factor swaps the ends: [1, 2] times −3 is [−6, −3].
    const bool negative = std::signbit(factor);
    mpfr_mul_d(product.lo_, negative ? hi_ : lo_, factor, MPFR_RNDD);
    mpfr_mul_d(product.hi_, negative ? lo_ : hi_, factor, MPFR_RNDU);
    return product;
}

std::optional<Enclosure> operator/(const Enclosure& a, const Enclosure& b) {
    // A quotient by an interval around 0 is unbounded, so the four corners would not enclose it.
    if (b.HoldsZero()) return std::nullopt;
    return Enclosure::Corners(a, b, mpfr_div);
}

std::optional<Enclosure> Enclosure::SquareRoot() const {
    if (mpfr_sgn(hi_) < 0) return std::nullopt;
    Enclosure root;
    // Otherwise the lower end stays at the constructor's zero: [−1, 4] gives [0, 2].
    if (mpfr_sgn(lo_) > 0) mpfr_sqrt(root.lo_, lo_, MPFR_RNDD);
    mpfr_sqrt(root.hi_, hi_, MPFR_RNDU);
    return root;
}

std::optional<TrueValue> Enclosure::Rounded() const {
    if (mpfr_nan_p(lo_) || mpfr_nan_p(hi_)) return std::nullopt;
    // Zero, or a sign not known: only an exact zero is decided, and the
    // exact path gives its sign.
    if (HoldsZero()) return std::nullopt;
    // mpfr_get_d rounds correctly to nearest; below the normal range the
    // exact path's own subnormal rounding decides.
    const double low = mpfr_get_d(lo_, MPFR_RNDN), high = mpfr_get_d(hi_, MPFR_RNDN);
    // Rounding to nearest is monotone, so when the ends agree, each value between them rounds to
    // the same double.
    if (low != high || std::fabs(low) < 0x1p-1022) return std::nullopt;
    return TrueValue{low, std::isfinite(low)};
}

}  // namespace engine
