// The point diagnostics against R's rstudent, hatvalues and cooks.distance
// (R 4.2, printed with formatC(…, digits = 6, format = "E")): a line with a
// planted outlier (pair 6) and a high-leverage point (pair 11), and four
// pairs of NIST's Norris data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <tuple>

#include "engine/interval_statistics.h"
#include "engine/model_fit.h"
#include "engine/point_diagnostics.h"
#include "engine/regression.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using Diagnostics = testing::EngineTest;

struct Expected {
    int pair;
    const char *studentized, *leverage, *cook;
    bool studentizedMarked, leverageMarked, cookMarked;
};

void ExpectDiagnostics(const testing::Pairs& pairs, std::initializer_list<Expected> expected) {
    RegressionState state;
    testing::Load(state, pairs);
    ExactMoments moments;
    ComputeRegression(state, moments);
    const FitIntervals fit = ComputeFitIntervals(*regression_distributions(), state, moments, 0.95);
    for (const Expected& e : expected) {
        const Residual& r = fit.residuals[static_cast<std::size_t>(e.pair - 1)];
        EXPECT_EQ(r.studentizedText, e.studentized) << "pair " << e.pair;
        EXPECT_EQ(r.leverageText, e.leverage) << "pair " << e.pair;
        EXPECT_EQ(r.cookText, e.cook) << "pair " << e.pair;
        EXPECT_EQ(r.studentizedMarked, e.studentizedMarked) << "pair " << e.pair;
        EXPECT_EQ(r.leverageMarked, e.leverageMarked) << "pair " << e.pair;
        EXPECT_EQ(r.cookMarked, e.cookMarked) << "pair " << e.pair;
    }
}

TEST_F(Diagnostics, AnOutlierAndAHighLeveragePointAsRFindsThem) {
    ExpectDiagnostics({{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "30"},
                       {"2,1", "3,9", "6,2", "7,8", "10,1", "25", "14,2", "15,8", "18,1", "20,2", "55"}},
                      {{1, "-5,228851E-01", "1,629522E-01", "2,895014E-02", false, false, false},
                       {6, "1,888814E+01", "9,565847E-02", "4,655566E-01", true, false, true},
                       {10, "-1,860891E-02", "9,913169E-02", "2,143368E-05", false, false, false},
                       {11, "-6,750609E-01", "8,806078E-01", "1,788773E+00", false, true, true}});
}

TEST_F(Diagnostics, NorrisAsRGivesIt) {
    testing::Pairs norris{{}, {}};
    for (const auto& pair : known_answers::NorrisData) {  // y, then x
        norris.x.push_back(pair[1]);
        norris.y.push_back(pair[0]);
    }
    ExpectDiagnostics(norris, {{1, "1,869484E-01", "6,919889E-02", "1,337090E-03", false, false, false},
                               {5, "-7,665676E-01", "6,726454E-02", "2,144856E-02", false, false, false},
                               {13, "-2,760768E-01", "6,911984E-02", "2,908718E-03", false, false, false},
                               {29, "-3,164733E+00", "1,071063E-01", "4,748027E-01", true, false, true}});
}

// A pair alone at its x beside five at another has a leverage of exactly 1:
// the line goes through it whatever the others do, and its studentized
// residual and Cook's distance do not exist (R gives NaN). A leverage of
// exactly 2p/n is not beyond it. Both are rational in the data and decided
// exactly where the working precision cannot tell.
TEST_F(Diagnostics, AtALeverageOfOneAndAtTheThreshold) {
    RegressionState state;
    testing::Load(state, {{"1", "1", "1", "1", "1", "2"}, {"1", "2", "3", "2", "1", "5"}});
    ExactMoments moments;
    ComputeRegression(state, moments);
    const FitIntervals alone = ComputeFitIntervals(*regression_distributions(), state, moments, 0.95);
    const Residual& last = alone.residuals.back();
    EXPECT_EQ(last.leverageText, "1,000000E+00");
    EXPECT_EQ(last.studentizedText, "–");
    EXPECT_EQ(last.cookText, "–");
    EXPECT_FALSE(last.studentized);
    EXPECT_FALSE(last.undefinedWhy.empty());
    EXPECT_TRUE(last.leverageMarked);  // 1 is beyond 2p/n = 2/3
    EXPECT_TRUE(alone.residuals.front().undefinedWhy.empty());

    testing::Load(state, {{"0", "0", "0", "1", "2", "3"}, {"1", "2", "1,5", "3", "4", "7"}});
    ComputeRegression(state, moments);
    const FitIntervals threshold = ComputeFitIntervals(*regression_distributions(), state, moments, 0.95);
    EXPECT_EQ(threshold.residuals.back().leverageText, "6,666667E-01");  // h = 2p/n = 2/3 exactly
    EXPECT_FALSE(threshold.residuals.back().leverageMarked);
}

