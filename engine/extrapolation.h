#pragma once
// The fitted line evaluated both ways with the stored a and b, answers in
// FormatScientific. Neither changes the state.

#include <string>
#include <string_view>

#include "regression_state.h"

namespace engine {

// FormatScientific(x·a + b), the extended result formatted as it is.
// EConvertError for a text that is not a number; EOverflow when the result
// leaves the extended range.
std::string ExtrapolateY(const RegressionState& state, std::string_view xText);
std::string ExtrapolateY(std::string_view xText);

// FormatScientific((y − b) / a). EConvertError as above; with a = 0
// EZeroDivide, or EInvalidOp when y equals b exactly; EOverflow when the
// result leaves the extended range.
std::string ExtrapolateX(const RegressionState& state, std::string_view yText);
std::string ExtrapolateX(std::string_view yText);

}  // namespace engine
