#pragma once
// The one regression state of the program: the pairs in use and the
// statistics of the last computation. Zero at start, alive until the end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "number_text.h"
#include "numeric_environment.h"

namespace engine {

inline constexpr int MaxPairs = 1000;
inline constexpr int MinPairs = 3;

// A table of MaxPairs binary64 values addressed by pair number 1..MaxPairs.
class PairColumn {
public:
    double& operator[](int pair) { return values_[static_cast<std::size_t>(pair - 1)]; }
    const double& operator[](int pair) const { return values_[static_cast<std::size_t>(pair - 1)]; }

private:
    std::array<double, MaxPairs> values_{};
};

struct RegressionState {
    int32_t PairCount = 0;  // n; kept within MinPairs..MaxPairs by the window
    // The fourteen statistics. SumX … SumYY hold the sums during the
    // computation and the means (of x, y, x·y, x², y²) after it.
    double SumX = 0;
    double SumY = 0;
    double SumXY = 0;
    double SumXX = 0;
    double SumYY = 0;
    double b = 0;    // intercept
    double a = 0;    // slope
    double rr = 0;   // coefficient of determination
    double sb = 0;   // standard error of the intercept
    double sa = 0;   // standard error of the slope
    double syx = 0;  // standard error of estimate
    double Qx = 0;   // Σ(x − x̄)²
    double Qy = 0;   // Σ(y − ȳ)²
    double Qxy = 0;  // Σ(x − x̄)(y − ȳ)
    PairColumn XData;
    PairColumn YData;
};

// The fourteen statistics are declared together, SumX first and Qxy last,
// and the pair tables hold exactly MaxPairs values each.
static_assert(offsetof(RegressionState, Qxy) - offsetof(RegressionState, SumX) == 13 * sizeof(double));
static_assert(sizeof(PairColumn) == MaxPairs * sizeof(double));

// The program's one state: zero at start, read and written by the window.
// Every operation below takes the state it works on.
extern RegressionState State;

// Sets PairCount to count, clamped to MinPairs..MaxPairs.
void SetPairCount(RegressionState& state, int count);

// Parses the texts of pairs 1..PairCount into XData/YData: for each pair in
// ascending order the x text (column 0), then the y text (column 1).
// cellText(column, row) returns anything a std::string_view can be made of.
// Raises EConvertError on the first text that is not a number and EOverflow
// on a value beyond the binary64 range; what was stored before stays stored.
template <class CellText>
void LoadPairs(RegressionState& state, CellText&& cellText) {
    const int32_t n = state.PairCount;
    for (int i = 1; i <= n; ++i) {
        state.XData[i] = StoreBinary64(ParseNumber(std::string_view(cellText(0, i))));
        state.YData[i] = StoreBinary64(ParseNumber(std::string_view(cellText(1, i))));
    }
}

// Sets the fourteen statistics SumX … Qxy to 0.
void ClearStatistics(RegressionState& state);

// Sets the fourteen statistics to 0, then pairs 1..PairCount; PairCount and
// the pairs above it stay as they are.
void ClearRegressionState(RegressionState& state);

}  // namespace engine
