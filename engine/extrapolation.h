#pragma once
// The fitted line evaluated both ways, answers in FormatScientific. The line
// is the true least-squares line of the stored pairs (from their exact
// moments), not the stored a and b: those keep their one-pass bits wherever
// their own seven digits allow, and an answer far from the data would
// multiply the difference up. Every digit is true: the answer is the exact
// value of the typed text on the exact line, rounded once to extended.

#include <string>
#include <string_view>

#include "exact_sums.h"

namespace engine {

// FormatScientific(ȳ + a·(x − x̄)). EConvertError for a text that is not a
// number; EOverflow when the result lies beyond the extended range.
std::string ExtrapolateY(const ExactMoments& fit, std::string_view xText);

// FormatScientific(x̄ + (y − ȳ) / a). EConvertError as above; with a = 0
// EZeroDivide, or EInvalidOp when y equals ȳ (then b) exactly; EOverflow
// when the result lies beyond the extended range.
std::string ExtrapolateX(const ExactMoments& fit, std::string_view yText);

}  // namespace engine
