#pragma once
// Standard addition (DIN 32633): known amounts x of the analyte added to
// aliquots of the sample, the signals y, the plain line y = a·x + b
// extrapolated to zero signal. The content of the measured solution is the
// x-intercept's magnitude x_E = b / a (the program's names: a the slope,
// b the intercept).

#include <optional>
#include <string>
#include <vector>

#include "calibration.h"
#include "exact_sums.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

struct StandardAdditionSettings {
    double alpha = 0.05;  // "Irrtumswahrscheinlichkeit"
    std::string xUnit;    // what x is measured in ("mL"), named after the figures of x
    // The back-calculation to the sample, each a number text or empty:
    // content = x_E · c_Std / V_Aliquot · V_Lösung / Einwaage, the factors
    // that are given.
    std::string standardConcentration, aliquotVolume, solutionVolume, sampleMass;
    std::string contentUnit;  // what the content is given in ("ppm")
};

struct StandardAdditionFigures {
    std::vector<CalibrationRow> rows;
    // Sentences where the design weakens the result: fewer than three levels,
    // an extrapolation longer than the additions.
    std::vector<std::string> warnings;
};

// With s_y the residual standard deviation at n − 2 degrees of freedom, x̄,
// ȳ and Qx = Σ(x − x̄)², t = t(n − 2; 1 − α/2):
//   Gehalt in der Messlösung x_E         b / a
//   Standardabweichung s_xE              (s_y/|a|)·√(1/n + ȳ²/(a²·Qx))
//   t(n − 2; 1 − α/2)
//   Vertrauensbereich (linearisiert)     x_E ± t·s_xE
//   Vertrauensbereich (exakt, Fieller)   the θ with
//       (b − θ·a)² ≤ t²·s_y²·(1/n + (θ + x̄)²/Qx), an interval where the
//       slope is significant, otherwise "unbeschränkt";
// and where a factor of the back-calculation is given, the content in the
// sample with both intervals, each end times the exact factor. A factor text
// that is no number raises EConvertError naming it; one that is not positive
// raises EConvertError too, as no content can be read through it. Needs the
// plain fit's moments of a completed fit of the state's pairs.
StandardAdditionFigures ComputeStandardAddition(const Distributions& distribution, const RegressionState& state,
                                                const ExactMoments& moments, const StandardAdditionSettings& settings);

}  // namespace engine
