#pragma once
// The result texts from the exact values where a stored binary64 could read
// otherwise: below the binary64 range the stored value is 0 or lost its
// digits, and next to a half-way point of the shown digits the nearest
// binary64 may lie on the other side of it. Everywhere else the stored
// value's text is the exact value's, and nothing exact is formed.

#include "exact_sums.h"
#include "regression_state.h"
#include "result_view.h"

namespace engine {

// Whether a stored figure's text may differ from its exact value's: the
// value is 0 or subnormal, or the texts of the two ends of its rounding
// interval (the value ∓ half an ulp, where the exact value lies) differ.
// fixed: FormatFixed's text, else FormatScientific's.
bool TextMayReadOtherwise(double stored, bool fixed);
// Whether the labels need the exact values: a plain fit that its filter
// decided shows the exact value's text in every figure already (its bounds
// cover the exact value and its nearest binary64 together); one the exact
// sums decided keeps a one-pass figure whose text is that of the exact
// value's nearest binary64, which may read otherwise; a fit under another
// model stores the nearest binary64 itself, so only the figures above may.
bool ExactTextsNeeded(const RegressionState& state, const Model& model, bool decidedByExactSums);

// Writes each figure's text, its magnitude and its sign from its exact value
// where the stored one reads otherwise (Text and FixedText of the working
// precision, the rule the statistics window writes by; the exponent as long
// as it needs to be). The moments are the fit's, under its model.
void UseExactTexts(ResultView& view, const ExactMoments& moments);

}  // namespace engine
