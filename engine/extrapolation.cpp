#include "extrapolation.h"

#include "number_text.h"
#include "numeric_environment.h"

namespace engine {

std::string ExtrapolateY(const RegressionState& state, std::string_view xText) {
    const long double x = ParseNumber(xText);
    return FormatScientific(CheckExtended(CheckExtended(x * state.a) + state.b));
}

std::string ExtrapolateY(std::string_view xText) { return ExtrapolateY(State, xText); }

std::string ExtrapolateX(const RegressionState& state, std::string_view yText) {
    const long double y = ParseNumber(yText);
    return FormatScientific(Divide(y - state.b, state.a));
}

std::string ExtrapolateX(std::string_view yText) { return ExtrapolateX(State, yText); }

}  // namespace engine
