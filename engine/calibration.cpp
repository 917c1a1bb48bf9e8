#include "calibration.h"

#include <map>

#include "exact_decimal.h"
#include "exact_line.h"
#include "number_text.h"
#include "quadratic_fit.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

// The quantiles are two-sided ones (TQuantile) at the level that gives the
// quantile asked for, α as the decimal it names (0,01 is 1/100), with at
// most three decimals: t(f; 1 − α) one-sided is the two-sided quantile at
// 1 − 2α, t(f; 1 − α/2) the two-sided one at 1 − α.
double LevelForOneSided(double alpha) { return 1 - 2 * alpha; }
double LevelForTwoSided(double alpha) { return 1 - alpha; }

// The level of the tests (Mandel, lack of fit, variance homogeneity), and
// how their rows name it.
constexpr int TestPercent = 99;
constexpr double TestLevel = TestPercent / 100.0;
const std::string TestLevelText = std::to_string(TestPercent) + " %";

// The standard deviation's square of values, exactly: Σ(v − v̄)²/(k − 1).
mpq_class SampleVariance(const std::vector<mpq_class>& values) {
    mpq_class mean = 0;
    for (const mpq_class& v : values) mean += v;
    mean /= static_cast<long>(values.size());
    mpq_class squares = 0;
    for (const mpq_class& v : values) squares += (v - mean) * (v - mean);
    return squares / static_cast<long>(values.size() - 1);
}

void AddReplicateRows(const Distributions& distribution, const RegressionState& state, int n, const ExactLine& line,
                      std::vector<CalibrationRow>& rows) {
    std::map<double, std::vector<mpq_class>> groups;  // by x, exactly
    for (int i = 1; i <= n; ++i) groups[state.XData[i]].push_back(mpq_class(state.YData[i]));
    const int c = static_cast<int>(groups.size());
    const std::string none = "keine Wiederholmessungen";
    if (c == n) {
        for (const char* name : {"Anpassungstest: Prüfwert F", "Anpassungstest: p-Wert", "Anpassungstest: Ergebnis",
                                 "Varianzhomogenität: Prüfwert PW", "Varianzhomogenität: Ergebnis"})
            rows.push_back({name, none});
        return;
    }
    mpq_class pureError = 0;
    for (const auto& [x, ys] : groups)
        if (ys.size() > 1) pureError += SampleVariance(ys) * static_cast<long>(ys.size() - 1);
    if (c < 3) {
        rows.push_back({"Anpassungstest: Ergebnis", "nicht prüfbar: weniger als drei verschiedene x"});
    } else if (pureError == 0) {
        rows.push_back({"Anpassungstest: Ergebnis",
                        line.sse == 0 ? "kein Anpassungsmangel: die Gerade passt genau"
                                      : "Anpassungsmangel: die Wiederholungen streuen nicht, die Gerade verfehlt sie"});
    } else {
        const Real f = (ToReal(line.sse - pureError) / (c - 2)) / (ToReal(pureError) / (n - c));
        const Real p = FUpperTail(distribution, c - 2, n - c, f);
        rows.push_back({"Anpassungstest: Prüfwert F", Text(f)});
        rows.push_back({"Anpassungstest: p-Wert", Text(p)});
        rows.push_back({"Anpassungstest: Ergebnis",
                        p < Real(100 - TestPercent) / 100 ? "Anpassungsmangel: die Gerade beschreibt die Mittelwerte nicht"
                                          : "kein Anpassungsmangel"});
    }
    const std::vector<mpq_class>& lowest = groups.begin()->second;
    const std::vector<mpq_class>& highest = groups.rbegin()->second;
    if (lowest.size() < 2 || highest.size() < 2) {
        rows.push_back({"Varianzhomogenität: Ergebnis",
                        "nicht prüfbar: am kleinsten und am größten x je mindestens zwei Messungen nötig"});
        return;
    }
    const mpq_class low = SampleVariance(lowest), high = SampleVariance(highest);
    if (low == 0 || high == 0) {
        rows.push_back({"Varianzhomogenität: Ergebnis", "nicht prüfbar: eine der Varianzen ist 0"});
        return;
    }
    const bool highLarger = high >= low;
    const int d1 = static_cast<int>((highLarger ? highest : lowest).size()) - 1;
    const int d2 = static_cast<int>((highLarger ? lowest : highest).size()) - 1;
    const Real pw = highLarger ? ToReal(high / low) : ToReal(low / high);
    const Real f = FQuantile(distribution, d1, d2, TestLevel);
    rows.push_back({"Varianzhomogenität: Prüfwert PW", Text(pw)});
    rows.push_back(
        {"Varianzhomogenität: F(" + std::to_string(d1) + "; " + std::to_string(d2) + "; " + TestLevelText + ")", Text(f)});
    rows.push_back({"Varianzhomogenität: Ergebnis",
                    pw <= f ? "Varianzen homogen" : "Varianzen inhomogen: eine gewichtete Kalibrierung erwägen"});
}

}  // namespace

