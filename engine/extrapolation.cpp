#include "extrapolation.h"

#include "exact_decimal.h"
#include "exact_line.h"
#include "number_text.h"

namespace engine {

namespace {

// The answer's text is the exact value's, rounded once to extended; only a
// result beyond the extended range has no answer.
std::string ExactAnswer(const mpq_class& exact) {
    long double rounded = 0;
    if (!RoundToExtended(exact, rounded)) throw EOverflow();
    return FormatScientific(rounded);
}

}  // namespace

std::string ExtrapolateY(const ExactMoments& fit, std::string_view xText) {
    const mpq_class x = ParseNumberExactly(xText).exact.Value();
    return ExactAnswer(LineOf(fit).At(x));
}

std::string ExtrapolateX(const ExactMoments& fit, std::string_view yText) {
    const mpq_class y = ParseNumberExactly(yText).exact.Value();
    const ExactLine line = LineOf(fit);
    // A horizontal line has no x for a y: division by zero, or 0/0 where y
    // is the line's own height.
    if (line.a == 0) {
        if (y == line.meanY) throw EInvalidOp();
        throw EZeroDivide();
    }
    return ExactAnswer(line.meanX + (y - line.meanY) / line.a);
}

}  // namespace engine
