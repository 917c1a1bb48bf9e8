#pragma once
// An interval as the evaluations show it: its ends, and its centre ± half
// its width.

#include <string>

namespace engine {

// What the x(y) row says where the slope is not significant at the level:
// the set of x whose prediction interval holds y is then no interval.
inline constexpr char UnboundedSet[] = "unbeschränkt: die Steigung ist auf diesem Niveau nicht signifikant";

struct IntervalFigure {
    std::string ends;  // "[lo; hi]", or UnboundedSet
    // "c ± h": the centre with as many digits as it takes for the two ends
    // to differ, the half-width to 3; for x(y), whose interval is not
    // symmetric, "x̂ = …" with as many. Empty where there is no interval.
    std::string centre;
};

}  // namespace engine
