#include "engine/quadratic_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/exact_line.h"
#include "engine/regression.h"

namespace engine {
namespace {

// Pairs on y = c₀ + c₁x + c₂x² exactly, at x = k·2^scale: the coefficients
// come back exactly, whatever unit the sums chose, and the residuals are 0.
struct ExactCase {
    const char* name;
    std::vector<double> k;
    int scale;
    long c0, c1, c2;  // in units of 2^(−scale) per x
};

class QuadraticFit : public testing::TestWithParam<ExactCase> {};

TEST_P(QuadraticFit, GivesTheQuadraticBack) {
    const ExactCase& c = GetParam();
    RegressionState state;
    state.PairCount = static_cast<int32_t>(c.k.size());
    for (int i = 1; i <= state.PairCount; ++i) {
        const double k = c.k[static_cast<std::size_t>(i - 1)];
        state.XData[i] = std::ldexp(k, c.scale);
        state.YData[i] = static_cast<double>(c.c0) + static_cast<double>(c.c1) * k + static_cast<double>(c.c2) * k * k;
    }
    ExactMoments moments;
    ComputeRegression(state, moments);
    const std::optional<ExactQuadratic> fit = FitQuadratic(state, moments);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->c0, mpq_class(c.c0));
    EXPECT_EQ(fit->c1, mpq_class(c.c1) * Scaled(1, -c.scale));
    EXPECT_EQ(fit->c2, mpq_class(c.c2) * Scaled(1, -2 * c.scale));
    EXPECT_EQ(fit->sse, 0);
}

INSTANTIATE_TEST_SUITE_P(Exact, QuadraticFit,
                         testing::Values(ExactCase{"small_integers", {0, 1, 2, 3, 5}, 0, 1, 2, 3},
                                         ExactCase{"halves_and_negatives", {-3, -1, 0.5, 2, 4}, 0, -7, 0, 2},
                                         ExactCase{"tiny_x", {1, 2, 3, 4}, -40, 3, 5, 7},
                                         ExactCase{"huge_x", {1, 3, 4, 9, 10}, 60, -2, 11, 1}),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// The least-squares quadratic of four points off a parabola, against its
// normal equations solved in Python's fractions: y = 0, 1, 3, 2 at
// x = 0 … 3 gives c = (−1/5, 23/10, −1/2), residuals ±1/5 and ±3/5.
TEST(QuadraticFitResiduals, MatchTheNormalEquations) {
    RegressionState state;
    state.PairCount = 4;
    const double ys[] = {0, 1, 3, 2};
    for (int i = 1; i <= 4; ++i) {
        state.XData[i] = i - 1;
        state.YData[i] = ys[i - 1];
    }
    ExactMoments moments;
    ComputeRegression(state, moments);
    const std::optional<ExactQuadratic> fit = FitQuadratic(state, moments);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->c0, mpq_class(-1, 5));
    EXPECT_EQ(fit->c1, mpq_class(23, 10));
    EXPECT_EQ(fit->c2, mpq_class(-1, 2));
    EXPECT_EQ(fit->sse, mpq_class(4, 5));
}

TEST(QuadraticFitResiduals, NeedThreeDistinctX) {
    RegressionState state;
    state.PairCount = 4;
    const double xs[] = {1, 1, 2, 2}, ys[] = {1, 2, 3, 5};
    for (int i = 1; i <= 4; ++i) {
        state.XData[i] = xs[i - 1];
        state.YData[i] = ys[i - 1];
    }
    ExactMoments moments;
    ComputeRegression(state, moments);
    EXPECT_FALSE(FitQuadratic(state, moments));
}

}  // namespace
}  // namespace engine
