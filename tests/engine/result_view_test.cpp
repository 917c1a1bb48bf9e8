#include "engine/result_view.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine {
namespace {

using ResultViewTest = testing::EngineTest;

TEST_F(ResultViewTest, TextsAndSignsOfAFit) {
    using known_answers::ThreePoints;
    Fit(testing::ThreePointsPairs());
    const ResultView v = BuildResultView(state);
    EXPECT_EQ(v.SlopeText, ThreePoints.a);
    EXPECT_EQ(v.InterceptText, ThreePoints.b);
    EXPECT_EQ(v.RrText, ThreePoints.rr);
    EXPECT_EQ(v.SaText, ThreePoints.sa);
    EXPECT_EQ(v.SbText, ThreePoints.sb);
    EXPECT_EQ(v.SyxText, ThreePoints.syx);
    EXPECT_EQ(v.SlopeSign, "+");
    EXPECT_EQ(v.SlopeMagnitudeText, "1,500000E+00");
    EXPECT_EQ(v.InterceptSign, "-");
    EXPECT_EQ(v.InterceptMagnitudeText, "6,666667E-01");
}

TEST_F(ResultViewTest, SignsSplitOffTheMagnitudes) {
    const struct {
        double a, b;
        const char *slopeSign, *slopeMagnitude, *interceptSign, *interceptMagnitude;
    } cases[] = {
        {-2.5, 3, "-", "2,500000E+00", "+", "3,000000E+00"},
        {0, 0, "+", "0,000000E+00", "+", "0,000000E+00"},
        {-0.0, -0.0, "+", "0,000000E+00", "+", "0,000000E+00"},  // -0 >= 0
        {1e-300, -7, "+", "1,000000E-300", "-", "7,000000E+00"},
    };
    for (const auto& c : cases) {
        state.a = c.a;
        state.b = c.b;
        const ResultView v = BuildResultView(state);
        EXPECT_EQ(v.SlopeSign, c.slopeSign);
        EXPECT_EQ(v.SlopeMagnitudeText, c.slopeMagnitude);
        EXPECT_EQ(v.InterceptSign, c.interceptSign);
        EXPECT_EQ(v.InterceptMagnitudeText, c.interceptMagnitude);
    }
}

TEST_F(ResultViewTest, PointsInPairOrderOnePerPair) {
    Fit({{"3", "1", "3", "2"}, {"7", "2", "8", "4"}});
    const ResultView v = BuildResultView(state);
    ASSERT_EQ(v.DataPoints.size(), 4u);
    ASSERT_EQ(v.LinePoints.size(), 4u);  // the two pairs at x = 3 give two points
    const double xs[] = {3, 1, 3, 2};
    const double ys[] = {7, 2, 8, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(v.DataPoints[i].x, xs[i]);
        EXPECT_EQ(v.DataPoints[i].y, ys[i]);
        EXPECT_EQ(v.LinePoints[i].x, xs[i]);
        EXPECT_EQ(v.LinePoints[i].y, static_cast<double>(static_cast<long double>(state.a) * xs[i] + state.b));
    }
}

TEST_F(ResultViewTest, ResetTextsAfterAReset) {
    Fit({{"1", "2", "3"}, {"1", "2", "4"}});
    ClearRegressionState(state);
    const ResetTexts t = BuildResetTexts(state);
    for (const std::string* text : {&t.SlopeText, &t.InterceptText, &t.SaText, &t.SbText, &t.SyxText,
                                    &t.SlopeMagnitudeText, &t.InterceptMagnitudeText})
        EXPECT_EQ(*text, "0,000000E+00");
    EXPECT_EQ(t.RrText, "0,000000");
}

}  // namespace
}  // namespace engine
