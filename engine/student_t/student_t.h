#pragma once
// Student's t distribution at the precision of MPFR numbers, from Boost.Math.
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
};

// The entry point's name, for the loader.
inline constexpr char StudentTEntryPoint[] = "regression_student_t";

}  // namespace engine

extern "C" [[gnu::visibility("default")]] const engine::StudentT* regression_student_t();
