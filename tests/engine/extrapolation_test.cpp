#include "engine/extrapolation.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "engine_fixture.h"

namespace engine {
namespace {

using Extrapolation = testing::EngineTest;

TEST_F(Extrapolation, AnswersOfTheLine2xPlus1) {
    Fit({{"1", "2", "3", "4", "5"}, {"3", "5", "7", "9", "11"}});
    EXPECT_EQ(ExtrapolateY(state, "10"), "2,100000E+01");
    EXPECT_EQ(ExtrapolateY(state, " -0,5 "), "0,000000E+00");
    EXPECT_EQ(ExtrapolateX(state, "0"), "-5,000000E-01");
    EXPECT_EQ(ExtrapolateX(state, "1"), "0,000000E+00");
    // The extended result is formatted as it is: 1e400·2 + 1 fits no binary64.
    EXPECT_EQ(ExtrapolateY(state, "1e400"), "2,000000E+400");
    EXPECT_EQ(state.a, 2);  // nothing is stored
    EXPECT_EQ(state.b, 1);
}

// On a horizontal line: a = 0, b = 1.5.
const testing::Pairs Horizontal = {{"1", "2", "3", "4"}, {"1", "2", "2", "1"}};

struct Error {
    const char* name;
    std::function<std::string(const RegressionState&)> call;
    const char* message;
};
const Error Errors[] = {
    {"x_from_y_divides_by_zero", [](const RegressionState& s) { return ExtrapolateX(s, "2"); },
     "Gleitkommadivision durch Null"},
    {"x_from_y_at_b_is_zero_over_zero", [](const RegressionState& s) { return ExtrapolateX(s, "1,5"); },
     "Ungültige Gleitkommaoperation"},
    {"empty_text", [](const RegressionState& s) { return ExtrapolateY(s, ""); }, "'' ist kein gültiger Gleitkommawert"},
    {"bad_text", [](const RegressionState& s) { return ExtrapolateX(s, " 1.5"); },
     "' 1.5' ist kein gültiger Gleitkommawert"},
};
using ErrorTest = testing::EngineTable<Error>;

TEST_P(ErrorTest, ReachesTheCaller) {
    Fit(Horizontal);
    try {
        GetParam().call(state);
        ADD_FAILURE() << "answered";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}
INSTANTIATE_TEST_SUITE_P(Extrapolation, ErrorTest, ::testing::ValuesIn(Errors), testing::RowName{});

TEST_F(Extrapolation, AHorizontalLineHasOneY) {
    Fit(Horizontal);
    for (const char* x : {"-1000", "0", "7,25", "1e300"}) EXPECT_EQ(ExtrapolateY(state, x), "1,500000E+00") << x;
}

TEST_F(Extrapolation, ResultsBeyondTheExtendedRangeOverflow) {
    state.a = 1e300;
    state.b = 0;
    EXPECT_THROW(ExtrapolateY(state, "1e4700"), EOverflow);
    state.a = 1e-300;
    EXPECT_THROW(ExtrapolateX(state, "1e4700"), EOverflow);
}

// Answers small against their terms show the exact value's digits: near the
// root of y = a·x + b, at a y equal to the intercept, and where x·a rounds.
struct Cancelling {
    const char* name;
    double a, b;
    bool xFromY;
    const char* text;
    const char* answer;
};
const Cancelling CancellingCases[] = {
    {"root_of_x_plus_a_tenth", 1, 0.1, false, "-0,1", "5,551115E-18"},
    {"y_just_above_b", 1, 0.5, true, "0,50000000000000000001", "1,000000E-20"},
    {"x_times_a_rounds", 0.1, -1.2345678901234568E17, false, "1234567890123456789", "5,753228E+00"},
    {"from_a_real_fit", std::bit_cast<double>(0xbc2316693dd3aa7cull), std::bit_cast<double>(0x3ff2bee152fce210ull),
     true, "1,1716016046249287", "-3,275879E+01"},
};
using CancellingTest = testing::EngineTable<Cancelling>;

TEST_P(CancellingTest, ShowsTheExactValue) {
    const Cancelling& c = GetParam();
    state.a = c.a;
    state.b = c.b;
    EXPECT_EQ(c.xFromY ? ExtrapolateX(state, c.text) : ExtrapolateY(state, c.text), c.answer);
}
INSTANTIATE_TEST_SUITE_P(Extrapolation, CancellingTest, ::testing::ValuesIn(CancellingCases), testing::RowName{});

}  // namespace
}  // namespace engine
