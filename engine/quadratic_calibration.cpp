/*
 * Turns an exact quadratic fit into display rows: coefficients, process figures and, when a y text
 * is given, the x that belongs to it with an interval. Sums, coefficients and the inverse matrix
 * stay rational, and values become Real only where a root, quantile or text needs it. Tests for
 * zero on the coefficients and the sensitivity therefore run on exact values. A failed fit ends
 * the work with a single row; otherwise the linear calibration is run at the end for its test
 * rows.
 */
#include "quadratic_calibration.h"

#include <algorithm>

#include "exact_decimal.h"
#include "quadratic_fit.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

// The inverse of the normal matrix M[i][j] = Σx^(i+j), exactly, by its
// adjugate.
struct Inverse {
    // Row and column are powers of x, so m[i][j] is weighted by x^i·x^j in the leverage.
    mpq_class m[3][3];
};

// Needs at least three distinct x among pairs 1..n, otherwise the determinant is 0 and the
// division fails. The caller meets this by coming here only after a successful fit.
Inverse NormalInverse(const RegressionState& state, int n) {
    mpq_class S[5];
    for (int i = 1; i <= n; ++i) {
        const mpq_class x = ExactValue(state.XData[i]);
        mpq_class power = 1;
        // Adds x^0 to x^4 of one pair, so S[0] ends as n. For x = 1, 2, 3 the sums are 3, 6, 14,
        // 36, 98.
        for (mpq_class& sum : S) {
            sum += power;
            power *= x;
        }
    }
    const auto at = [&S](int i, int j) -> const mpq_class& { return S[i + j]; };
    Inverse inverse;
    // Already transposed, so each entry is divided by the determinant in place. The determinant
    // takes the first row of M with the first column here; the sums 3, 6, 14, 36, 98 give 228 −
    // 504 + 280 = 4.
    const mpq_class cofactor[3][3] = {
        {at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1), at(0, 2) * at(2, 1) - at(0, 1) * at(2, 2),
         at(0, 1) * at(1, 2) - at(0, 2) * at(1, 1)},
        {at(1, 2) * at(2, 0) - at(1, 0) * at(2, 2), at(0, 0) * at(2, 2) - at(0, 2) * at(2, 0),
         at(0, 2) * at(1, 0) - at(0, 0) * at(1, 2)},
        {at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0), at(0, 1) * at(2, 0) - at(0, 0) * at(2, 1),
         at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0)}};
    const mpq_class determinant = at(0, 0) * cofactor[0][0] + at(0, 1) * cofactor[1][0] + at(0, 2) * cofactor[2][0];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inverse.m[i][j] = cofactor[i][j] / determinant;
    return inverse;
}

// V_x0 by the line's rule: six decimals from 1 % on, scientific below.
std::string VariationText(const Real& sx0, const Real& meanX) {
    if (meanX == 0) return "nicht bestimmbar: x̄ ist 0";
    const Real percent = abs(sx0 / meanX) * 100;
    // 2.5 % is written fixed and 0.5 % scientific; an exact 0, from a fit without residuals, also
    // goes the fixed way.
    return (percent >= 1 || percent == 0 ? FixedText(percent) : Text(percent)) + " %";
}

}  // namespace

