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

// NIST's Norris data (Statistical Reference Datasets, linear regression,
// lower difficulty), y then x, 36 pairs. Certified: B1 = 1.00211681802045
// (sd 4.29796848199937E-04), B0 = -0.262323073774029 (sd 0.232818234301152),
// residual sd 0.884796396144373, R² 0.999993745883712.
const char* const NorrisData[][2] = {
    {"0,1", "0,2"},     {"338,8", "337,4"}, {"118,1", "118,2"}, {"888,0", "884,6"}, {"9,2", "10,1"},
    {"228,1", "226,5"}, {"668,5", "666,3"}, {"998,5", "996,3"}, {"449,1", "448,6"}, {"778,9", "777,0"},
    {"559,2", "558,2"}, {"0,3", "0,4"},     {"0,1", "0,6"},     {"778,1", "775,5"}, {"668,8", "666,9"},
    {"339,3", "338,0"}, {"448,9", "447,5"}, {"10,8", "11,6"},   {"557,7", "556,0"}, {"228,3", "228,1"},
    {"998,0", "995,8"}, {"888,8", "887,6"}, {"119,6", "120,2"}, {"0,3", "0,3"},     {"0,6", "0,3"},
    {"557,6", "556,8"}, {"339,3", "339,1"}, {"888,0", "887,2"}, {"998,5", "999,0"}, {"778,9", "779,0"},
    {"10,2", "11,1"},   {"117,6", "118,3"}, {"228,9", "229,2"}, {"668,4", "669,1"}, {"449,2", "448,9"},
    {"0,2", "0,5"},
};

}  // namespace known_answers
