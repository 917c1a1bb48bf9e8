#pragma once
// Each pair seen from the fit's line: ŷ and y − ŷ from the exact line, each
// rounded once, and the point's diagnostics under the fit's model
// (leverage, studentized residual, Cook's distance) at the working
// precision; the pairs left out of the fit, seen from the same line.

#include <optional>
#include <string>
#include <vector>

#include "exact_sums.h"
#include "regression_state.h"

namespace engine {

// Where a point draws attention: |stud. Residuum| > StudentizedLimit,
// h > LeverageFactor·p/n, D > CookFactor/n, p the coefficients.
inline constexpr int StudentizedLimit = 2;
inline constexpr int LeverageFactor = 2;
inline constexpr int CookFactor = 4;

struct Residual {
    double x = 0, y = 0;     // the pair
    double fitted = 0;       // ŷ = a·x + b, rounded to binary64, for the plot
    double residual = 0;     // y − ŷ, rounded to binary64, for the plot
    std::string fittedText, residualText;
    // The point's diagnostics under the fit's model, as R's rstudent,
    // hatvalues and cooks.distance give them ("–" where one does not exist),
    // each marked where it draws attention: |stud. Residuum| > 2, h > 2p/n,
    // D > 4/n, p the number of coefficients.
    std::string studentizedText, leverageText, cookText;
    bool studentizedMarked = false, leverageMarked = false, cookMarked = false;
    // Why the studentized residual and Cook's distance do not exist here
    // (a leverage of 1); empty where they do.
    std::string undefinedWhy = {};
    std::optional<double> studentized = std::nullopt;  // the studentized residual, for the Q-Q plot
    int pair = 0;           // its number: 1 … n in the fit, the table's row where pairs are left out
    bool excluded = false;  // left out of the fit, seen from its line: no diagnostics
};

// The residuals of pairs 1..n of the state, whose exact moments are given,
// with their diagnostics; numbered 1 … n. Each pair is first tried in
// extended precision with proven bounds, and computed exactly only where
// they cannot decide; filtered false computes every pair exactly, for the
// checks that the two agree to the last character and bit.
std::vector<Residual> ResidualsOf(const RegressionState& state, const ExactMoments& moments, bool filtered = true);

// A pair left out of the fit, seen from the fit's line: ŷ and y − ŷ from the
// exact line, each rounded once; its diagnostics are empty.
Residual ExcludedResidual(const ExactMoments& moments, double x, double y, int pair);

// A pair of the table left out of the fit, where its texts read as numbers.
struct ExcludedPair {
    int pair;  // its row
    double x, y;
};
// The fit's residuals numbered by the table's rows (fittedRows, the row of
// each fitted pair in order), with the pairs left out in their places, seen
// from the line; in the table's order.
std::vector<Residual> WithExcluded(std::vector<Residual> fitted, const std::vector<int>& fittedRows,
                                   const std::vector<ExcludedPair>& excluded, const ExactMoments& moments);

}  // namespace engine
