// Reads method comparisons from standard input, "level errorX errorY rule
// scale n x1 y1 … xn yn" a line (the errors as texts with "." or "-" for
// none, rule 0 for the paper's and 1 for CLSI's, scale 0 to 2 for the
// difference, the ratio and the percentage; the pairs as hexadecimal floats),
// and writes each row as its name, U+001F and its value, tab-separated: the program side of
// method_comparison_digits_test.py.
#include <cstdio>
#include <iostream>
#include <string>

#include "driver_input.h"
#include "engine/engine.h"
#include "engine/method_comparison.h"

int main() {
    engine::SetDecimalSeparator(".");
    engine::MethodComparisonSettings settings;
    int rule, scale, n;
    while (std::cin >> settings.level >> settings.errorX >> settings.errorY >> rule >> scale >> n) {
        if (settings.errorX == "-") settings.errorX.clear();
        if (settings.errorY == "-") settings.errorY.clear();
        settings.rule = static_cast<engine::RankRule>(rule);
        settings.scale = static_cast<engine::DifferenceScale>(scale);
        engine::RegressionState state;
        driver_input::ReadPairs(std::cin, state, n);
        try {
            const engine::MethodComparison result =
                engine::CompareMethods(*regression_distributions(), state, settings);
            std::string line;
            for (const engine::CalibrationRow& row : result.rows) line += row.name + "\x1f" + row.value + "\t";
            std::printf("%s\n", line.c_str());
        } catch (const engine::Exception& error) {
            std::printf("ERR %s\n", error.what());
        }
        std::fflush(stdout);
    }
}
