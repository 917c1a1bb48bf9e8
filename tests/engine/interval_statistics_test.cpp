#include "engine/interval_statistics.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "engine/regression.h"
#include "known_answers.h"

namespace engine {
namespace {

using Intervals = testing::EngineTest;

// NIST's Norris data at 95 %: the figures held against exact references
// (Python's fractions and mpmath, calculator_digits_test.py's kin).
TEST_F(Intervals, NorrisAtNinetyFivePercent) {
    testing::Pairs norris;
    for (const auto& pair : known_answers::NorrisData) {
        norris.y.push_back(pair[0]);
        norris.x.push_back(pair[1]);
    }
    Fit(norris);
    const IntervalStatistics s = ComputeIntervals(*regression_student_t(), state, MomentsOf(state), 0.95, "500", "500");
    EXPECT_EQ(s.n, 36);
    EXPECT_EQ(s.freedom, 34);
    EXPECT_EQ(s.tQuantile, "2,032245E+00");
    EXPECT_EQ(s.aInterval, "[1,001243E+00; 1,002990E+00]");
    EXPECT_EQ(s.bInterval, "[-7,354667E-01; 2,108205E-01]");
    EXPECT_EQ(s.aPValue, "4,654041E-90");
    EXPECT_EQ(s.r, "0,999997");
    ASSERT_TRUE(s.yConfidence && s.yPrediction && s.xPrediction);
    EXPECT_EQ(s.residuals.size(), 36u);
}

// A perfect line: the intervals collapse to the values, t and p say "–".
TEST_F(Intervals, PerfectLineCollapses) {
    Fit({{"1", "2", "3"}, {"2", "4", "6"}});
    const IntervalStatistics s = ComputeIntervals(*regression_student_t(), state, MomentsOf(state), 0.99, "10", std::nullopt);
    EXPECT_EQ(s.aInterval, "[2,000000E+00; 2,000000E+00]");
    EXPECT_EQ(s.bInterval, "[0,000000E+00; 0,000000E+00]");
    EXPECT_EQ(s.aTValue, "–");
    EXPECT_EQ(s.aPValue, "–");
    EXPECT_EQ(*s.yConfidence, "[2,000000E+01; 2,000000E+01]");
    EXPECT_FALSE(s.xPrediction);
    for (const Residual& residual : s.residuals) EXPECT_EQ(residual.residualText, "0,000000E+00");
}

}  // namespace
}  // namespace engine
