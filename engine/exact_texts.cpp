#include "exact_texts.h"

#include <cfloat>
#include <cmath>

#include "line_spread.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

bool TextMayReadOtherwise(double stored, bool fixed) {
    if (!(std::fabs(stored) >= DBL_MIN)) return true;  // 0, subnormal (or not a number)
    // The exact value lies within half an ulp of the stored one, and both
    // ends are extended values exactly (54 bits). The text is a monotone
    // function of the value (18 digits, then the shown ones), so it is one
    // text on the whole interval when it is at its two ends.
    const long double value = stored;
    const long double halfUlp = (std::nextafter(std::fabs(stored), INFINITY) - std::fabs(stored)) / 2.0L;
    const auto text = [fixed](long double v) { return fixed ? FormatFixed(v) : FormatScientific(v); };
    return text(value - halfUlp) != text(value + halfUlp);
}

namespace {

// The figures the labels show: the stored value and whether a fit through
// the origin shows it at all (b and sb are 0 there, not estimated).
struct ShownFigure {
    double RegressionState::*stored;
    bool fixed;
    bool withoutIntercept;
};
constexpr ShownFigure ShownFigures[] = {
    {&RegressionState::a, false, true},  {&RegressionState::b, false, false},
    {&RegressionState::rr, true, true},  {&RegressionState::sa, false, true},
    {&RegressionState::sb, false, false}, {&RegressionState::syx, false, true},
};

bool Shown(const ShownFigure& figure, const Model& model) { return figure.withoutIntercept || !model.throughOrigin; }

}  // namespace

bool ExactTextsNeeded(const RegressionState& state, const Model& model, bool decidedByExactSums) {
    if (model.IsDefault()) return decidedByExactSums;
    for (const ShownFigure& figure : ShownFigures)
        if (Shown(figure, model) && TextMayReadOtherwise(state.*figure.stored, figure.fixed)) return true;
    return false;
}

void UseExactTexts(ResultView& view, const ExactMoments& moments) {
    const WorkingPrecision precision;
    const Spread s = SpreadOf(moments);
    const Real sa = SlopeError(s);
    const Real sb = InterceptError(s, moments.model, moments.n).value_or(Real(0));  // not shown through the origin
    // rr = a²·Sxx / Syy, with Syy = a²·Sxx + SSE under every model (the
    // uncentred sums through the origin), all exact.
    const mpq_class explained = s.line.a * s.line.a * s.line.sxx;
    const mpq_class total = explained + s.line.sse;
    const Real rr = total == 0 ? Real(0) : ToReal(mpq_class(explained / total));

    const struct {
        const Real& exact;
        std::string ResetTexts::*text;
        std::string ResetTexts::*magnitude;
        std::string ResultView::*sign;
    } figures[] = {
        {s.a, &ResetTexts::SlopeText, &ResetTexts::SlopeMagnitudeText, &ResultView::SlopeSign},
        {s.b, &ResetTexts::InterceptText, &ResetTexts::InterceptMagnitudeText, &ResultView::InterceptSign},
        {rr, &ResetTexts::RrText, nullptr, nullptr},
        {sa, &ResetTexts::SaText, nullptr, nullptr},
        {sb, &ResetTexts::SbText, nullptr, nullptr},
        {s.syx, &ResetTexts::SyxText, nullptr, nullptr},
    };
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        const auto& figure = figures[i];
        if (!Shown(ShownFigures[i], moments.model)) continue;
        view.*figure.text = ShownFigures[i].fixed ? FixedText(figure.exact) : Text(figure.exact);
        if (figure.magnitude) view.*figure.magnitude = Text(abs(figure.exact));
        if (figure.sign) (view.*figure.sign).assign(1, figure.exact < 0 ? '-' : '+');
    }
}

}  // namespace engine
