#include "engine/model_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine_fixture.h"

namespace engine {
namespace {

using Models = testing::EngineTest;

// A slope that is exactly the midpoint of two binary64 values, 1 + 2^-53,
// rounds to even (1); a perfect fit, whose residual sum is exactly 0, is
// left to the exact path (its enclosure holds 0, so its sign is not known),
// which gives syx = sa = 0.
TEST_F(Models, MidpointsAndPerfectFitsAreRoundedExactly) {
    RegressionState state;
    state.PairCount = 3;
    const double xs[] = {2, 2, 0}, ys[] = {2 + 0x1p-51, 2, 5};
    for (int i = 1; i <= 3; ++i) {
        state.XData[i] = xs[i - 1];
        state.YData[i] = ys[i - 1];
    }
    const Model origin{Weighting::None, true};
    EXPECT_EQ(CheckModelFigures(state, origin), ModelFiguresCheck::Agree);
    ComputeModelRegression(state, origin);
    EXPECT_EQ(state.a, 1.0);
    const Model weighted{Weighting::InverseY, true};  // y = 0,15·x exactly, at x = 2, 2, 4
    state.XData[3] = 4;
    state.YData[3] = 4 * 0.15;
    state.YData[1] = state.YData[2] = 2 * 0.15;
    EXPECT_FALSE(ModelFitDecidedByEnclosure(state, weighted));
    ComputeModelRegression(state, weighted);
    EXPECT_EQ(state.syx, 0);
    EXPECT_EQ(state.sa, 0);
}

// Weights beyond binary64 (1/x² of x near 1e-200 is 1e400) whose figures
// all fit are computed, not refused: a, rr, Qx and sa as Python's fractions
// give them, rounded once.
TEST_F(Models, WeightsBeyondBinary64WhoseFiguresFit) {
    RegressionState state;
    state.PairCount = 5;
    for (int i = 1; i <= 5; ++i) {
        state.XData[i] = i * 1e-200;
        state.YData[i] = (2 * i + (i % 2 ? 0.1 : -0.1)) * 1e-200;
    }
    ComputeModelRegression(state, {Weighting::InverseXSquared, false});
    EXPECT_EQ(FormatScientific(state.a), "1,963490E+00");
    EXPECT_EQ(FormatFixed(state.rr), "0,998574");
    EXPECT_EQ(FormatScientific(state.Qx), "1,437844E+00");
    EXPECT_EQ(FormatScientific(state.sa), "4,283456E-02");
}

// Typical data take the enclosures, under every weighting, and agree with
// the exact figures bit for bit: a calibration with replicates and noisy
// responses.
using ModelCase = std::tuple<Weighting, bool>;  // the weighting, through the origin

class TypicalData : public ::testing::TestWithParam<ModelCase> {};

TEST_P(TypicalData, AreDecidedByTheEnclosures) {
    RegressionState state;
    state.PairCount = 24;
    const double standards[] = {0.5, 1, 2, 5, 10, 20};
    for (int i = 1; i <= state.PairCount; ++i) {
        state.XData[i] = standards[(i - 1) % 6];
        state.YData[i] = 0.05 + 0.8 * state.XData[i] * (1 + 0.01 * std::sin(i * 1.7));
    }
    const Model model{std::get<0>(GetParam()), std::get<1>(GetParam())};
    EXPECT_EQ(CheckModelFigures(state, model), ModelFiguresCheck::Agree);
}

std::string ModelName(const ::testing::TestParamInfo<ModelCase>& info) {
    static const char* const names[] = {"unweighted", "inverse_x", "inverse_x_squared", "inverse_y",
                                        "inverse_y_squared"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "_through_origin" : "_with_intercept");
}

INSTANTIATE_TEST_SUITE_P(EveryModel, TypicalData,
                         ::testing::Combine(::testing::Values(Weighting::None, Weighting::InverseX,
                                                              Weighting::InverseXSquared, Weighting::InverseY,
                                                              Weighting::InverseYSquared),
                                            ::testing::Bool()),
                         ModelName);

// The errors of the default fit: equal x, constant y, overflow.
TEST_F(Models, FailuresAsTheDefaultFitHasThem) {
    RegressionState state;
    state.PairCount = 3;
    const auto load = [&](std::initializer_list<double> xs, std::initializer_list<double> ys) {
        int i = 1;
        for (double x : xs) state.XData[i++] = x;
        i = 1;
        for (double y : ys) state.YData[i++] = y;
    };
    load({2, 2, 2}, {1, 2, 3});
    EXPECT_THROW(ComputeModelRegression(state, {Weighting::InverseX, false}), EInvalidOp);
    load({0, 0, 0}, {1, 2, 3});
    EXPECT_THROW(ComputeModelRegression(state, {Weighting::None, true}), EInvalidOp);
    load({1, 2, 3}, {4, 4, 4});
    EXPECT_THROW(ComputeModelRegression(state, {Weighting::InverseY, false}), EInvalidOp);
    EXPECT_EQ(state.a, 0);
    EXPECT_EQ(state.b, 4);
    load({1e300, 2e300, 3e300}, {1, 2, 4});
    EXPECT_THROW(ComputeModelRegression(state, {Weighting::InverseX, true}), EOverflow);
}

}  // namespace
}  // namespace engine
