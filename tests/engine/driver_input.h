#pragma once
// What the drivers of the Python checks read: pairs as hexadecimal floats
// (so that subnormal values arrive exactly), and a weighting by its name.
#include <cstdlib>
#include <istream>
#include <map>
#include <string>

#include "engine/model.h"
#include "engine/regression_state.h"

namespace driver_input {

// n pairs "x y" into pairs 1..n of the state, and n as its count.
inline void ReadPairs(std::istream& in, engine::RegressionState& state, int n) {
    state.PairCount = n;
    for (int i = 1; i <= n; ++i) {
        std::string x, y;
        in >> x >> y;
        state.XData[i] = std::strtod(x.c_str(), nullptr);
        state.YData[i] = std::strtod(y.c_str(), nullptr);
    }
}

// "none", "1/x", "1/x2", "1/y" or "1/y2".
inline engine::Weighting WeightingNamed(const std::string& name) {
    static const std::map<std::string, engine::Weighting> weightings{{"none", engine::Weighting::None},
                                                                     {"1/x", engine::Weighting::InverseX},
                                                                     {"1/x2", engine::Weighting::InverseXSquared},
                                                                     {"1/y", engine::Weighting::InverseY},
                                                                     {"1/y2", engine::Weighting::InverseYSquared}};
    return weightings.at(name);
}

}  // namespace driver_input
