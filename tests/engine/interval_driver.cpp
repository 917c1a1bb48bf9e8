// Reads data sets from standard input, "level n x1 y1 … xn yn xtext ytext"
// a line (the values as hexadecimal floats, the texts with "."), and writes
// the statistics window's figures of each, tab-separated, a line of its
// fitted values and residuals and one of its band: the program side
// of interval_digits_test.py, which holds them against exact references.
// With arguments WEIGHTING ORIGIN (none, 1/x, 1/x2, 1/y, 1/y2; 0 or 1) the
// fits follow that model, for model_interval_test.py.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "driver_input.h"
#include "engine/engine.h"

int main(int argc, char** argv) {
    engine::SetDecimalSeparator(".");
    const engine::Model model{argc > 2 ? driver_input::WeightingNamed(argv[1]) : engine::Weighting::None,
                              argc > 2 && std::string(argv[2]) == "1"};
    double level;
    int n;
    while (std::cin >> level >> n) {
        engine::RegressionState state;
        driver_input::ReadPairs(std::cin, state, n);
        std::string xText, yText;
        std::cin >> xText >> yText;
        try {
            engine::ExactMoments fit;
            engine::ComputeRegression(state, fit, model);
            const engine::IntervalStatistics s =
                engine::ComputeIntervals(*regression_distributions(), state, fit, level, xText, yText);
            const auto figure = [](const engine::IntervalFigure& f) { return f.ends + "\t" + f.centre; };
            std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", s.tQuantile.c_str(), figure(s.aInterval).c_str(),
                        figure(s.bInterval).c_str(), s.aTValue.c_str(), s.aPValue.c_str(), s.r.c_str(),
                        figure(*s.yConfidence).c_str(), figure(*s.yPrediction).c_str(),
                        s.xPrediction ? figure(*s.xPrediction).c_str() : "-\t-");
            // and the fitted values, residuals and diagnostics, "ŷ;r;t;h;D" a
            // pair ("*" after a marked figure), on a line of their own
            std::string residuals;
            const auto mark = [](bool marked) { return marked ? "*" : ""; };
            for (const engine::Residual& r : s.residuals)
                residuals += r.fittedText + ";" + r.residualText + ";" + r.studentizedText + mark(r.studentizedMarked) +
                             ";" + r.leverageText + mark(r.leverageMarked) + ";" + r.cookText + mark(r.cookMarked) + " ";
            std::printf("%s\n", residuals.c_str());
            // and the confidence band's 61 points at the level, "x:lower:upper" in hexadecimal
            for (const engine::BandPoint& point : engine::ConfidenceBand(*regression_distributions(), state, fit, level, 61))
                std::printf("%a:%a:%a ", point.x, point.lower, point.upper);
            std::printf("\n");
        } catch (const engine::Exception& error) {
            std::printf("ERR %s\n\n\n", error.what());
        }
        std::fflush(stdout);
    }
}
