#include "engine/extrapolation.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
