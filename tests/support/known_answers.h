#pragma once
// Fits whose displayed results are known by hand, shared by the engine's and
// the window's tests. Texts use "," as the separator.

namespace known_answers {

struct ResultTexts {
    const char *a, *b, *rr, *sa, *sb, *syx;
};

// x = 1, 2, 3 and y = 1, 2, 4: a = 3/2, b = −2/3, rr = 27/28,
// syx = √(1/6), sa = √(1/12), sb = √(7/18).
inline constexpr const char* ThreePointsX[] = {"1", "2", "3"};
inline constexpr const char* ThreePointsY[] = {"1", "2", "4"};
inline constexpr ResultTexts ThreePoints = {"1,500000E+00", "-6,666667E-01", "0,964286",
                                            "2,886751E-01", "6,236096E-01", "4,082483E-01"};

}  // namespace known_answers
