#pragma once
// A value computed in extended precision beside a proven bound on its
// distance from the exact value it stands for: a running error analysis in
// the manner of the plain fit's filter, for figures a filter decides before
// any exact arithmetic runs.
//
// With u = 2^-64, the unit roundoff of extended precision (to nearest), and
// â, b̂ standing for a, b with |â − a| ≤ eₐ, |b̂ − b| ≤ e_b, each operation
// rounds its result once (a relative u):
//   â ± b̂:  eₐ + e_b + u·|â ± b̂|
//   â · b̂:  |â|·e_b + |b̂|·eₐ + eₐ·e_b + u·|â·b̂|
//           (ab − âb̂ = a(b − b̂) + b̂(a − â), |a| ≤ |â| + eₐ)
//   â / b̂:  (|â|·e_b + |b̂|·eₐ) / (|b̂|·(|b̂| − e_b)) + u·|â/b̂|, needs |b̂| > e_b
//           (âb − ab̂ = â(b − b̂) + b̂(â − a), |b| ≥ |b̂| − e_b)
//   √â:     eₐ/√â + u·√â, needs â > eₐ  (|√â − √a| = |â − a|/(√â + √a))
// The bounds are themselves rounded: each is taken 2^-50 larger than it
// evaluates, more than the few roundings of its own expression can lose
// (and than u·|exact result| can exceed u·|rounded result|).
// Where a condition fails or a value leaves the normal range the result is
// not usable (Usable() false), and the caller decides exactly.

#include <cmath>

namespace engine {

struct Bounded {
    long double v = 0;  // the computed value
    long double e = 0;  // |v − exact| <= e
    bool usable = true;

    static constexpr long double U = 0x1p-64L;
    static constexpr long double Safety = 1 + 0x1p-50L;

    // A binary64 value, exactly.
    static Bounded Exact(double value) { return {value, 0, std::isfinite(value)}; }
    // A value correctly rounded to extended from one known far more closely
    // (the working precision's): within 2^-63 of it, relative.
    static Bounded Rounded(long double value) {
        return {value, std::fabs(value) * 0x1p-63L, std::isfinite(value)};
    }

    bool Usable() const { return usable && std::isfinite(v) && std::isfinite(e); }
    // Surely above (or below) an exact limit that is itself known within a bound.
    bool SurelyAbove(const Bounded& limit) const { return Usable() && limit.Usable() && v - e > limit.v + limit.e; }
    bool SurelyBelow(const Bounded& limit) const { return Usable() && limit.Usable() && v + e < limit.v - limit.e; }
};

inline Bounded Result(long double v, long double e, bool usable) {
    return {v, (e + std::fabs(v) * Bounded::U) * Bounded::Safety, usable && std::isfinite(v) && std::isfinite(e)};
}

inline Bounded operator+(const Bounded& a, const Bounded& b) { return Result(a.v + b.v, a.e + b.e, a.usable && b.usable); }
inline Bounded operator-(const Bounded& a, const Bounded& b) { return Result(a.v - b.v, a.e + b.e, a.usable && b.usable); }
inline Bounded operator*(const Bounded& a, const Bounded& b) {
    return Result(a.v * b.v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e, a.usable && b.usable);
}
inline Bounded operator/(const Bounded& a, const Bounded& b) {
    const long double margin = std::fabs(b.v) - b.e;
    if (!(margin > 0)) return {0, 0, false};
    return Result(a.v / b.v, (std::fabs(a.v) * b.e + std::fabs(b.v) * a.e) / (std::fabs(b.v) * margin),
                  a.usable && b.usable);
}
inline Bounded Sqrt(const Bounded& a) {
    if (!(a.v > a.e)) return {0, 0, false};
    const long double root = std::sqrt(a.v);
    return Result(root, a.e / root, a.usable);
}
inline Bounded Abs(const Bounded& a) { return {std::fabs(a.v), a.e, a.usable}; }

}  // namespace engine
