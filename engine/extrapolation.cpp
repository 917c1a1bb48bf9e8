#include "extrapolation.h"

#include "exact_decimal.h"
#include "number_text.h"
#include "numeric_environment.h"

namespace engine {

namespace {

// The answer's text is the exact value's: the typed text's exact decimal
// value combined with the stored binary64 a and b, rounded once to extended.
// The extended formula's own text is the same wherever it shows true digits,
// so the exact value alone decides; only a result beyond the extended range
// has no answer.
std::string ExactAnswer(const mpq_class& exact) {
    long double rounded = 0;
    if (!RoundToExtended(exact, rounded)) throw EOverflow();
    return FormatScientific(rounded);
}

}  // namespace

std::string ExtrapolateY(const RegressionState& state, std::string_view xText) {
    return ExactAnswer(ParseNumberExactly(xText).exact.Value() * ExactValue(state.a) + ExactValue(state.b));
}

std::string ExtrapolateX(const RegressionState& state, std::string_view yText) {
    const ParsedNumber y = ParseNumberExactly(yText);
    // A horizontal line has no x for a y: division by zero, or 0/0 where the
    // parsed y equals b, decided by the formula itself.
    if (state.a == 0) return FormatScientific(Divide(y.value - state.b, state.a));
    return ExactAnswer((y.exact.Value() - ExactValue(state.b)) / ExactValue(state.a));
}

}  // namespace engine
