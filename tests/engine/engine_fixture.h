#pragma once
// The engine tests' fixture: a fresh regression state of the test's own and
// "," as the decimal separator, and helpers that load texts into it as the
// window would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "known_answers.h"

namespace engine::testing {

struct Pairs {
    std::vector<std::string> x;
    std::vector<std::string> y;
};

// Loads the texts as the window would: pair i from row i, x then y.
inline void Load(RegressionState& state, const Pairs& pairs) {
    state.PairCount = static_cast<int32_t>(pairs.x.size());
    LoadPairs(state, [&](int column, int row) -> const std::string& {
        return (column == 0 ? pairs.x : pairs.y)[static_cast<std::size_t>(row - 1)];
    });
}

inline Pairs ThreePointsPairs() {
    return {{std::begin(known_answers::ThreePointsX), std::end(known_answers::ThreePointsX)},
            {std::begin(known_answers::ThreePointsY), std::end(known_answers::ThreePointsY)}};
}

// Texts with "," as the separator, from numbers printed in C notation.
inline std::string Comma(std::string text) {
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(","); }
    void TearDown() override { SetDecimalSeparator("."); }

    void Load(const Pairs& pairs) { testing::Load(state, pairs); }
    void Fit(const Pairs& pairs) {
        Load(pairs);
        ComputeRegression(state, fit);
    }

    RegressionState state;
    ExactMoments fit;  // of the last Fit
};

// A table of named rows as a parameterised test, so that one row can run
// alone: --gtest_filter='*/ExactFit.*/line_2x_plus_1'.
template <class Row>
class EngineTable : public EngineTest, public ::testing::WithParamInterface<Row> {};

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

}  // namespace engine::testing
