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
struct CellCase {
    const char* name;
    long double value, bound;
    bool oneText;
};

class ScientificCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(ScientificCell, IsOneTextOrNot) {
    EXPECT_EQ(WithinOneScientificCell(GetParam().value, GetParam().bound), GetParam().oneText);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ScientificCell,
    ::testing::Values(CellCase{"plain", 1.2345674L, 1e-12L, true},
                    CellCase{"half_way_point_within", 1.2345675L, 1e-12L, false},
                    CellCase{"closer_to_half_way_than_the_margin", 1.23456749999999L, 1e-16L, false},
                    CellCase{"negative", -2.5L, 1e-12L, true}, CellCase{"zero_within", 0.0L, 1e-300L, false},
                    CellCase{"below_the_next_decade", 9.9999994L, 1e-12L, true},
                    CellCase{"rounds_into_the_next_decade", 9.99999951L, 1e-12L, false},
                    CellCase{"above_the_decade", 1.0000001L, 1e-12L, true},
                    CellCase{"reaches_below_the_decade", 1.0L, 1e-12L, false},
                    CellCase{"subnormal", 1e-310L, 0.0L, false}, CellCase{"beyond_binary64", 1.7e308L, 1e305L, false},
                    CellCase{"huge", 4.5e300L, 1e288L, true}, CellCase{"tiny", 3.3e-300L, 1e-310L, true}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

class FixedCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(FixedCell, IsOneTextOrNot) {
    EXPECT_EQ(WithinOneFixedCell(GetParam().value, GetParam().bound), GetParam().oneText);
}

INSTANTIATE_TEST_SUITE_P(Cells, FixedCell,
                         ::testing::Values(CellCase{"below_one", 0.9999994L, 1e-12L, true},
                                         CellCase{"rounds_to_one", 0.9999995L, 1e-12L, false},
                                         CellCase{"one_exactly", 1.0L, 0.0L, false},
                                         CellCase{"last_digit_shown", 3.4e-6L, 1e-12L, true},  // "0,000003"
                                         CellCase{"no_digit_left", 4e-7L, 1e-12L, false}),
                         [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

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
struct DataCase {
    const char* name;
    std::function<std::pair<double, double>(int)> pair;
    bool filtered;
};

class FilterDecision : public ::testing::TestWithParam<DataCase> {};

TEST_P(FilterDecision, DecidesWhatItCanProve) {
    const auto fill = [](RegressionState& state, int n, const auto& pair) {
        state.PairCount = n;
        for (int i = 1; i <= n; ++i) std::tie(state.XData[i], state.YData[i]) = pair(i);
    };
    RegressionState filtered, exact;
    fill(filtered, 1000, GetParam().pair);
    fill(exact, 1000, GetParam().pair);
    std::optional<ExactMoments> moments;
    ComputeRegression(filtered, moments);
    EXPECT_EQ(!moments, GetParam().filtered);
    ExactMoments all;
    ComputeRegressionExactly(exact, all);
    for (auto field : {&RegressionState::a, &RegressionState::b, &RegressionState::rr, &RegressionState::syx,
                       &RegressionState::sa, &RegressionState::sb, &RegressionState::Qx, &RegressionState::Qy,
                       &RegressionState::Qxy, &RegressionState::SumXX})
        EXPECT_EQ(filtered.*field, exact.*field);
}

INSTANTIATE_TEST_SUITE_P(
    Data, FilterDecision,
    ::testing::Values(
        DataCase{"noisy", [](int i) { return std::pair{double(i), 2.5 * i + 1.3 + ((i * 7919) % 100 - 50) / 100.0}; },
                 true},
        DataCase{"timestamps", [](int i) { return std::pair{1.7e9 + 60 * i, 20 + 0.06 * i + ((i * 31) % 7) / 100.0}; },
                 false},
        DataCase{"perfect", [](int i) { return std::pair{0.125 * i, 3.0 * 0.125 * i}; }, false}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
