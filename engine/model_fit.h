#pragma once
// The fit under a model other than the default: weighted with 1/x, 1/x²,
// 1/y or 1/y², through the origin, or both. Such a fit has no one-pass
// formula to keep: every statistic is its exact value of the stored pairs,
// rounded once to binary64.

#include "exact_sums.h"
#include "model.h"
#include "regression_state.h"

namespace engine {

// The first pair 1..PairCount whose weight the weighting cannot form (x ≤ 0
// for 1/x, x = 0 for 1/x², and so for y); 0 when every pair has one.
int FirstPairOutsideWeighting(const RegressionState& state, Weighting weighting);

// The exact sums of the pairs under the model; every pair must have a
// weight.
ExactMoments ModelMomentsOf(const RegressionState& state, const Model& model);

// With wᵢ the weights (1 without weighting), x̄ = Σwx/Σw and ȳ = Σwy/Σw,
// Sxx = Σw(x − x̄)², Sxy = Σw(x − x̄)(y − ȳ), Syy = Σw(y − ȳ)²:
//   with intercept: a = Sxy/Sxx, b = ȳ − a·x̄, rr = Sxy²/(Sxx·Syy),
//     syx = √(Σw(y − ŷ)²/(n − 2)), sa = syx/√Sxx, sb = syx·√(1/Σw + x̄²/Sxx),
//     Qx = Sxx, Qy = Syy, Qxy = Sxy;
//   through the origin: a = Σwxy/Σwx², b = 0, rr the uncentred
//     1 − Σw(y − a·x)²/Σwy² = (Σwxy)²/(Σwx²·Σwy²),
//     syx = √(Σw(y − a·x)²/(n − 1)), sa = syx/√Σwx², sb = 0 (not estimated),
//     Qx = Σwx², Qy = Σwy², Qxy = Σwxy.
// The means SumX … SumYY are the weighted means of x, y, x·y, x², y².
//
// Failures, as the default fit has them: EOverflow for a value beyond the
// binary64 range, raised where it is stored; equal x (all x 0 through the
// origin) raise EInvalidOp, the slope being 0/0; constant y (all y 0
// through the origin) store a and b, then raise EInvalidOp for rr.
//
// Each figure is first enclosed from the pairs in outward-rounded 192-bit
// arithmetic; where every enclosure rounds to one binary64 value (almost
// always), those are the figures and no exact sum is formed. Otherwise the
// exact sums decide, which for 1000 pairs of full-length mantissas under
// 1/y² cost about ten times as much.
void ComputeModelRegression(RegressionState& state, const Model& model);
// The same, leaving the exact sums of the pairs under the model in moments,
// for the intervals, the band and the calculators.
void ComputeModelRegression(RegressionState& state, ExactMoments& moments, const Model& model);

// For the checks of the enclosures: whether they decide every figure of
// these pairs, and if so whether each agrees with the exact one bit for bit.
enum class ModelFiguresCheck { Undecided, Agree, Disagree };
ModelFiguresCheck CheckModelFigures(const RegressionState& state, const Model& model);
bool ModelFitDecidedByEnclosure(const RegressionState& state, const Model& model);

}  // namespace engine
