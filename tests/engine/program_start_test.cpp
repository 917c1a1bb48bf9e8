#include "engine/regression_state.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A binary of its own, in which nothing else touches the one State: it is
// seen as at program start.
TEST(RegressionState, IsZeroAtProgramStart) {
    EXPECT_EQ(State.PairCount, 0);
    EXPECT_EQ(State.a, 0);
    EXPECT_EQ(State.b, 0);
    EXPECT_EQ(State.XData[1], 0);
    EXPECT_EQ(State.YData[MaxPairs], 0);
}

}  // namespace
}  // namespace engine