// The residuals' filter decides a pair only where it gives what the exact
// path gives, to the last character and bit: seeded data of every kind the
// filter meets (noisy lines, a perfect line, duplicates, pairs at a
// threshold, magnitudes from 1e-150 to 1e150) under every model, each fit's
// residuals made with the filter and without it.
TEST_F(Diagnostics, TheFilterAgreesWithTheExactPathEverywhere) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(0, 1);
    const Model models[] = {{}, {Weighting::InverseX, false}, {Weighting::InverseXSquared, false},
                            {Weighting::InverseY, false}, {Weighting::InverseYSquared, true}, {Weighting::None, true}};
    int pairs = 0;
    for (int set = 0; set < 240; ++set) {
        const int kind = set % 6, n = 3 + static_cast<int>(unit(random) * 60);
        const double scale = kind == 5 ? std::pow(10.0, std::round(unit(random) * 300 - 150)) : 1;
        RegressionState state;
        state.PairCount = n;
        for (int i = 1; i <= n; ++i) {
            double x = i + unit(random), y = 2.5 * x + 1 + unit(random) - 0.5;
            if (kind == 1) y = 3 * x + 0.25;                                        // on a line: no s₍ᵢ₎
            if (kind == 2) x = 1 + i % 3, y = std::round(10 * y) / 10;              // replicates
            if (kind == 3) x = i == n ? 50 : i % 4, y = x + (i % 2 ? 0.5 : -0.5);   // one far point
            if (kind == 4) y = std::round(y * 1e6) / 1e6 + 1e-9 * unit(random);     // long decimals
            state.XData[i] = x * scale;
            state.YData[i] = y * scale;
        }
        const Model& model = models[set % std::size(models)];
        if (FirstPairOutsideWeighting(state, model.weighting) != 0) continue;
        RegressionState fitted = state;
        ExactMoments moments;
        try {
            ComputeRegression(fitted, moments, model);
        } catch (const Exception&) {
            continue;  // constant y and the like: no residuals to show
        }
        const std::vector<Residual> fast = ResidualsOf(fitted, moments), exact = ResidualsOf(fitted, moments, false);
        ASSERT_EQ(fast.size(), exact.size());
        for (std::size_t i = 0; i < fast.size(); ++i) {
            const Residual &f = fast[i], &e = exact[i];
            const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
            EXPECT_TRUE(same(f.fitted, e.fitted) && same(f.residual, e.residual)) << "set " << set << " pair " << i + 1;
            EXPECT_EQ(f.fittedText, e.fittedText) << "set " << set << " pair " << i + 1;
            EXPECT_EQ(f.residualText, e.residualText) << "set " << set << " pair " << i + 1;
            EXPECT_EQ(f.studentizedText, e.studentizedText) << "set " << set << " pair " << i + 1;
            EXPECT_EQ(f.leverageText, e.leverageText) << "set " << set << " pair " << i + 1;
            EXPECT_EQ(f.cookText, e.cookText) << "set " << set << " pair " << i + 1;
            EXPECT_EQ(std::tuple(f.studentizedMarked, f.leverageMarked, f.cookMarked),
                      std::tuple(e.studentizedMarked, e.leverageMarked, e.cookMarked))
                << "set " << set << " pair " << i + 1;
            EXPECT_EQ(f.studentized.has_value(), e.studentized.has_value());
            if (f.studentized && e.studentized) {
                EXPECT_TRUE(same(*f.studentized, *e.studentized));
            }
            EXPECT_EQ(f.undefinedWhy, e.undefinedWhy);
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 3000);
}

}  // namespace
}  // namespace engine
