// The point diagnostics against R's rstudent, hatvalues and cooks.distance
// (R 4.2, printed with formatC(…, digits = 6, format = "E")): a line with a
// planted outlier (pair 6) and a high-leverage point (pair 11), and four
// pairs of NIST's Norris data.
#include <gtest/gtest.h>

#include "engine/interval_statistics.h"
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

}  // namespace
}  // namespace engine
