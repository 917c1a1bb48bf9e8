#pragma once
// The least-squares statistics of the stored pairs as exact values, each
// rounded correctly to binary64. They are what the displayed digits are held
// against.

#include "exact_rounding.h"
#include "exact_sums.h"

namespace engine {

// With x̄, ȳ the exact means, Sxx = Σ(x−x̄)², Sxy = Σ(x−x̄)(y−ȳ),
// Syy = Σ(y−ȳ)² over pairs 1..n of the stored binary64 pairs:
//   a = Sxy/Sxx, b = ȳ − a·x̄, rr = Sxy²/(Sxx·Syy),
//   syx = √((Syy − Sxy²/Sxx)/(n−2)), sa = syx/√Sxx, sb = sa·√(Σx²/n),
//   Qx = Sxx, Qy = Syy, Qxy = Sxy.
struct TrueStatistics {
    TrueValue a, b, rr, syx, sa, sb, Qx, Qy, Qxy;
    bool slopeDefined = true;  // false when all x are equal (Sxx = 0); nothing else is set then
    bool rrDefined = true;     // false for constant y, where rr is 0/0
};

// Needs n >= 3. Cannot fail.
TrueStatistics ComputeTrueStatistics(const ExactMoments& moments);

}  // namespace engine
