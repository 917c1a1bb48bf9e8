/*
 * Tests the answers read off a fitted line, y from x and x from y, as the texts or exceptions a
 * caller gets. Each test first calls the fixture's Fit, which loads the pairs and leaves the exact
 * moments in fit; the extrapolation calls work from these and not from the rounded a and b in
 * state. Failures and hard-to-round answers are tables whose rows run as separate tests.
 */
#include "engine/extrapolation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine_fixture.h"

namespace engine {
namespace {

using Extrapolation = testing::EngineTest;

TEST_F(Extrapolation, AnswersOfTheLine2xPlus1) {
    Fit({{"1", "2", "3", "4", "5"}, {"3", "5", "7", "9", "11"}});
    EXPECT_EQ(ExtrapolateY(fit, "10"), "2,100000E+01");
    // Blanks around a number are accepted, and 2·(−0,5) + 1 gives a plain zero without a sign.
    EXPECT_EQ(ExtrapolateY(fit, " -0,5 "), "0,000000E+00");
    EXPECT_EQ(ExtrapolateX(fit, "0"), "-5,000000E-01");
    EXPECT_EQ(ExtrapolateX(fit, "1"), "0,000000E+00");
    // The answer is rounded to extended: 1e400·2 + 1 fits no binary64.
    EXPECT_EQ(ExtrapolateY(fit, "1e400"), "2,000000E+400");
    EXPECT_EQ(state.a, 2);  // nothing is stored
    EXPECT_EQ(state.b, 1);
}

// On a horizontal line: a = 0, b = 1.5.
const testing::Pairs Horizontal = {{"1", "2", "3", "4"}, {"1", "2", "2", "1"}};

struct Error {
    const char* name;
    // Takes the fit as an argument because the table is built before a test, and so its fit,
    // exists.
    std::function<std::string(const ExactMoments&)> call;
    const char* message;
};
// With a = 0 and b = 1,5, y = 2 gives 0,5/0 and y = 1,5 gives 0/0, which are different errors. The
// text " 1.5" fails for its point, since the separator is ",".
const Error Errors[] = {
    {"x_from_y_divides_by_zero", [](const ExactMoments& fit) { return ExtrapolateX(fit, "2"); },
     "Gleitkommadivision durch Null"},
    {"x_from_y_at_b_is_zero_over_zero", [](const ExactMoments& fit) { return ExtrapolateX(fit, "1,5"); },
     "Ungültige Gleitkommaoperation"},
    {"empty_text", [](const ExactMoments& fit) { return ExtrapolateY(fit, ""); },
     "'' ist kein gültiger Gleitkommawert"},
    {"bad_text", [](const ExactMoments& fit) { return ExtrapolateX(fit, " 1.5"); },
     "' 1.5' ist kein gültiger Gleitkommawert"},
};
using ErrorTest = testing::EngineTable<Error>;

TEST_P(ErrorTest, ReachesTheCaller) {
    Fit(Horizontal);
    try {
        GetParam().call(fit);
        // Without this, a call that returns normally would pass the test.
        ADD_FAILURE() << "answered";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}
INSTANTIATE_TEST_SUITE_P(Extrapolation, ErrorTest, ::testing::ValuesIn(Errors), testing::RowName{});

// The slope must be exactly 0: the smallest residue would show at x = 1e300.
TEST_F(Extrapolation, AHorizontalLineHasOneY) {
    Fit(Horizontal);
    for (const char* x : {"-1000", "0", "7,25", "1e300"}) EXPECT_EQ(ExtrapolateY(fit, x), "1,500000E+00") << x;
}

// Both texts fit the extended range, but 1e4800·1e150 and 1e4800/1e-150 are 1e4950, above its
// limit near 1,19e4932.
TEST_F(Extrapolation, ResultsBeyondTheExtendedRangeOverflow) {
    Fit({{"1", "2", "3"}, {"1e150", "2e150", "3e150"}});
    EXPECT_THROW(ExtrapolateY(fit, "1e4800"), EOverflow);
    Fit({{"1", "2", "3"}, {"1e-150", "2e-150", "3e-150"}});
    EXPECT_THROW(ExtrapolateX(fit, "1e4800"), EOverflow);
}

testing::Pairs MinuteTimestamps() {
    testing::Pairs pairs;
    for (int i = 1; i <= 50; ++i) {
        char y[32];
        std::snprintf(y, sizeof y, "%.2f", 20 + 0.06 * i + 0.1 * (i % 3));
        pairs.x.push_back(std::to_string(1700000000 + 60 * i));
        pairs.y.push_back(testing::Comma(y));
    }
    return pairs;
}

// Answers small against their terms, or far from the data, show the exact
// line's digits, whatever bits the stored a and b kept (values from Python's
// fractions).
struct TrueLine {
    const char* name;
    testing::Pairs pairs;
    // True takes the text as a y and asks for its x.
    bool xFromY;
    const char* text;
    const char* answer;
};
// In the first row binary64 holds 1,1 as about 1,1 + 8,88e-17, and the other y values are off
// equally, so at exactly −0,1 that excess is the answer. In the second, the mean is 7/6 and the
// slope 0,75: 3,33e-20/0,75 = 4,44e-20.
const TrueLine TrueLines[] = {
    {"root_of_x_plus_a_tenth", {{"1", "2", "3"}, {"1,1", "2,1", "3,1"}}, false, "-0,1", "8,881784E-17"},
    {"y_just_above_the_mean", {{"-1", "0", "1"}, {"0,5", "1", "2"}}, true, "1,1666666666666666667", "4,444444E-20"},
    {"timestamps_far_out", MinuteTimestamps(), false, "1800000000", "1,001562E+05"},
    {"timestamps_back", MinuteTimestamps(), true, "25", "1,700005E+09"},
};
using TrueLineTest = testing::EngineTable<TrueLine>;

TEST_P(TrueLineTest, ShowsItsDigits) {
    const TrueLine& c = GetParam();
    Fit(c.pairs);
    EXPECT_EQ(c.xFromY ? ExtrapolateX(fit, c.text) : ExtrapolateY(fit, c.text), c.answer);
}
INSTANTIATE_TEST_SUITE_P(Extrapolation, TrueLineTest, ::testing::ValuesIn(TrueLines), testing::RowName{});

}  // namespace
}  // namespace engine
