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

TEST_F(Extrapolation, Errors) {
    Fit({{"1", "2", "3", "4"}, {"1", "2", "2", "1"}});  // a = 0, b = 1.5
    const struct {
        const char* name;
        std::function<std::string()> call;
        const char* message;
    } cases[] = {
        {"x_from_y_divides_by_zero", [this] { return ExtrapolateX(state, "2"); }, "Gleitkommadivision durch Null"},
        {"x_from_y_at_b_is_zero_over_zero", [this] { return ExtrapolateX(state, "1,5"); }, "Ungültige Gleitkommaoperation"},
        {"empty_text", [this] { return ExtrapolateY(state, ""); }, "'' ist kein gültiger Gleitkommawert"},
        {"bad_text", [this] { return ExtrapolateX(state, " 1.5"); }, "' 1.5' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "answered";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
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
TEST_F(Extrapolation, CancellingAnswersShowTheExactValue) {
    const struct {
        const char* name;
        double a, b;
        bool xFromY;
        const char* text;
        const char* answer;
    } cases[] = {
        {"root_of_x_plus_a_tenth", 1, 0.1, false, "-0,1", "5,551115E-18"},
        {"y_just_above_b", 1, 0.5, true, "0,50000000000000000001", "1,000000E-20"},
        {"x_times_a_rounds", 0.1, -1.2345678901234568E17, false, "1234567890123456789", "5,753228E+00"},
        {"from_a_real_fit", std::bit_cast<double>(0xbc2316693dd3aa7cull), std::bit_cast<double>(0x3ff2bee152fce210ull),
         true, "1,1716016046249287", "-3,275879E+01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.a = c.a;
        state.b = c.b;
        EXPECT_EQ(c.xFromY ? ExtrapolateX(state, c.text) : ExtrapolateY(state, c.text), c.answer);
    }
}

}  // namespace
}  // namespace engine
