#pragma once
// A calibration's process figures as DIN 32645 and DIN 38402-51 / ISO 8466-1
// ask labs to file them, from the exact line of the plain fit (no weights,
// with intercept) at the working precision, each formatted from its value.
// The program calls the slope a and the intercept b; the standards call the
// slope b.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_sums.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

// The offered error probabilities α.
inline constexpr double ErrorProbabilities[] = {0.001, 0.01, 0.05};

struct CalibrationSettings {
    double alpha = 0.01;  // "Irrtumswahrscheinlichkeit"
    double k = 3;         // "Ergebnisunsicherheit k", for the Bestimmungsgrenze
    int m = 1;            // "Messungen je Probe", 1 to 100
    // "Leerwerte": the responses of blank samples as typed; used from two on.
    std::vector<std::string> blanks;
    // The band of ISO 8466-1:2021's linearity checks, ± percent of the median.
    double linearityTolerance = 10;
};

struct CalibrationRow {
    std::string name, value;
    bool forSample = false;  // the Vertrauensbereich of the y asked
};

struct CalibrationFigures {
    std::vector<CalibrationRow> rows;
    // For the Vertrauensbereich: g = (t-quantile / t-value)²; at 0,1 and above
    // the standard's approximation is poor.
    std::optional<std::string> g;
    bool approximationPoor = false;
    // Remarks on the design: too few levels, a range too wide for x_NG.
    std::vector<std::string> remarks;
};

// With sy = syx, s_x0 = sy/|a|, x̄ and Qx = Σ(x − x̄)² of the fit, t(f; p)
// Student's quantile at f = n − 2 degrees of freedom:
//   Reststandardabweichung s_y             sy
//   Verfahrensstandardabweichung s_x0      sy / |a|
//   Verfahrensvariationskoeffizient V_x0   s_x0 / x̄ · 100 %
//   Nachweisgrenze x_NG                    s_x0·t(f; 1−α)·√(1/m + 1/n + x̄²/Qx)
//   Erfassungsgrenze x_EG                  2·x_NG
//   Bestimmungsgrenze x_BG                 the positive root of
//       x = k·s_x0·t(f; 1−α/2)·√(1/m + 1/n + (x − x̄)²/Qx), in closed form
//   Vertrauensbereich (for y, as the mean of m measurements)
//       x̂ ± s_x0·t(f; 1−α/2)·√(1/m + 1/n + (y − ȳ)²/(a²·Qx)).
// The last only with a y text; EConvertError for a text that is no number.
//
// Beside the limits: y_k = b + s_y·t(f; 1−α)·√(1/m + 1/n + x̄²/Qx), ISO
// 11843-2's δ (β = α, the exact non-central t) and its detection limit
// δ·s_x0·√(…), the working range from max(lowest standard, x_BG) to the
// highest standard; with a y, u(x̂) = half-width / t(f; 1−α/2), U = 2·u and
// DIN 32645's reporting rule.
//
// Then Mandel's linearity test (DIN 38402-51 / ISO 8466-1), for n ≥ 4: the
// quadratic y = c₀ + c₁x + c₂x² fitted exactly (its normal equations in
// rationals), s_y2 its residual standard deviation at n − 3 degrees of
// freedom, DS² = (n−2)·s_y1² − (n−3)·s_y2² with s_y1 = s_y, and the Prüfwert
// PW = DS²/s_y2² against F(1, n−3; 99 %):
//   Mandel-Test: Prüfwert PW, Mandel-Test: F(1; n−3; 99 %) with n − 3 written out,
//   Mandel-Test: Ergebnis ("linear" or "nicht linear: …").
// With two blanks or more, after x_NG: their n_L, mean and s_L, and
// Nachweisgrenze x_NG (Leerwertmethode)
// = s_L/|a|·t(n_L−1; 1−α)·√(1/m + 1/n_L), s_L the blanks' standard
// deviation; EConvertError names a blank that is no number.
//
// Where x values repeat (replicates), the lack-of-fit test: pure error from
// the groups of equal x, F = (SS_LOF/(c−2)) / (SS_PE/(n−c)) with c distinct
// x, its p-value and verdict at 99 %; and where the lowest and the highest x
// each have two measurements or more, the variance-homogeneity test
// PW = s²_max/s²_min against F(n₁−1, n₂−1; 99 %). Without replicates their
// rows say "keine Wiederholmessungen".
//
// Then ISO 8466-1:2021's linearity checks (slopes between neighbouring
// levels, ratios y/x, each within ±tolerance % of its median), remarks on the
// design, and Grubbs' outlier test on three blanks or more and on each level
// measured three times or more, at α.
//
// Needs the plain fit's moments of a completed fit of the state's pairs (x
// not all equal).
CalibrationFigures ComputeCalibration(const Distributions& distribution, const RegressionState& state,
                                      const ExactMoments& moments, const CalibrationSettings& settings,
                                      std::optional<std::string_view> yText);

}  // namespace engine
