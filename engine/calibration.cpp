#include "calibration.h"

#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <functional>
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

// α as the decimal it names (0,01 is 1/100): the offered values have at
// most three decimals.
mpq_class Decimal(double alpha) { return mpq_class(std::lround(alpha * 1000), 1000); }

// ISO 11843-2's δ(ν; α, β) with β = α: the non-centrality at which the
// non-central t's β-quantile is the central t(ν; 1 − α), so that a content
// at x_EG is detected with probability 1 − β. Solved by TOMS 748 at 30
// digits, far beyond the 18 the text is rounded from; DIN 32645's 2·t is
// its approximation.
Real DetectionCapability(const Distributions& distribution, int freedom, double alpha) {
    return KeptFor(std::pair{freedom, std::lround(alpha * 1000)}, [&] {
        const Real critical = TQuantile(distribution, freedom, LevelForOneSided(alpha));
        const WorkingPrecision thirty(30);
        const Real beta = ToReal(Decimal(alpha)), t(critical);
        const auto below = [&](const Real& delta) {
            Real p;
            distribution.nonCentralTCdf(p.backend().data(), freedom, delta.backend().data(), t.backend().data());
            return Real(p - beta);
        };
        boost::math::tools::eps_tolerance<Real> tolerance(90);
        std::uintmax_t iterations = 200;
        Real high = 3 * t;
        while (below(high) > 0) high *= 2;
        const auto [low, up] = boost::math::tools::toms748_solve(below, Real(t), high, tolerance, iterations);
        return Real((low + up) / 2);
    });
}

// Grubbs' critical value for n values at α, exactly as its closed form:
// ((n − 1)/√n)·√(t²/(n − 2 + t²)), t = t(n − 2; 1 − α/(2n)).
Real GrubbsCritical(const Distributions& distribution, int n, double alpha) {
    return KeptFor(std::pair{n, std::lround(alpha * 1000)}, [&] {
        const Real tail = ToReal(Decimal(alpha)) / (2 * n);
        Real t;
        distribution.upperQuantile(t.backend().data(), n - 2, tail.backend().data());
        return Real((Real(n - 1) / sqrt(Real(n))) * sqrt(t * t / (n - 2 + t * t)));
    });
}

// Grubbs' test on one group of values: G = max|v − v̄|/s against the
// critical value, naming the value farthest from the mean.
void AddGrubbsRows(const Distributions& distribution, const std::string& group, const std::vector<mpq_class>& values,
                   const std::vector<std::string>& texts, double alpha, std::vector<CalibrationRow>& rows) {
    const int n = static_cast<int>(values.size());
    const std::string name = "Grubbs-Test (" + group + ")";
    const mpq_class variance = SampleVariance(values);
    if (variance == 0) {
        rows.push_back({name + ": Ergebnis", "nicht prüfbar: alle Werte gleich"});
        return;
    }
    mpq_class mean = 0;
    for (const mpq_class& v : values) mean += v;
    mean /= n;
    std::size_t farthest = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (abs(values[i] - mean) > abs(values[farthest] - mean)) farthest = i;
    const Real g = ToReal(abs(values[farthest] - mean)) / sqrt(ToReal(variance));
    const Real critical = GrubbsCritical(distribution, n, alpha);
    rows.push_back({name + ": Prüfwert G", Text(g)});
    rows.push_back({name + ": kritischer Wert", Text(critical)});
    rows.push_back({name + ": Ergebnis", g > critical ? texts[farthest] + " ist ein Ausreißer"
                                                     : "kein Ausreißer (am weitesten vom Mittel: " + texts[farthest] + ")"});
}

