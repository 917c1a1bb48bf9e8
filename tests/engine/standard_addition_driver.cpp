// Reads standard additions from standard input, "alpha c_std v_aliquot
// v_solution mass n x1 y1 … xn yn" a line (each factor a text with ".", or
// "-" for none; the pairs as hexadecimal floats), and writes the rows' values
// of each, tab-separated, then the number of warnings: the program side of
// standard_addition_digits_test.py.
#include <cstdio>
#include <iostream>
#include <string>

#include "driver_input.h"
#include "engine/engine.h"
#include "engine/standard_addition.h"

int main() {
    engine::SetDecimalSeparator(".");
    engine::StandardAdditionSettings settings;
    int n;
    while (std::cin >> settings.alpha) {
        for (std::string* factor : {&settings.standardConcentration, &settings.aliquotVolume,
                                    &settings.solutionVolume, &settings.sampleMass}) {
            std::cin >> *factor;
            if (*factor == "-") factor->clear();
        }
        std::cin >> n;
        engine::RegressionState state;
        driver_input::ReadPairs(std::cin, state, n);
        try {
            engine::ExactMoments fit;
            engine::ComputeRegression(state, fit);
            const engine::StandardAdditionFigures f =
                engine::ComputeStandardAddition(*regression_distributions(), state, fit, settings);
            std::string line;
            for (const engine::CalibrationRow& row : f.rows) line += row.value + "\t";
            std::printf("%s%zu\n", line.c_str(), f.warnings.size());
        } catch (const engine::Exception& error) {
            std::printf("ERR %s\n", error.what());
        }
        std::fflush(stdout);
    }
}
