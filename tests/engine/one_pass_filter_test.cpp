#include "engine/one_pass_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>

#include "engine/engine.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using OnePassFilter = testing::EngineTest;

// A cell is one text: a half-way point of the seven digits, the edge of a
// decade, a change of sign, a subnormal value or one beyond binary64, each
// within the bound, sends the value to the exact path.
TEST_F(OnePassFilter, CellsAreTexts) {
    const struct {
        long double value, bound;
        bool scientific;
    } cases[] = {
        {1.2345674L, 1e-12L, true},   {1.2345675L, 1e-12L, false},        // a half-way point within
        {1.23456749999999L, 1e-16L, false},                             // closer to it than the margin
        {-2.5L, 1e-12L, true},        {0.0L, 1e-300L, false},           // zero within
        {9.9999994L, 1e-12L, true},   {9.99999951L, 1e-12L, false},     // rounds up into the next decade
        {1.0000001L, 1e-12L, true},   {1.0L, 1e-12L, false},            // reaches below the decade
        {1e-310L, 0.0L, false},       {1.7e308L, 1e305L, false},        // subnormal, beyond binary64
        {4.5e300L, 1e288L, true},     {3.3e-300L, 1e-310L, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithinOneScientificCell(c.value, c.bound), c.scientific) << static_cast<double>(c.value);
    EXPECT_TRUE(WithinOneFixedCell(0.9999994L, 1e-12L));
    EXPECT_FALSE(WithinOneFixedCell(0.9999995L, 1e-12L));
    EXPECT_FALSE(WithinOneFixedCell(1.0L, 0.0L));
    EXPECT_TRUE(WithinOneFixedCell(3.4e-6L, 1e-12L));  // "0,000003"
    EXPECT_FALSE(WithinOneFixedCell(4e-7L, 1e-12L));   // no digit left to show
}

// Wherever a cell test passes, the ends of the interval (and so, the texts
// being monotone, everything between) show one text; values are drawn next
// to half-way points at every magnitude.
TEST_F(OnePassFilter, APassedCellShowsOneText) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> digits(1000000, 9999999), decade(-300, 300);
    std::uniform_real_distribution<double> offset(-3e-15, 3e-15), width(0, 1e-14);
    int passed = 0;
    for (int i = 0; i < 20000; ++i) {
        const long double scale = std::pow(10.0L, decade(random) - 6);
        const double value = static_cast<double>((digits(random) + 0.5L + offset(random) * 1e7L) * scale);
        const long double bound = std::fabs(value) * width(random);
        const double low = static_cast<double>(value - bound), high = static_cast<double>(value + bound);
        if (WithinOneScientificCell(value, bound)) {
            ++passed;
            EXPECT_EQ(FormatScientific(std::nextafter(low, 0.0)), FormatScientific(std::nextafter(high, 1e308))) << value;
        }
        const double fraction = static_cast<double>((digits(random) % 1000000 + 0.5L + offset(random) * 1e6L) * 1e-6L);
        const long double fixedBound = width(random) * 1e-6L;
        if (WithinOneFixedCell(fraction, fixedBound)) {
            EXPECT_EQ(FormatFixed(std::nextafter(static_cast<double>(fraction - fixedBound), 0.0)),
                      FormatFixed(std::nextafter(static_cast<double>(fraction + fixedBound), 1.0)))
                << fraction;
        }
    }
    EXPECT_GT(passed, 1000);  // the draws reach both sides of the margin
}

// Noisy data are decided by the filter and leave no exact sums; a line of
// timestamps, whose one-pass digits are lost to cancellation, and a perfect
// line go the exact path. Either way the statistics are those of the exact
// path alone, bit for bit.
TEST_F(OnePassFilter, DecidesWhatItCanProve) {
    const auto fill = [](RegressionState& state, int n, auto pair) {
        state.PairCount = n;
        for (int i = 1; i <= n; ++i) std::tie(state.XData[i], state.YData[i]) = pair(i);
    };
    const struct {
        const char* name;
        std::function<std::pair<double, double>(int)> pair;
        bool filtered;
    } cases[] = {
        {"noisy", [](int i) { return std::pair{double(i), 2.5 * i + 1.3 + ((i * 7919) % 100 - 50) / 100.0}; }, true},
        {"timestamps", [](int i) { return std::pair{1.7e9 + 60 * i, 20 + 0.06 * i + ((i * 31) % 7) / 100.0}; }, false},
        {"perfect", [](int i) { return std::pair{0.125 * i, 3.0 * 0.125 * i}; }, false},
    };
    for (const auto& c : cases) {
        RegressionState filtered, exact;
        fill(filtered, 1000, c.pair);
        fill(exact, 1000, c.pair);
        std::optional<ExactMoments> moments;
        ComputeRegression(filtered, moments);
        EXPECT_EQ(!moments, c.filtered) << c.name;
        ExactMoments all;
        ComputeRegressionExactly(exact, all);
        for (auto field : {&RegressionState::a, &RegressionState::b, &RegressionState::rr, &RegressionState::syx,
                           &RegressionState::sa, &RegressionState::sb, &RegressionState::Qx, &RegressionState::Qy,
                           &RegressionState::Qxy, &RegressionState::SumXX})
            EXPECT_EQ(filtered.*field, exact.*field) << c.name;
    }
}

}  // namespace
}  // namespace engine
