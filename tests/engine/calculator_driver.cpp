// Reads calculator questions from standard input, "Y n x1 y1 … xn yn text"
// (y for the x text) or "X n … text" (x for the y text), the pairs as
// hexadecimal floats, fits them and writes each answer or "ERR message": the
// program side of calculator_digits_test.py, which holds them against the
// exact line's values.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "driver_input.h"
#include "engine/engine.h"

int main() {
    engine::SetDecimalSeparator(".");
    std::string kind, text;
    int n;
    while (std::cin >> kind >> n) {
        engine::RegressionState state;
        driver_input::ReadPairs(std::cin, state, n);
        std::cin >> text;
        try {
            engine::ExactMoments fit;
            engine::ComputeRegression(state, fit);
            const std::string answer = kind == "Y" ? engine::ExtrapolateY(fit, text) : engine::ExtrapolateX(fit, text);
            std::printf("%s\n", answer.c_str());
        } catch (const engine::Exception& error) {
            std::printf("ERR %s\n", error.what());
        }
    }
}
