#include "engine/interval_statistics.h"

#include <gtest/gtest.h>

#include <cstdio>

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
    const IntervalStatistics s = ComputeIntervals(*regression_distributions(), state, fit, 0.95, "500", "500");
    EXPECT_EQ(s.n, 36);
    EXPECT_EQ(s.freedom, 34);
    EXPECT_EQ(s.tQuantile, "2,032245E+00");
    EXPECT_EQ(s.aInterval.ends, "[1,001243E+00; 1,002990E+00]");
    EXPECT_EQ(s.bInterval.ends, "[-7,354667E-01; 2,108205E-01]");
    EXPECT_EQ(s.aPValue, "4,654041E-90");
    EXPECT_EQ(s.r, "0,999997");
    ASSERT_TRUE(s.yConfidence && s.yPrediction && s.xPrediction);
    EXPECT_EQ(s.residuals.size(), 36u);
}

// A perfect line: the intervals collapse to the values, t and p say "–".
TEST_F(Intervals, PerfectLineCollapses) {
    Fit({{"1", "2", "3"}, {"2", "4", "6"}});
    const IntervalStatistics s = ComputeIntervals(*regression_distributions(), state, fit, 0.99, "10", std::nullopt);
    EXPECT_EQ(s.aInterval.ends, "[2,000000E+00; 2,000000E+00]");
    EXPECT_EQ(s.aInterval.centre, "2,000000E+00 ± 0,00E+00");
    EXPECT_EQ(s.bInterval.ends, "[0,000000E+00; 0,000000E+00]");
    EXPECT_EQ(s.aTValue, "–");
    EXPECT_EQ(s.aPValue, "–");
    EXPECT_EQ(s.yConfidence->ends, "[2,000000E+01; 2,000000E+01]");
    EXPECT_FALSE(s.xPrediction);
    for (const Residual& residual : s.residuals) EXPECT_EQ(residual.residualText, "0,000000E+00");
}

// The x read back from y is Fieller's exact set (ends from mpmath): an
// interval while the slope is significant at the level (g = 0,33 at 95 %),
// where the first-order approximation gave [3,956E-03; 3,996044]; none at
// 99 % (g = 1,12).
TEST_F(Intervals, XFromYIsFiellersSet) {
    Fit({{"0", "1", "2", "3", "4"}, {"0,10", "0,52", "0,71", "1,38", "1,29"}});
    const QuestionIntervals significant =
        ComputeQuestionIntervals(*regression_distributions(), fit, 0.95, std::nullopt, "0,8");
    ASSERT_TRUE(significant.xPrediction);
    EXPECT_EQ(significant.xPrediction->ends, "[-4,422325E-01; 4,442233E+00]");
    EXPECT_EQ(significant.xPrediction->centre, "x̂ = 2,000000E+00");
    const QuestionIntervals unbounded =
        ComputeQuestionIntervals(*regression_distributions(), fit, 0.99, std::nullopt, "0,8");
    ASSERT_TRUE(unbounded.xPrediction);
    EXPECT_EQ(unbounded.xPrediction->ends, UnboundedSet);
    EXPECT_EQ(unbounded.xPrediction->centre, "");
}

testing::Pairs Timestamps(int n) {
    testing::Pairs pairs;
    for (int i = 1; i <= n; ++i) {
        pairs.x.push_back(std::to_string(1559600000 + 240 * i));
        char y[32];
        std::snprintf(y, sizeof y, "%d,%02d%d", i / 100, i % 100, i % 7);  // i/100 and a little noise
        pairs.y.push_back(y);
    }
    return pairs;
}

// Where seven digits collapse an interval, its centre gets the digits that
// tell the ends apart.
TEST_F(Intervals, CentresTellTheEndsApart) {
    Fit(Timestamps(550));
    const QuestionIntervals q = ComputeQuestionIntervals(*regression_distributions(), fit, 0.95, std::nullopt, "3");
    ASSERT_TRUE(q.xPrediction);
    EXPECT_EQ(q.xPrediction->ends, "[1,559672E+09; 1,559672E+09]");  // mpmath: 1559671833,76 to 1559672022,42
    EXPECT_EQ(q.xPrediction->centre, "x̂ = 1,5596719E+09");
}

// Figures beyond the extended range are written from their 267-bit values: a
// p-value far below 1E-4951 keeps its digits.
TEST_F(Intervals, TinyPValuesKeepTheirDigits) {
    testing::Pairs pairs;
    for (int i = 1; i <= 1000; ++i) {
        pairs.x.push_back(std::to_string(i));
        pairs.y.push_back(std::to_string(i) + (i % 2 ? ",000001" : ",000002"));
    }
    Fit(pairs);
    const FitIntervals s = ComputeFitIntervals(*regression_distributions(), state, fit, 0.95);
    EXPECT_EQ(s.aPValue, "3,057297E-8746");  // mpmath: 3,0572974748E-8746
}

// The band comes from the exact moments: drawn for an x spread far below
// what binary64 could square.
TEST_F(Intervals, BandOfATinySpread) {
    Fit({{"1e-170", "2e-170", "3e-170", "4e-170"}, {"1", "2", "2", "4"}});
    const std::vector<BandPoint> band = ConfidenceBand(*regression_distributions(), state, fit, 0.95, 61);
    ASSERT_EQ(band.size(), 61u);
    for (const BandPoint& point : band) EXPECT_LT(point.lower, point.upper);
    EXPECT_DOUBLE_EQ(band.front().x, 1e-170);
}

}  // namespace
}  // namespace engine