// ISO 8466-1:2021's checks of linearity: the slopes between neighbouring
// levels (of the levels' mean responses) and the ratios y/x (x > 0), each
// against ±tolerance % of its median; the levels outside the band named.
void AddLinearityRows(const std::map<double, std::vector<mpq_class>>& levels, double tolerance,
                      std::vector<CalibrationRow>& rows) {
    std::vector<std::pair<double, mpq_class>> means;
    means.reserve(levels.size());
    for (const auto& [x, ys] : levels) {
        if (ys.size() == 1) {
            means.emplace_back(x, ys.front());
            continue;
        }
        mpq_class mean = 0;
        for (const mpq_class& y : ys) mean += y;
        means.emplace_back(x, mean / static_cast<long>(ys.size()));
    }
    const mpq_class band = Decimal(tolerance / 100);
    // values[i] with its label made only where it is named: a thousand levels
    // name ten at most.
    const auto check = [&](const std::string& name, const std::vector<mpq_class>& values,
                           const std::function<std::string(std::size_t)>& label) {
        if (values.size() < 2) {
            rows.push_back({name, "nicht prüfbar: zu wenige Stufen"});
            return;
        }
        // The median by selection, not a sort of every rational.
        std::vector<mpq_class> order = values;
        const std::size_t m = order.size() / 2;
        std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(m), order.end());
        mpq_class median = order[m];
        if (order.size() % 2 == 0) median = (*std::max_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(m)) + median) / 2;
        // Outside the band |v − median| > band·|median|: beyond its two ends.
        const mpq_class reach = band * abs(median), low = median - reach, high = median + reach;
        std::string outside;
        int named = 0, more = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] < low || values[i] > high) {
                if (named++ < 10)
                    outside += (outside.empty() ? "" : ", ") + label(i);
                else
                    ++more;
            }
        if (more) outside += " und " + std::to_string(more) + " weitere";
        rows.push_back({name + ": Median", Text(ToReal(median))});
        rows.push_back({name + ": Ergebnis", outside.empty() ? "alle im Band ±" + FormatShortest(tolerance) + " %"
                                                             : "außerhalb ±" + FormatShortest(tolerance) + " %: " + outside});
    };
    std::vector<mpq_class> slopes, ratios;
    std::vector<double> ratioLevels;
    slopes.reserve(means.size());
    for (std::size_t i = 1; i < means.size(); ++i)
        slopes.push_back((means[i].second - means[i - 1].second) /
                         (ExactValue(means[i].first) - ExactValue(means[i - 1].first)));
    for (const auto& [x, mean] : means)
        if (x > 0) {
            ratios.push_back(mean / ExactValue(x));
            ratioLevels.push_back(x);
        }
    check("Linearität (ISO 8466-1:2021): Steigungen zwischen Nachbarstufen", slopes, [&means](std::size_t i) {
        return "x = " + FormatShortest(means[i].first) + " bis " + FormatShortest(means[i + 1].first);
    });
    check("Linearität (ISO 8466-1:2021): Verhältnisse y/x", ratios,
          [&ratioLevels](std::size_t i) { return "x = " + FormatShortest(ratioLevels[i]); });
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
        mpq_class blankSum = 0;
        for (const mpq_class& v : blanks) blankSum += v;
        figures.rows.push_back({"Leerwerte: Anzahl n_L", std::to_string(nL)});
        figures.rows.push_back({"Leerwerte: Mittelwert", Text(ToReal(blankSum / nL))});
        figures.rows.push_back({"Leerwerte: Standardabweichung s_L", Text(sL)});
        figures.rows.push_back({"Nachweisgrenze x_NG (Leerwertmethode)",
                                flat ? noSlope : Text(sL / abs(a) * tL * sqrt(Real(1) / settings.m + Real(1) / nL))});
    }
    figures.rows.insert(figures.rows.end(), {
        {"Erfassungsgrenze x_EG", throughSlope(2 * detection)},
        {"Bestimmungsgrenze x_BG", quantification},
    });
    // DIN 32645's critical value of the signal, and ISO 11843-2's detection
    // capability with the exact non-central t in place of 2·t.
    const Real spread = sqrt(base + meanX * meanX / qx);
    const Real critical = ToReal(line.b) + sy * oneSided * spread;
    figures.rows.push_back({"Kritischer Wert der Messgröße y_k", Text(critical)});
    const Real delta = DetectionCapability(distribution, freedom, settings.alpha);
    figures.rows.push_back({"Nichtzentralitätsparameter δ (ISO 11843-2, β = α)", Text(delta)});
    figures.rows.push_back({"Erfassungsgrenze nach ISO 11843-2", throughSlope(delta * sx0 * spread)});
    // The working range: from the larger of the lowest standard and x_BG up
    // to the highest standard.
    double lowestX = state.XData[1], highestX = lowestX;
    for (int i = 1; i <= n; ++i) {
        lowestX = std::min(lowestX, state.XData[i]);
        highestX = std::max(highestX, state.XData[i]);
    }
    std::optional<Real> quantified, workingFloor;
    if (!flat && A > 0) {
        quantified = (-B + sqrt(B * B - 4 * A * C)) / (2 * A);
        workingFloor = max(Real(lowestX), *quantified);
    }
    figures.rows.push_back({"Arbeitsbereich",
                            !workingFloor                    ? std::string("nicht bestimmbar")
                            : *workingFloor > Real(highestX) ? "leer: x_BG liegt über dem höchsten Standard"
                                                             : Ends(*workingFloor, Real(highestX))});
    if (y && line.a != 0) {
        const Real c = ToReal(*y - line.meanY);
        const Real estimate = ToReal(line.meanX + (*y - line.meanY) / line.a);
        const Real half = sx0 * twoSided * sqrt(base + c * c / (a * a * qx));
        figures.rows.push_back({"Vertrauensbereich", Text(estimate) + " ± " + Text(half), true});
        // The standard uncertainty is the interval's half-width over its t
        // (Eurachem/CITAC QUAM, example A5), expanded with k = 2.
        const Real u = half / twoSided;
        figures.rows.push_back({"Standardunsicherheit u(x̂)", Text(u), true});
        figures.rows.push_back({"erweiterte Unsicherheit U (k = 2)", Text(2 * u), true});
        // DIN 32645's reporting rule.
        std::string reported;
        if (estimate < detection) {
            reported = "nicht nachgewiesen (< x_NG)";
        } else if (!quantified || estimate < *quantified) {
            reported = "nachgewiesen, nicht bestimmbar (< x_BG)";
        } else {
            reported = Text(estimate) + " ± " + Text(half);
            if (estimate < *workingFloor || estimate > Real(highestX)) reported += " (außerhalb des Arbeitsbereichs)";
        }
        figures.rows.push_back({"Ergebnis nach DIN 32645", reported, true});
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

    std::map<double, std::vector<mpq_class>> levels;
    std::map<double, std::vector<std::string>> levelTexts;
    for (int i = 1; i <= n; ++i) {
        levels[state.XData[i]].push_back(ExactValue(state.YData[i]));
        levelTexts[state.XData[i]].push_back(FormatShortest(state.YData[i]));
    }
    AddLinearityRows(levels, settings.linearityTolerance, figures.rows);
    if (levels.size() < 5)
        figures.remarks.push_back("Weniger als 5 Kalibrierstufen (" + std::to_string(levels.size()) +
                                  "): ISO 8466-1 verlangt mindestens 5.");
    if (!flat && Real(highestX) > 10 * detection)
        figures.remarks.push_back("Der höchste Standard liegt über dem Zehnfachen von x_NG: für die Nachweisgrenze "
                                  "empfiehlt DIN 32645 einen Bereich bis höchstens 10 · x_NG.");
    // Grubbs on the blanks and on each level measured three times or more.
    if (blanks.size() >= 3) {
        std::vector<std::string> texts = settings.blanks;
        AddGrubbsRows(distribution, "Leerwerte", blanks, texts, settings.alpha, figures.rows);
    }
    for (const auto& [x, ys] : levels)
        if (ys.size() >= 3) AddGrubbsRows(distribution, "x = " + FormatShortest(x), ys, levelTexts[x], settings.alpha, figures.rows);
    return figures;
}

}  // namespace engine
