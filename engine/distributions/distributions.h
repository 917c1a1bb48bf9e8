#pragma once
// The distributions the evaluations need, at the precision of MPFR numbers,
// from Boost.Math: Student's t, Fisher's F (the calibration's tests) and the
// standard normal (the Q-Q plot), the non-central t (ISO 11843-2's
// detection capability).
// It is a library of its own, loaded when the statistics are first asked
// for: Boost.Math sets up its tables as it loads, and the program's start
// need not wait for them. Its one entry point is a C function, so that a
// loader finds it by name.

#include <mpfr.h>

namespace engine {

struct Distributions {
    // out = the t with P(T > t) = tail, for `freedom` degrees of freedom,
    // computed at out's precision.
    void (*upperQuantile)(mpfr_ptr out, long freedom, mpfr_srcptr tail);
    // out = P(T > t), at out's precision.
    void (*upperTail)(mpfr_ptr out, long freedom, mpfr_srcptr t);
    // Fisher's F with (d1, d2) degrees of freedom: out = the f with
    // P(F > f) = tail, and out = P(F > f).
    void (*fUpperQuantile)(mpfr_ptr out, long d1, long d2, mpfr_srcptr tail);
    void (*fUpperTail)(mpfr_ptr out, long d1, long d2, mpfr_srcptr f);
    // The standard normal distribution: out = the z with P(Z ≤ z) = p.
    void (*normalQuantile)(mpfr_ptr out, mpfr_srcptr p);
    // The non-central t with `freedom` degrees of freedom and
    // non-centrality δ: out = P(T' ≤ t), at out's precision.
    void (*nonCentralTCdf)(mpfr_ptr out, long freedom, mpfr_srcptr delta, mpfr_srcptr t);
    // The standard normal's z with P(Z ≤ z) = p in binary64, within a few
    // units of its last place: for what a plot draws, at a fraction of the
    // cost of an MPFR number.
    double (*plotNormalQuantile)(double p);
};

// The entry point's name, for the loader.
inline constexpr char DistributionsEntryPoint[] = "regression_distributions";

}  // namespace engine

extern "C" [[gnu::visibility("default")]] const engine::Distributions* regression_distributions();
