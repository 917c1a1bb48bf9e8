#pragma once
// Student's t distribution (and Fisher's F, for the calibration's tests) at
// the precision of MPFR numbers, from Boost.Math.
// It is a library of its own, loaded when the statistics are first asked
// for: Boost.Math sets up its tables as it loads, and the program's start
// need not wait for them. Its one entry point is a C function, so that a
// loader finds it by name.

#include <mpfr.h>

namespace engine {

struct StudentT {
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
};

// The entry point's name, for the loader.
inline constexpr char StudentTEntryPoint[] = "regression_student_t";

}  // namespace engine

extern "C" [[gnu::visibility("default")]] const engine::StudentT* regression_student_t();
