// Reads calculator questions from standard input, "Y a b text" (y for the
// x text) or "X a b text" (x for the y text), a and b as hexadecimal
// floats, and writes each answer or "ERR message": the program side of
// calculator_digits_test.py, which holds them against exact values.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/engine.h"

int main() {
    engine::SetDecimalSeparator(".");
    std::string kind, a, b, text;
    while (std::cin >> kind >> a >> b >> text) {
        engine::RegressionState state;
        state.a = std::strtod(a.c_str(), nullptr);
        state.b = std::strtod(b.c_str(), nullptr);
        try {
            const std::string answer =
                kind == "Y" ? engine::ExtrapolateY(state, text) : engine::ExtrapolateX(state, text);
            std::printf("%s\n", answer.c_str());
        } catch (const engine::Exception& error) {
            std::printf("ERR %s\n", error.what());
        }
    }
}
