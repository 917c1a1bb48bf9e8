// Reads data sets from standard input ("n x1 y1 … xn yn" a line, the values
// as hexadecimal floats, so that subnormal ones arrive exactly) and writes
// the six displayed results of each fit, or "ERR message": the program side
// of true_digits_test.py, which holds them against exact values.
#include "driver_input.h"
#include "engine/engine.h"
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
using namespace engine;

int main() {
    SetDecimalSeparator(".");
    int n;
    while (std::cin >> n) {
        RegressionState s;
        driver_input::ReadPairs(std::cin, s, n);
        try { ComputeRegression(s);
            std::printf("%s %s %s %s %s %s\n", FormatScientific(s.a).c_str(), FormatScientific(s.b).c_str(), FormatFixed(s.rr).c_str(),
                        FormatScientific(s.sa).c_str(), FormatScientific(s.sb).c_str(), FormatScientific(s.syx).c_str());
        } catch (const Exception& e) { std::printf("ERR %s\n", e.what()); }
        std::fflush(stdout);
    }
}