CalibrationFigures ComputeCalibration(const Distributions& distribution, const RegressionState& state,
                                      const ExactMoments& moments, const CalibrationSettings& settings,
                                      std::optional<std::string_view> yText) {
    const std::optional<mpq_class> y = yText ? std::optional(ParseNumberExactly(*yText).exact.Value()) : std::nullopt;
    std::vector<mpq_class> blanks;
    for (const std::string& text : settings.blanks) blanks.push_back(ParseNumberExactly(text).exact.Value());
    const WorkingPrecision precision;
    const ExactLine line = LineOf(moments);
    const int n = moments.n, freedom = n - 2;
    const Real a = ToReal(line.a), meanX = ToReal(line.meanX), qx = ToReal(line.sxx);
    const Real sy = sqrt(ToReal(line.sse) / freedom);
    const Real sx0 = sy / abs(a);
    const Real oneSided = TQuantile(distribution, freedom, LevelForOneSided(settings.alpha));
    const Real twoSided = TQuantile(distribution, freedom, LevelForTwoSided(settings.alpha));
    const Real base = Real(1) / settings.m + Real(1) / n;
    const Real detection = sx0 * oneSided * sqrt(base + meanX * meanX / qx);
    // A slope of exactly 0 leaves every figure read through it without a
    // value; they say so instead of showing an infinity.
    const bool flat = line.a == 0;
    const std::string noSlope = "nicht bestimmbar: die Steigung ist 0";
    const auto throughSlope = [&](const Real& value) { return flat ? noSlope : Text(value); };
    // x = K·√(base + (x − x̄)²/Qx), K = k·s_x0·t: squared,
    // (1 − K²/Qx)·x² + 2·K²·x̄/Qx·x − K²·(base + x̄²/Qx) = 0.
    const Real K = Real(settings.k) * sx0 * twoSided, KK = K * K;
    const Real A = 1 - KK / qx, B = 2 * KK * meanX / qx, C = -KK * (base + meanX * meanX / qx);
    const std::string quantification = flat    ? noSlope
                                       : A > 0 ? Text((-B + sqrt(B * B - 4 * A * C)) / (2 * A))
                                               : std::string("nicht bestimmbar");

    // V_x0 = |s_x0 / x̄|: six decimals from 1 % on, below that in the
    // scientific form, so that it keeps its digits at any magnitude.
    std::string variation = "nicht bestimmbar: x̄ ist 0";
    if (flat) {
        variation = noSlope;
    } else if (meanX != 0) {
        const Real percent = abs(sx0 / meanX) * 100;
        variation = (percent >= 1 || percent == 0 ? FixedText(percent) : Text(percent)) + " %";
    }
    CalibrationFigures figures;
    figures.rows = {
        {"Reststandardabweichung s_y", Text(sy)},
        {"Verfahrensstandardabweichung s_x0", throughSlope(sx0)},
        {"Verfahrensvariationskoeffizient V_x0", variation},
        {"Nachweisgrenze x_NG", throughSlope(detection)},
    };
    if (blanks.size() >= 2) {
        const int nL = static_cast<int>(blanks.size());
        const Real sL = sqrt(ToReal(SampleVariance(blanks)));
        const Real tL = TQuantile(distribution, nL - 1, LevelForOneSided(settings.alpha));
        figures.rows.push_back({"Nachweisgrenze x_NG (Leerwertmethode)",
                                flat ? noSlope : Text(sL / abs(a) * tL * sqrt(Real(1) / settings.m + Real(1) / nL))});
    }
    figures.rows.insert(figures.rows.end(), {
        {"Erfassungsgrenze x_EG", throughSlope(2 * detection)},
        {"Bestimmungsgrenze x_BG", quantification},
    });
    if (y && line.a != 0) {
        const Real c = ToReal(*y - line.meanY);
        const Real estimate = ToReal(line.meanX + (*y - line.meanY) / line.a);
        const Real half = sx0 * twoSided * sqrt(base + c * c / (a * a * qx));
        figures.rows.push_back({"Vertrauensbereich", Text(estimate) + " ± " + Text(half), true});
        if (line.sse != 0) {
            const Real tValue = a / (sy / sqrt(qx));
            const Real g = (twoSided / tValue) * (twoSided / tValue);
            figures.g = Text(g, 3);
            figures.approximationPoor = g >= Real(1) / 10;
        }
    }
    if (n >= 4) {
        const std::optional<ExactQuadratic> fit = FitQuadratic(state, moments);
        const std::optional<mpq_class> quadratic = fit ? std::optional(fit->sse) : std::nullopt;
        const Real f = FQuantile(distribution, 1, n - 3, TestLevel);
        std::string testValue = "–", verdict;
        if (!quadratic) {
            verdict = "nicht prüfbar: weniger als drei verschiedene x";
        } else if (*quadratic == 0) {
            verdict = line.sse == 0 ? "linear: die Gerade passt genau"
                                    : "nicht linear: die quadratische Kalibrierfunktion passt genau (s_y2 = 0)";
        } else {
            const Real pw = ToReal(line.sse - *quadratic) / (ToReal(*quadratic) / (n - 3));
            testValue = Text(pw);
            verdict = pw <= f ? "linear" : "nicht linear: eine quadratische Kalibrierfunktion passt signifikant besser";
        }
        figures.rows.push_back({"Mandel-Test: Prüfwert PW", testValue});
        figures.rows.push_back({"Mandel-Test: F(1; " + std::to_string(n - 3) + "; " + TestLevelText + ")", Text(f)});
        figures.rows.push_back({"Mandel-Test: Ergebnis", verdict});
    }
    AddReplicateRows(distribution, state, moments.n, line, figures.rows);
    return figures;
}

}  // namespace engine
