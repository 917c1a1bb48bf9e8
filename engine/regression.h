#pragma once
// The least-squares fit y = a·x + b through pairs 1..PairCount.

#include <optional>

#include "exact_sums.h"
#include "model.h"
#include "regression_state.h"

namespace engine {

// Fills all fourteen statistics from XData/YData 1..PairCount.
//
// The one-pass formulas run first: sums and means of x, y, x·y, x², y², then
// a, b, rr, Qx, Qy, Qxy, syx, sa and sb, each in extended precision and
// rounded to binary64 when it is stored; a later formula uses the stored
// value. Beside them the true statistics of the stored pairs are computed
// exactly and rounded correctly. Each of a, b, rr, syx, sa and sb keeps its
// one-pass value when that value shows the same digits as the true one
// (FormatScientific, FormatFixed for rr); otherwise, or where its formula
// fails, the true value is stored. The means keep their one-pass values, and
// so do Qx, Qy and Qxy unless their formula fails.
//
// Failures, each raised by the step that meets it, which then stores nothing
// (the statistics keep what the earlier steps stored, the later ones stay 0):
//   - EOverflow when a sum does not fit binary64 (the sums stored before the
//     failing one, in pair order, stay stored), or a true value does not;
//   - all x equal: the slope's divisor counts as exactly zero, so the slope
//     raises EInvalidOp when its dividend is 0 too, EZeroDivide otherwise;
//   - constant y (x not all equal): a = 0 and b = ȳ are stored, then rr
//     raises EInvalidOp (0/0).
//
// A floating-point filter decides first (one_pass_filter.h): where proven
// bounds show that every one-pass figure has the digits of its true value,
// those figures are stored and no exact arithmetic runs. The figures stored
// are the same either way, bit for bit.
void ComputeRegression(RegressionState& state);
// The same, leaving in moments the exact moments of the pairs where the
// exact path ran, and nothing where the filter decided.
void ComputeRegression(RegressionState& state, std::optional<ExactMoments>& moments);
// The same, leaving the exact moments of the pairs in moments in any case
// (made after the fit where the filter decided), for the intervals and the
// band of this fit.
void ComputeRegression(RegressionState& state, ExactMoments& moments);
// The same without the filter: every figure decided from the exact moments,
// for the tests that hold the filter against it.
void ComputeRegressionExactly(RegressionState& state, ExactMoments& moments);
// The one-pass formulas alone, without a certificate and with no errors
// raised but the formulas' own: the floor of a fit's cost, for the bench.
void ComputeRegressionUncertified(RegressionState& state);
// The fit under a model: the default one as above, any other exactly
// (ComputeModelRegression).
void ComputeRegression(RegressionState& state, ExactMoments& moments, const Model& model);

}  // namespace engine
