#include "calibration.h"

#include "exact_decimal.h"
#include "exact_line.h"
#include "number_text.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

// α as the decimal it names (0,01 is 1/100): the levels of the quantiles are
// 1 − 2α one-sided and 1 − α two-sided, each with at most three decimals.
double TwoSidedLevel(double alpha, int tails) { return 1 - tails * alpha; }

}  // namespace

CalibrationFigures ComputeCalibration(const StudentT& distribution, const ExactMoments& moments,
                                      const CalibrationSettings& settings, std::optional<std::string_view> yText) {
    const std::optional<mpq_class> y = yText ? std::optional(ParseNumberExactly(*yText).exact.Value()) : std::nullopt;
    const WorkingPrecision precision;
    const ExactLine line = LineOf(moments);
    const int n = moments.n, freedom = n - 2;
    const Real a = ToReal(line.a), meanX = ToReal(line.meanX), qx = ToReal(line.sxx);
    const Real sy = sqrt(ToReal(line.sse) / freedom);
    const Real sx0 = sy / abs(a);
    const Real oneSided = TQuantile(distribution, freedom, TwoSidedLevel(settings.alpha, 2));
    const Real twoSided = TQuantile(distribution, freedom, TwoSidedLevel(settings.alpha, 1));
    const Real base = Real(1) / settings.m + Real(1) / n;
    const Real detection = sx0 * oneSided * sqrt(base + meanX * meanX / qx);
    // x = K·√(base + (x − x̄)²/Qx), K = k·s_x0·t: squared,
    // (1 − K²/Qx)·x² + 2·K²·x̄/Qx·x − K²·(base + x̄²/Qx) = 0.
    const Real K = Real(settings.k) * sx0 * twoSided, KK = K * K;
    const Real A = 1 - KK / qx, B = 2 * KK * meanX / qx, C = -KK * (base + meanX * meanX / qx);
    const std::string quantification =
        A > 0 ? Text((-B + sqrt(B * B - 4 * A * C)) / (2 * A)) : std::string("nicht bestimmbar");

    CalibrationFigures figures;
    figures.rows = {
        {"Reststandardabweichung s_y", Text(sy)},
        {"Verfahrensstandardabweichung s_x0", Text(sx0)},
        {"Verfahrensvariationskoeffizient V_x0",
         meanX == 0 ? std::string("–") : FixedText(sx0 / meanX * 100) + " %"},
        {"Nachweisgrenze x_NG", Text(detection)},
        {"Erfassungsgrenze x_EG", Text(2 * detection)},
        {"Bestimmungsgrenze x_BG", quantification},
    };
    if (y && line.a != 0) {
        const Real c = ToReal(*y - line.meanY);
        const Real estimate = ToReal(line.meanX + (*y - line.meanY) / line.a);
        const Real half = sx0 * twoSided * sqrt(base + c * c / (a * a * qx));
        figures.rows.push_back({"Vertrauensbereich", Text(estimate) + " ± " + Text(half)});
        if (line.sse != 0) {
            const Real tValue = a / (sy / sqrt(qx));
            const Real g = (twoSided / tValue) * (twoSided / tValue);
            figures.g = Text(g, 3);
            figures.approximationPoor = g >= Real(1) / 10;
        }
    }
    return figures;
}

}  // namespace engine
