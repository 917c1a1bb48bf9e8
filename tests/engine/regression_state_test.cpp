#include "engine/regression_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {

TEST(RegressionState, SetPairCountClamps) {
    RegressionState state;
    const struct {
        int count, stored;
    } cases[] = {{3, 3}, {500, 500}, {1000, 1000}, {2, 3}, {-7, 3}, {1001, 1000}, {2147483647, 1000}};
    for (const auto& c : cases) {
        SetPairCount(state, c.count);
        EXPECT_EQ(state.PairCount, c.stored) << c.count;
    }
}

class LoadAndClear : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        state = RegressionState{};
        for (int i = 1; i <= 5; ++i) {
            state.XData[i] = 100 + i;
            state.YData[i] = 200 + i;
        }
    }
};

TEST_F(LoadAndClear, LoadReadsRowsOneToCountInOrder) {
    state.PairCount = 3;
    std::vector<std::string> reads;
    LoadPairs(state, [&](int column, int row) {
        reads.push_back(std::to_string(column) + ":" + std::to_string(row));
        return std::to_string(10 * row + column) + ",5";
    });
    EXPECT_EQ(reads, (std::vector<std::string>{"0:1", "1:1", "0:2", "1:2", "0:3", "1:3"}));
    EXPECT_EQ(state.XData[3], 30.5);
    EXPECT_EQ(state.YData[3], 31.5);
    EXPECT_EQ(state.XData[4], 104);  // beyond the count: untouched
}

struct BadText {
    const char* name;
    testing::Pairs pairs;
    const char* message;
    double x2, y2, x3;
};
const BadText BadTexts[] = {
    // x of pair 2 is stored before its y fails; pair 3 keeps its value.
    {"bad_y", {{"1", "3", "5"}, {"2", "x", "6"}}, "'x' ist kein gültiger Gleitkommawert", 3, 202, 103},
    {"empty_x", {{"1", "", "5"}, {"2", "4", "6"}}, "'' ist kein gültiger Gleitkommawert", 102, 202, 103},
    // 1e400 is an extended value that no binary64 field can hold.
    {"beyond_binary64", {{"1", "1e400", "5"}, {"2", "4", "6"}}, "Gleitkommaüberlauf", 102, 202, 103},
};
class LoadStops : public LoadAndClear, public ::testing::WithParamInterface<BadText> {};

TEST_P(LoadStops, AtTheFirstBadText) {
    const BadText& c = GetParam();
    try {
        Load(c.pairs);
        ADD_FAILURE() << "loaded";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(state.XData[1], 1);
    EXPECT_EQ(state.YData[1], 2);
    EXPECT_EQ(state.XData[2], c.x2);
    EXPECT_EQ(state.YData[2], c.y2);
    EXPECT_EQ(state.XData[3], c.x3);
}
INSTANTIATE_TEST_SUITE_P(LoadAndClear, LoadStops, ::testing::ValuesIn(BadTexts), testing::RowName{});

TEST_F(LoadAndClear, ClearEmptiesStatisticsAndUsedPairsOnly) {
    state.PairCount = 3;
    state.SumX = state.a = state.b = state.rr = state.Qxy = state.syx = 7;
    ClearRegressionState(state);
    EXPECT_EQ(state.PairCount, 3);
    EXPECT_EQ(state.SumX, 0);
    EXPECT_EQ(state.a, 0);
    EXPECT_EQ(state.b, 0);
    EXPECT_EQ(state.rr, 0);
    EXPECT_EQ(state.Qxy, 0);
    EXPECT_EQ(state.syx, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(state.XData[i], 0);
        EXPECT_EQ(state.YData[i], 0);
    }
    EXPECT_EQ(state.XData[4], 104);
    EXPECT_EQ(state.YData[4], 204);
}

}  // namespace
}  // namespace engine
