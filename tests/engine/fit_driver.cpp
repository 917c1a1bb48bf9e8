// Reads data sets from standard input ("n x1 y1 … xn yn" a line, the values
// as hexadecimal floats, so that subnormal ones arrive exactly) and writes
// the six results of each fit as the labels show them, or "ERR message": the program side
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
    int n, fits = 0, filtered = 0, exactTexts = 0;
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
            // The texts as the window's labels show them.
            ResultView view = BuildResultView(s);
            if (ExactTextsNeeded(s, Model{}, moments.has_value())) {
                ++exactTexts;
                UseExactTexts(view, *moments);
            }
            std::printf("%s %s %s %s %s %s\n", view.SlopeText.c_str(), view.InterceptText.c_str(), view.RrText.c_str(),
                        view.SaText.c_str(), view.SbText.c_str(), view.SyxText.c_str());
        } catch (const Exception& e) {
            std::printf(exactFailure == e.what() ? "ERR %s\n" : "ERR the filter disagrees with the exact path: %s\n",
                        e.what());
        }
        std::fflush(stdout);
    }
    std::fprintf(stderr, "%d fits, %d decided by the filter, %d with texts from the exact values\n", fits, filtered,
                 exactTexts);
}
