// Reads calibrations from standard input, "alpha k m nb b1 … bnb n x1 y1 …
// xn yn ytext" a line (nb blanks' texts, then the pairs) (the values as hexadecimal floats, the text with "."), and writes
// the rows' values of each, tab-separated, then g or "-": the program side
// of calibration_digits_test.py. With --quadratic, the second-order
// calibration's own rows instead (those of the tests it repeats left out),
// for quadratic_calibration_digits_test.py.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/calibration.h"
#include "engine/quadratic_calibration.h"
#include "driver_input.h"
#include "engine/engine.h"

int main(int argc, char** argv) {
    const bool quadratic = argc > 1 && std::string(argv[1]) == "--quadratic";
    engine::SetDecimalSeparator(".");
    engine::CalibrationSettings settings;
    int n, blanks;
    while (std::cin >> settings.alpha >> settings.k >> settings.m >> blanks) {
        settings.blanks.assign(static_cast<std::size_t>(blanks), {});
        for (std::string& blank : settings.blanks) std::cin >> blank;
        std::cin >> n;
        engine::RegressionState state;
        driver_input::ReadPairs(std::cin, state, n);
        std::string yText;
        std::cin >> yText;
        try {
            engine::ExactMoments fit;
            engine::ComputeRegression(state, fit);
            const engine::CalibrationFigures f =
                quadratic ? engine::ComputeQuadraticCalibration(*regression_distributions(), state, fit, settings, yText)
                          : engine::ComputeCalibration(*regression_distributions(), state, fit, settings, yText);
            std::string line;
            for (const engine::CalibrationRow& row : f.rows)
                if (!quadratic || !(row.name.starts_with("Mandel") || row.name.starts_with("Varianz")))
                    line += row.value + "\t";
            std::printf("%s%s\n", line.c_str(), f.g ? f.g->c_str() : "-");
        } catch (const engine::Exception& error) {
            std::printf("ERR %s\n", error.what());
        }
        std::fflush(stdout);
    }
}
