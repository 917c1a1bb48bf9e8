// Reads data sets from standard input ("n x1 y1 … xn yn" a line, the values
// as hexadecimal floats, so that subnormal ones arrive exactly) and writes
// the six displayed results of each fit, or "ERR message": the program side
// of true_digits_test.py, which holds them against exact values.
#include "driver_input.h"
#include "engine/engine.h"
#include <cstdio>
#include <cstdlib>
#include <bit>
#include <cstdint>
#include <optional>
#include <iostream>
#include <string>
using namespace engine;

// The fourteen statistics, bit for bit.
bool SameStatistics(const RegressionState& a, const RegressionState& b) {
    const double RegressionState::*fields[] = {&RegressionState::SumX, &RegressionState::SumY, &RegressionState::SumXY,
                                               &RegressionState::SumXX, &RegressionState::SumYY, &RegressionState::b,
                                               &RegressionState::a, &RegressionState::rr, &RegressionState::sb,
                                               &RegressionState::sa, &RegressionState::syx, &RegressionState::Qx,
                                               &RegressionState::Qy, &RegressionState::Qxy};
    for (auto field : fields)
        if (std::bit_cast<std::uint64_t>(a.*field) != std::bit_cast<std::uint64_t>(b.*field)) return false;
    return true;
}

int main() {
    SetDecimalSeparator(".");
    int n, fits = 0, filtered = 0;
    while (std::cin >> n) {
        RegressionState s;
        driver_input::ReadPairs(std::cin, s, n);
        // Every fit also runs without the filter: the statistics must agree
        // bit for bit, and so must a failure.
        RegressionState exact = s;
        std::string exactFailure;
        try {
            ExactMoments moments;
            ComputeRegressionExactly(exact, moments);
        } catch (const Exception& e) { exactFailure = e.what(); }
        try {
            std::optional<ExactMoments> moments;
            ComputeRegression(s, moments);
            ++fits;
            if (!moments) ++filtered;
            if (!exactFailure.empty() || !SameStatistics(s, exact)) {
                std::printf("ERR the filter disagrees with the exact path\n");
                std::fflush(stdout);
                continue;
            }
            std::printf("%s %s %s %s %s %s\n", FormatScientific(s.a).c_str(), FormatScientific(s.b).c_str(), FormatFixed(s.rr).c_str(),
                        FormatScientific(s.sa).c_str(), FormatScientific(s.sb).c_str(), FormatScientific(s.syx).c_str());
        } catch (const Exception& e) {
            std::printf(exactFailure == e.what() ? "ERR %s\n" : "ERR the filter disagrees with the exact path: %s\n",
                        e.what());
        }
        std::fflush(stdout);
    }
    std::fprintf(stderr, "%d fits, %d decided by the filter\n", fits, filtered);
}
