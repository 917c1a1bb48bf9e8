// Reads fits under a model from standard input, "WEIGHTING ORIGIN n x1 y1 …
// xn yn X Y" a line (WEIGHTING one of none, 1/x, 1/x2, 1/y, 1/y2; ORIGIN 0
// or 1; the pairs as hexadecimal floats; X and Y the calculators' texts),
// and writes the six displayed results and the two answers, or "ERR
// message": the program side of model_digits_test.py. A fit whose enclosed
// figures differ from its exact ones in any bit is "DISAGREE".
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "driver_input.h"
#include "engine/engine.h"

using namespace engine;

namespace {

std::string Answer(auto question) {
    try {
        return question();
    } catch (const Exception& error) {
        return std::string("ERR:") + error.what();
    }
}

}  // namespace

int main() {
    SetDecimalSeparator(".");
    std::string weighting, xText, yText;
    int origin, n;
    while (std::cin >> weighting >> origin >> n) {
        RegressionState state;
        driver_input::ReadPairs(std::cin, state, n);
        std::cin >> xText >> yText;
        const Model model{driver_input::WeightingNamed(weighting), origin == 1};
        try {
            if (const int pair = FirstPairOutsideWeighting(state, model.weighting)) {
                std::printf("OUTSIDE %d\n", pair);
                continue;
            }
            // The enclosures, where they decide, must give the exact figures.
            if (CheckModelFigures(state, model) == ModelFiguresCheck::Disagree) {
                std::printf("DISAGREE\n");
                continue;
            }
            ExactMoments fit;
            ComputeRegression(state, fit, model);
            // The texts as the window's labels show them.
            ResultView view = BuildResultView(state);
            // (its moments are made anyway, so a plain fit takes them as if its
            // exact sums had decided)
            if (ExactTextsNeeded(state, model, true)) UseExactTexts(view, fit);
            std::printf("%s %s %s %s %s %s %s %s\n", view.SlopeText.c_str(), view.InterceptText.c_str(),
                        view.RrText.c_str(), view.SaText.c_str(), view.SbText.c_str(), view.SyxText.c_str(), Answer([&] { return ExtrapolateY(fit, xText); }).c_str(),
                        Answer([&] { return ExtrapolateX(fit, yText); }).c_str());
        } catch (const Exception& error) {
            std::printf("ERR %s\n", error.what());
        }
        std::fflush(stdout);
    }
}
