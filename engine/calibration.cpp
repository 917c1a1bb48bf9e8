#include "calibration.h"

#include <map>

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

// The residual sum of squares of the least-squares quadratic through the
// pairs, exactly, with x and y in their sums' units (the sum then carries
// 2^(2·uy)); none where fewer than three distinct x leave it undetermined.
std::optional<mpq_class> QuadraticResiduals(const RegressionState& state, const ExactMoments& moments) {
    const long ux = moments.sums.xUnit, uy = moments.sums.yUnit;
    mpz_class S[5], T[3], yy;
    for (int i = 1; i <= moments.n; ++i) {
        const mpz_class x = InUnits(state.XData[i], ux), y = InUnits(state.YData[i], uy);
        mpz_class power = 1;
        for (int k = 0; k < 5; ++k) {
            S[k] += power;
            if (k < 3) T[k] += power * y;
            power *= x;
        }
        yy += y * y;
    }
    // Cramer's rule on the normal equations M·c = T, M[i][j] = S[i + j].
    const auto det = [](const mpz_class m[3][3]) -> mpz_class {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    mpz_class M[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M[i][j] = S[i + j];
    const mpz_class D = det(M);
    if (D == 0) return std::nullopt;
    mpz_class fitted = 0;  // c·T·D
    for (int column = 0; column < 3; ++column) {
        mpz_class replaced[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) replaced[i][j] = j == column ? T[i] : M[i][j];
        fitted += det(replaced) * T[column];
    }
    mpq_class sse(yy * D - fitted, D);
    sse.canonicalize();
    return sse * Scaled(1, 2 * uy);
}

// The standard deviation's square of values, exactly: Σ(v − v̄)²/(k − 1).
mpq_class SampleVariance(const std::vector<mpq_class>& values) {
    mpq_class mean = 0;
    for (const mpq_class& v : values) mean += v;
    mean /= static_cast<long>(values.size());
    mpq_class squares = 0;
    for (const mpq_class& v : values) squares += (v - mean) * (v - mean);
    return squares / static_cast<long>(values.size() - 1);
}

void AddReplicateRows(const StudentT& distribution, const RegressionState& state, int n, const ExactLine& line,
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
                        p < Real(1) / 100 ? "Anpassungsmangel: die Gerade beschreibt die Mittelwerte nicht"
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
    const Real f = FQuantile(distribution, d1, d2, 0.99);
    rows.push_back({"Varianzhomogenität: Prüfwert PW", Text(pw)});
    rows.push_back({"Varianzhomogenität: F(" + std::to_string(d1) + "; " + std::to_string(d2) + "; 99 %)", Text(f)});
    rows.push_back({"Varianzhomogenität: Ergebnis",
                    pw <= f ? "Varianzen homogen" : "Varianzen inhomogen: eine gewichtete Kalibrierung erwägen"});
}

}  // namespace

CalibrationFigures ComputeCalibration(const StudentT& distribution, const RegressionState& state,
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
    };
    if (blanks.size() >= 2) {
        const int nL = static_cast<int>(blanks.size());
        const Real sL = sqrt(ToReal(SampleVariance(blanks)));
        const Real tL = TQuantile(distribution, nL - 1, TwoSidedLevel(settings.alpha, 2));
        figures.rows.push_back({"Nachweisgrenze x_NG (Leerwertmethode)",
                                Text(sL / abs(a) * tL * sqrt(Real(1) / settings.m + Real(1) / nL))});
    }
    figures.rows.insert(figures.rows.end(), {
        {"Erfassungsgrenze x_EG", Text(2 * detection)},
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
        const std::optional<mpq_class> quadratic = QuadraticResiduals(state, moments);
        const Real f = FQuantile(distribution, 1, n - 3, 0.99);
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
        figures.rows.push_back({"Mandel-Test: F(1; n−3; 99 %)", Text(f)});
        figures.rows.push_back({"Mandel-Test: Ergebnis", verdict});
    }
    AddReplicateRows(distribution, state, moments.n, line, figures.rows);
    return figures;
}

}  // namespace engine
