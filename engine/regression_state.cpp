#include "regression_state.h"

#include <algorithm>

namespace engine {

RegressionState State;

void SetPairCount(RegressionState& state, int count) { state.PairCount = std::clamp(count, MinPairs, MaxPairs); }

void ClearStatistics(RegressionState& state) {
    state.SumX = state.SumY = state.SumXY = state.SumXX = state.SumYY = 0;
    state.b = state.a = state.rr = state.sb = state.sa = state.syx = 0;
    state.Qx = state.Qy = state.Qxy = 0;
}

void ClearRegressionState(RegressionState& state) {
    ClearStatistics(state);
    for (int i = 1; i <= state.PairCount; ++i) {
        state.XData[i] = 0;
        state.YData[i] = 0;
    }
}

}  // namespace engine
