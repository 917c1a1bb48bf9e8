#pragma once
// The fitted line evaluated both ways with the stored a and b, answers in
// FormatScientific. Every digit is true: the answer is the exact value of
// the typed text combined with the binary64 a and b, rounded once to
// extended. Neither changes the state.

#include <string>
#include <string_view>

#include "regression_state.h"

namespace engine {

// FormatScientific(x·a + b). EConvertError for a text that is not a
// number; EOverflow when the result lies beyond the extended range.
std::string ExtrapolateY(const RegressionState& state, std::string_view xText);

// FormatScientific((y − b) / a). EConvertError as above; with a = 0
// EZeroDivide, or EInvalidOp when the parsed y equals b exactly; EOverflow
// when the result lies beyond the extended range.
std::string ExtrapolateX(const RegressionState& state, std::string_view yText);

}  // namespace engine
