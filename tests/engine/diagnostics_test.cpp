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

}  // namespace
}  // namespace engine
