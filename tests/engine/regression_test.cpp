#include "engine/regression.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <functional>
#include <string>

#include "engine_fixture.h"

namespace engine {
namespace {

using testing::Comma;
using testing::Pairs;

using Regression = testing::EngineTest;

// The fourteen statistics, compared bit for bit.
struct Statistics {
    double SumX, SumY, SumXY, SumXX, SumYY, b, a, rr, sb, sa, syx, Qx, Qy, Qxy;
};

void ExpectStatistics(const RegressionState& state, const Statistics& s) {
    EXPECT_EQ(state.SumX, s.SumX);
    EXPECT_EQ(state.SumY, s.SumY);
    EXPECT_EQ(state.SumXY, s.SumXY);
    EXPECT_EQ(state.SumXX, s.SumXX);
    EXPECT_EQ(state.SumYY, s.SumYY);
    EXPECT_EQ(state.b, s.b);
    EXPECT_EQ(state.a, s.a);
    EXPECT_EQ(state.rr, s.rr);
    EXPECT_EQ(state.sb, s.sb);
    EXPECT_EQ(state.sa, s.sa);
    EXPECT_EQ(state.syx, s.syx);
    EXPECT_EQ(state.Qx, s.Qx);
    EXPECT_EQ(state.Qy, s.Qy);
    EXPECT_EQ(state.Qxy, s.Qxy);
}

struct ExactFit {
    const char* name;
    Pairs pairs;
    Statistics expected;
};
const ExactFit ExactFits[] = {
    {"line_2x_plus_1", {{"1", "2", "3", "4", "5"}, {"3", "5", "7", "9", "11"}},
     {3, 7, 25, 11, 57, 1, 2, 1, 0, 0, 0, 10, 40, 20}},
    {"line_2_5x", {{"1", "2", "3", "4"}, {"2,5", "5", "7,5", "10"}},
     {2.5, 6.25, 18.75, 7.5, 46.875, 0, 2.5, 1, 0, 0, 0, 5, 31.25, 12.5}},
    {"covariance_cancels", {{"1", "2", "3", "4"}, {"1", "2", "2", "1"}},
     {2.5, 1.5, 3.75, 7.5, 2.5, 1.5, 0, 0, 0.86602540378443871, 0.31622776601683794,
      0.70710678118654757, 5, 1, 0}},
    // The means of thirds are rounded, so Qx, Qy and Qxy are not whole.
    {"line_2x_through_thirds", {{"1", "2", "3"}, {"2", "4", "6"}},
     {2, 4, 9.3333333333333339, 4.666666666666667, 18.666666666666668, 0, 2, 1, 0, 0, 0,
      2.0000000000000009, 8.0000000000000036, 4.0000000000000018}},
};
using ExactFitTest = testing::EngineTable<ExactFit>;

TEST_P(ExactFitTest, StoresEveryStatistic) {
    Fit(GetParam().pairs);
    ExpectStatistics(state, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Regression, ExactFitTest, ::testing::ValuesIn(ExactFits), testing::RowName{});

// Norris with every x moved by a whole number: the slope and its errors stay,
// the intercept and sb move with it.
Pairs Norris(const char* shift = "") {
    Pairs pairs;
    for (const auto& row : known_answers::NorrisData) {
        std::string x = row[1];
        if (*shift) {
            const std::string whole = std::to_string(std::stol(x.substr(0, x.find(','))) + std::stol(shift));
            x = whole + x.substr(x.find(','));
        }
        pairs.x.push_back(x);
        pairs.y.push_back(row[0]);
    }
    return pairs;
}

Pairs MinuteTimestamps() {
    Pairs pairs;
    for (int i = 1; i <= 50; ++i) {
        char y[32];
        std::snprintf(y, sizeof y, "%.2f", 20 + 0.06 * i + 0.1 * (i % 3));
        pairs.x.push_back(std::to_string(1700000000 + 60 * i));
        pairs.y.push_back(Comma(y));
    }
    return pairs;
}

Pairs NearlyPerfect() {
    Pairs pairs;
    for (int i = 1; i <= 10; ++i) {
        char y[32];
        std::snprintf(y, sizeof y, "%.6f", 3.14159265 * i + 2.71828183);
        pairs.x.push_back(std::to_string(i));
        pairs.y.push_back(Comma(y));
    }
    return pairs;
}

// The digits every result shows: the true values of the stored pairs. Rows
// come from certified values (Norris), from exact rational arithmetic on the
// decimal data, or by hand. Qx, Qy and Qxy, where a row gives them, keep their
// one-pass values.
struct TrueDigits {
    const char* name;
    Pairs pairs;
    const char *a, *b, *rr, *sa, *sb, *syx;
    const char *Qx = nullptr, *Qy = nullptr, *Qxy = nullptr;
};
const TrueDigits TrueDigitsCases[] = {
    {"three_points", testing::ThreePointsPairs(), known_answers::ThreePoints.a, known_answers::ThreePoints.b,
     known_answers::ThreePoints.rr, known_answers::ThreePoints.sa, known_answers::ThreePoints.sb,
     known_answers::ThreePoints.syx, "2,000000E+00", "4,666667E+00", "3,000000E+00"},
    {"negative_slope", {{"-1", "0", "1", "2"}, {"5,5", "3", "0,5", "-2"}}, "-2,500000E+00", "3,000000E+00",
     "1,000000", "0,000000E+00", "0,000000E+00", "0,000000E+00", "5,000000E+00", "3,125000E+01",
     "-1,250000E+01"},
    // The one-pass intercept cancels to 2,664535E-15.
    {"line_through_the_origin", {{"1", "2", "3"}, {"3", "6", "9"}}, "3,000000E+00", "0,000000E+00",
     "1,000000", "0,000000E+00", "0,000000E+00", "0,000000E+00"},
    // The one-pass covariance is rounding noise, 3,330669E-16.
    {"uncorrelated", {{"1", "2", "3"}, {"0,4", "0,6", "0,4"}}, "0,000000E+00", "4,666667E-01", "0,000000",
     "1,154701E-01", "2,494438E-01", "1,632993E-01"},
    // The binary64 values of 1,1 and 1,2 are not quite on the line.
    {"nearly_on_a_line", {{"0", "1", "2"}, {"1", "1,1", "1,2"}}, "1,000000E-01", "1,000000E+00", "1,000000",
     "6,409876E-17", "8,275114E-17", "9,064933E-17"},
    {"norris", Norris(), "1,002117E+00", "-2,623231E-01", "0,999994", "4,297968E-04", "2,328182E-01",
     "8,847964E-01"},
    {"norris_plus_1e6", Norris("1000000"), "1,002117E+00", "-1,002117E+06", "0,999994", "4,297968E-04",
     "4,299770E+02", "8,847964E-01"},
    {"norris_plus_1e7", Norris("10000000"), "1,002117E+00", "-1,002117E+07", "0,999994", "4,297968E-04",
     "4,298149E+03", "8,847964E-01"},
    {"norris_plus_1e8", Norris("100000000"), "1,002117E+00", "-1,002117E+08", "0,999994", "4,297968E-04",
     "4,297986E+04", "8,847964E-01"},
    {"timestamps", MinuteTimestamps(), "1,001361E-03", "-1,702293E+06", "0,991304", "1,353724E-05",
     "2,301334E+04", "8,288177E-02"},
    {"nearly_perfect_fit", NearlyPerfect(), "3,141593E+00", "2,718282E+00", "1,000000", "3,401507E-08",
     "2,110579E-07", "3,089572E-07"},
};
using TrueDigitsTest = testing::EngineTable<TrueDigits>;

TEST_P(TrueDigitsTest, ShowsTheTrueDigits) {
    const TrueDigits& c = GetParam();
    Fit(c.pairs);
    EXPECT_EQ(FormatScientific(state.a), c.a);
    EXPECT_EQ(FormatScientific(state.b), c.b);
    EXPECT_EQ(FormatFixed(state.rr), c.rr);
    EXPECT_EQ(FormatScientific(state.sa), c.sa);
    EXPECT_EQ(FormatScientific(state.sb), c.sb);
    EXPECT_EQ(FormatScientific(state.syx), c.syx);
    if (c.Qx) {
        EXPECT_EQ(FormatScientific(state.Qx), c.Qx);
    }
    if (c.Qy) {
        EXPECT_EQ(FormatScientific(state.Qy), c.Qy);
    }
    if (c.Qxy) {
        EXPECT_EQ(FormatScientific(state.Qxy), c.Qxy);
    }
}
INSTANTIATE_TEST_SUITE_P(Regression, TrueDigitsTest, ::testing::ValuesIn(TrueDigitsCases), testing::RowName{});

// Failures: the exception, and the statistics the completed steps left
// behind (the failing step and all later ones store nothing).
struct Failure {
    const char* name;
    Pairs pairs;
    std::function<void(RegressionState&)> expectThrow;
    Statistics expected;
};
const Failure Failures[] = {
    {"constant_y_fails_at_rr", {{"1", "2", "3"}, {"5", "5", "5"}},
     [](RegressionState& state) { EXPECT_THROW(ComputeRegression(state), EInvalidOp); },
     {2, 5, 10, 4.666666666666667, 25, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"equal_x_zero_over_zero", {{"2", "2", "2"}, {"1", "2", "3"}},
     [](RegressionState& state) { EXPECT_THROW(ComputeRegression(state), EInvalidOp); },
     {2, 2, 4, 4, 4.666666666666667, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"equal_x_division_by_zero", {{"1,5", "1,5", "1,5"}, {"1", "2", "4"}},
     [](RegressionState& state) { EXPECT_THROW(ComputeRegression(state), EZeroDivide); },
     {1.5, 2.3333333333333335, 3.5, 2.25, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // x² does not fit binary64: the first pair's Σx, Σy and Σxy are
    // stored, Σx² is the store that fails.
    {"sum_of_squares_overflows", {{"1e200", "2", "3"}, {"1", "2", "3"}},
     [](RegressionState& state) { EXPECT_THROW(ComputeRegression(state), EOverflow); },
     {1e200, 1, 1e200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // The slope, about 1,5E+350, fits no binary64; the means are stored.
    {"slope_beyond_binary64", {{"1e-200", "2e-200", "3e-200"}, {"1e150", "2e150", "4e150"}},
     [](RegressionState& state) { EXPECT_THROW(ComputeRegression(state), EOverflow); },
     {2e-200, 7e150 / 3, 17e-50 / 3, 0, 7e300, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // In the second pair Σx and Σy are stored, Σxy = 3.4e308 fails.
    {"sum_of_products_overflows_in_second_pair", {{"1e154", "1,7e308", "3"}, {"1", "2", "3"}},
     [](RegressionState& state) { EXPECT_THROW(ComputeRegression(state), EOverflow); },
     {1.7e308, 3, 1e154, 1e308, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};
using FailureTest = testing::EngineTable<Failure>;

TEST_P(FailureTest, LeavesWhatTheCompletedStepsStored) {
    Load(GetParam().pairs);
    GetParam().expectThrow(state);
    ExpectStatistics(state, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Regression, FailureTest, ::testing::ValuesIn(Failures), testing::RowName{});

TEST_F(Regression, ErrorMessagesReachTheCaller) {
    Fit({{"1", "2", "3"}, {"1", "2", "4"}});  // a completed fit first
    Load({{"1,5", "1,5", "1,5"}, {"1", "2", "4"}});
    try {
        ComputeRegression(state);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Gleitkommadivision durch Null");
    }
    // Every statistic was set to 0 before the failing step.
    EXPECT_EQ(state.a, 0);
    EXPECT_EQ(state.b, 0);
}

// Equal x whose means round so that mean(x²) − x̄² is not exactly 0: the
// slope still has no divisor.
TEST_F(Regression, EqualXNeverGiveASlope) {
    const struct {
        const char* x;
        int count;
    } cases[] = {{"0,7", 3}, {"0,1", 3}, {"3,3", 7}, {"10000000000,3", 5}, {"123,456", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Pairs pairs;
        for (int i = 1; i <= c.count; ++i) {
            pairs.x.push_back(c.x);
            pairs.y.push_back(std::to_string(i * i));
        }
        Load(pairs);
        try {
            ComputeRegression(state);
            ADD_FAILURE() << "completed with a = " << state.a;
        } catch (const EZeroDivide&) {
        } catch (const EInvalidOp&) {
        }
        EXPECT_EQ(state.a, 0);
        EXPECT_NE(state.SumXX - static_cast<long double>(state.SumX) * state.SumX, 0.0L)
            << "the case should round to a non-zero divisor";
    }
}

TEST_F(Regression, PerfectFitsWithRoundedDataComplete) {
    // The one-pass radicand of the first rounds below zero.
    Fit({{"0,1", "0,2", "0,3"}, {"0,01", "0,02", "0,03"}});
    EXPECT_EQ(FormatScientific(state.a), "1,000000E-01");
    EXPECT_LT(state.syx, 1e-17);
    EXPECT_GE(state.syx, 0);

    Fit({{"0,1", "0,2", "0,3"}, {"0,2", "0,4", "0,6"}});
    EXPECT_EQ(state.a, 2);
    EXPECT_EQ(state.syx, 0);
    EXPECT_EQ(state.sa, 0);
    EXPECT_EQ(state.sb, 0);
}

// The engine sets the precision and rounding it computes in, whatever the
// caller left: here 53-bit precision and rounding upwards.
TEST_F(Regression, EstablishesItsOwnNumericEnvironment) {
    const testing::Pairs pairs{{"1", "2", "3"}, {"1", "2", "4"}};
    Fit(pairs);
    const double a = state.a, b = state.b, syx = state.syx;
    EXPECT_EQ(a, 0x1.7fffffffffffdp+0);  // a = 1.5 but for the rounded means of thirds

    unsigned short saved = 0, doublePrecision = 0;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    doublePrecision = static_cast<unsigned short>((saved & ~0x0300u) | 0x0200u);
    __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
    const int savedRounding = std::fegetround();
    std::fesetround(FE_UPWARD);
    Fit(pairs);
    std::fesetround(savedRounding);
    __asm__ volatile("fldcw %0" : : "m"(saved));
    EXPECT_EQ(state.a, a);
    EXPECT_EQ(state.b, b);
    EXPECT_EQ(state.syx, syx);
}

TEST_F(Regression, ThousandPairsAreAllRead) {
    Pairs pairs;
    for (int i = 1; i <= MaxPairs; ++i) {
        pairs.x.push_back(std::to_string(i));
        pairs.y.push_back(std::to_string(3 * i + 7 + (i % 2)));
    }
    Fit(pairs);
    EXPECT_EQ(state.XData[MaxPairs], 1000);
    EXPECT_EQ(state.YData[MaxPairs], 3007);
    EXPECT_EQ(state.SumX, 500.5);  // (1 + ... + 1000) / 1000
    // The data's true values.
    EXPECT_EQ(FormatScientific(state.a), "2,999997E+00");
    EXPECT_EQ(FormatScientific(state.b), "7,501502E+00");
    EXPECT_EQ(FormatScientific(state.syx), "5,005000E-01");
}

}  // namespace
}  // namespace engine