CalibrationFigures ComputeQuadraticCalibration(const Distributions& distribution, const RegressionState& state,
                                               const ExactMoments& moments, const CalibrationSettings& settings,
                                               std::optional<std::string_view> yText) {
    // Parsed before the fit is checked, so a text that is no number raises its error even when
    // there are too few pairs.
    const std::optional<mpq_class> y = yText ? std::optional(ParseNumberExactly(*yText).exact.Value()) : std::nullopt;
    const int n = moments.n;
    // Four pairs leave N − 3 = 1 degree of freedom, the least that the division and the quantile
    // below can use.
    const std::optional<ExactQuadratic> fit = n >= 4 ? FitQuadratic(state, moments) : std::nullopt;
    CalibrationFigures figures;
    if (!fit) {
        figures.rows.push_back({"Quadratische Kalibrierfunktion",
                                "nicht bestimmbar: mindestens 4 Paare mit 3 verschiedenen x nötig"});
        return figures;
    }
    const WorkingPrecision precision;
    mpq_class sumX = 0;
    double lowest = state.XData[1], highest = lowest;
    for (int i = 1; i <= n; ++i) {
        sumX += ExactValue(state.XData[i]);
        lowest = std::min(lowest, state.XData[i]);
        highest = std::max(highest, state.XData[i]);
    }
    const mpq_class meanX = sumX / n;
    const mpq_class sensitivity = fit->c1 + 2 * fit->c2 * meanX;
    const Real sy = sqrt(ToReal(fit->sse) / (n - 3));
    const Real t = TQuantile(distribution, n - 3, 1 - settings.alpha);
    figures.rows = {
        {"Koeffizient c₀", Text(ToReal(fit->c0))},
        {"Koeffizient c₁", Text(ToReal(fit->c1))},
        {"Koeffizient c₂", Text(ToReal(fit->c2))},
        {"Reststandardabweichung s_y (N − 3 = " + std::to_string(n - 3) + " Freiheitsgrade)", Text(sy)},
        {"Empfindlichkeit E = c₁ + 2·c₂·x̄", Text(ToReal(sensitivity))},
    };
    const std::string flat = "nicht bestimmbar: die Empfindlichkeit ist 0";
    // Happens when the mean of x lies exactly on the vertex, as with y = x² measured at −1, −1, 1,
    // 1; dividing by E would fail.
    if (sensitivity == 0) {
        figures.rows.push_back({"Verfahrensstandardabweichung s_x0", flat});
        figures.rows.push_back({"Verfahrensvariationskoeffizient V_x0", flat});
    } else {
        const Real sx0 = sy / abs(ToReal(sensitivity));
        figures.rows.push_back({"Verfahrensstandardabweichung s_x0", Text(sx0)});
        figures.rows.push_back({"Verfahrensvariationskoeffizient V_x0", VariationText(sx0, ToReal(meanX))});
    }

    if (y) {
        // c₂x² + c₁x + (c₀ − y) = 0, its roots without cancellation:
        // q = −(c₁ + sign(c₁)·√D)/2, the roots q/c₂ and (c₀ − y)/q.
        const Real c2 = ToReal(fit->c2), c1 = ToReal(fit->c1), c0y = ToReal(fit->c0 - *y);
        std::vector<Real> roots;
        if (fit->c2 == 0) {
            if (fit->c1 != 0) roots.push_back(-c0y / c1);
        } else {
            const Real discriminant = c1 * c1 - 4 * c2 * c0y;
            if (discriminant >= 0) {
                // The root takes the sign of c₁, so magnitudes add. For x² − 3x + 2: D = 1, q =
                // −(−3 − 1)/2 = 2, roots 2/1 and 2/2.
                const Real q = -(c1 + (c1 >= 0 ? sqrt(discriminant) : Real(-sqrt(discriminant)))) / 2;
                if (q != 0) roots.push_back(q / c2);
                if (q != 0) roots.push_back(c0y / q);
                // q is 0 only when c₁ and D both are, which makes c₀ − y zero too: a double root
                // at 0.
                if (q == 0) roots.push_back(Real(0));
            }
        }
        std::vector<Real> inside;
        for (const Real& r : roots)
            if (r >= lowest && r <= highest) inside.push_back(r);
        std::sort(inside.begin(), inside.end());
        // A double root arrives twice and would otherwise count as ambiguous; unique drops only
        // neighbours, hence the sort before it.
        inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
        std::string estimate, interval;
        if (inside.empty()) {
            estimate = interval = "kein x im Arbeitsbereich: die Kalibrierfunktion erreicht dieses y zwischen dem "
                                  "kleinsten und dem größten x nicht";
        } else if (inside.size() > 1) {
            estimate = interval = "nicht eindeutig: zwei x im Arbeitsbereich, die Kalibrierfunktion hat dort ihren "
                                  "Scheitel";
        } else {
            const Real& x = inside.front();
            estimate = Text(x);
            const Real slope = c1 + 2 * c2 * x;
            // The single x is the vertex itself: the estimate stands, but the interval would
            // divide by 0.
            if (slope == 0) {
                interval = "nicht definiert: die Steigung der Kalibrierfunktion ist bei x̂ 0";
            } else {
                const Inverse inverse = NormalInverse(state, n);
                const Real v[3] = {Real(1), x, x * x};
                Real leverage = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) leverage += v[i] * ToReal(inverse.m[i][j]) * v[j];
                // 1/m is the scatter of the measured mean, the leverage that of the fitted curve.
                // With m = 4 and leverage 0.75 the root is 1, leaving t·s_y/|slope|.
                const Real half = t * sy / abs(slope) * sqrt(Real(1) / settings.m + leverage);
                // The vertex is at −c₁/(2c₂), and merely touching it counts. With c₁ = −2, c₂ = 1
                // it is at 1, so x̂ = 1.5 with half-width 0.6 gets no interval. The test on c₂
                // must come first to keep a straight line from dividing by 0.
                const bool crossesVertex = fit->c2 != 0 && abs(x + c1 / (2 * c2)) <= half;
                interval = crossesVertex ? "nicht definiert: das Intervall reicht über den Scheitel der "
                                           "Kalibrierfunktion"
                                         : Text(x) + " ± " + Text(half);
            }
        }
        figures.rows.push_back({"x̂ zum gemessenen y", estimate, true});
        figures.rows.push_back({"Vertrauensbereich", interval, true});
    }
    // The tests that led here, and the spread across the range.
    for (const CalibrationRow& row : ComputeCalibration(distribution, state, moments, settings, std::nullopt).rows)
        if (row.name.starts_with("Mandel-Test") || row.name.starts_with("Varianzhomogenität"))
            figures.rows.push_back(row);
    return figures;
}

}  // namespace engine
