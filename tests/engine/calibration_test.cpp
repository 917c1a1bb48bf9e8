/*
 * Fits small data sets and compares the display texts of the calibration figures with expected
 * strings, decimal comma included. In each test pairs are loaded into a RegressionState,
 * ComputeRegression fills it together with an ExactMoments, and only then do both go to
 * ComputeCalibration or ComputeQuadraticCalibration. The first test compares the rows by position
 * and so fixes their order and number; the others look them up by name in a map, where an absent
 * row reads as an empty text and fails its comparison.
 */
#include "engine/calibration.h"
#include "engine/quadratic_calibration.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/regression.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using Calibration = testing::EngineTest;

// DIN 32645's worked example (carbon in water) at α = 1 %, k = 3, m = 1,
// with the standard's figures; the Vertrauensbereich at y = 3500.
TEST_F(Calibration, TheStandardsWorkedExample) {
    RegressionState state;
    testing::Load(state, {{"0,05", "0,1", "0,15", "0,2", "0,25", "0,3", "0,35", "0,4", "0,45", "0,5"},
                          {"3060", "3522", "3707", "4280", "5058", "5510", "5703", "6205", "7156", "7178"}});
    ExactMoments moments;
    ComputeRegression(state, moments);
    // The empty braces take the default settings; the y value is passed as text, like the pairs.
    const CalibrationFigures figures = ComputeCalibration(*regression_distributions(), state, moments, {}, "3500");
    // The rows hang together: x̂ = 0,1055 lies between x_NG = 0,0698 and x_BG = 0,2120, hence
    // detected but not quantifiable, and x_EG is twice x_NG. The neighbour slopes run from 440 to
    // 19020 with median 9240, so the ±10 % band is 8316 to 10164; 9240, 9040 and 10040 lie inside
    // and the other six steps are named. The ratios y/x have the median 19299,33, and only x =
    // 0,25 (20232) and x = 0,3 (18366,67) stay in its band.
    const std::vector<CalibrationRow> expected = {
        {"Reststandardabweichung s_y", figures.rows[0].value},  // syx, as the window shows it
        {"Verfahrensstandardabweichung s_x0", "1,990221E-02"},
        {"Verfahrensvariationskoeffizient V_x0", "7,237166 %"},
        {"Nachweisgrenze x_NG", "6,981270E-02"},
        {"Erfassungsgrenze x_EG", "1,396254E-01"},
        {"Bestimmungsgrenze x_BG", "2,119500E-01"},
        {"Kritischer Wert der Messgröße y_k", "3,155393E+03"},
        {"Nichtzentralitätsparameter δ (ISO 11843-2, β = α)", "5,710027E+00"},  // 2·t = 5,792919
        {"Erfassungsgrenze nach ISO 11843-2", "1,376275E-01"},
        {"Arbeitsbereich", "[2,119500E-01; 5,000000E-01]"},
        {"Vertrauensbereich", "1,054792E-01 ± 7,434261E-02"},
        {"Standardunsicherheit u(x̂)", "2,215619E-02"},
        {"erweiterte Unsicherheit U (k = 2)", "4,431239E-02"},
        {"Ergebnis nach DIN 32645", "nachgewiesen, nicht bestimmbar (< x_BG)"},
        {"Mandel-Test: Prüfwert PW", "7,680762E-02"},
        {"Mandel-Test: F(1; 7; 99 %)", "1,224638E+01"},
        {"Mandel-Test: Ergebnis", "linear"},
        {"Anpassungstest: Prüfwert F", "keine Wiederholmessungen"},
        {"Anpassungstest: p-Wert", "keine Wiederholmessungen"},
        {"Anpassungstest: Ergebnis", "keine Wiederholmessungen"},
        {"Varianzhomogenität: Prüfwert PW", "keine Wiederholmessungen"},
        {"Varianzhomogenität: Ergebnis", "keine Wiederholmessungen"},
        {"Linearität (ISO 8466-1:2021): Steigungen zwischen Nachbarstufen: Median", "9,240000E+03"},
        {"Linearität (ISO 8466-1:2021): Steigungen zwischen Nachbarstufen: Ergebnis",
         "außerhalb ±10 %: x = 0,1 bis 0,15, x = 0,15 bis 0,2, x = 0,2 bis 0,25, x = 0,3 bis 0,35, x = 0,4 bis "
         "0,45, x = 0,45 bis 0,5"},
        {"Linearität (ISO 8466-1:2021): Verhältnisse y/x: Median", "1,929933E+04"},
        {"Linearität (ISO 8466-1:2021): Verhältnisse y/x: Ergebnis",
         "außerhalb ±10 %: x = 0,05, x = 0,1, x = 0,15, x = 0,2, x = 0,35, x = 0,4, x = 0,45, x = 0,5"},
    };
    // Stops the test on a different count, since the loop indexes both lists by the same i.
    ASSERT_EQ(figures.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(figures.rows[i].name, expected[i].name);
        EXPECT_EQ(figures.rows[i].value, expected[i].value) << expected[i].name;
    }
    // The first expected value was copied from the result itself, so the loop checks only that
    // row's name; its value is checked here against the regression's own syx.
    EXPECT_EQ(figures.rows[0].value, FormatScientific(state.syx));
    EXPECT_FALSE(figures.approximationPoor);
}

// V_x0 is |s_x0 / x̄| and keeps its digits at any magnitude: the standard's
// example moved to negative x, and far from 0 (Python's fractions and
// mpmath at 50 digits give 2,745132 % and 1,990220E-06 %); a slope of
// exactly 0 leaves the figures read through it without a value.
struct VariationCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> xs, ys;
    const char* variation;
    // One text stands for all four figures read through the slope. The test looks at its first
    // character, so it must not be null.
    const char* detection;  // "" where it has a value
};

class CalibrationFigureValues : public testing::EngineTest, public ::testing::WithParamInterface<VariationCase> {};

TEST_P(CalibrationFigureValues, ShowTheirValueOrWhyNot) {
    const VariationCase& c = GetParam();
    RegressionState state;
    testing::Load(state, {c.xs, c.ys});
    ExactMoments moments;
    ComputeRegression(state, moments);
    const CalibrationFigures figures =
        ComputeCalibration(*regression_distributions(), state, moments, {}, std::nullopt);
    std::map<std::string, std::string> rows;
    for (const CalibrationRow& row : figures.rows) rows[row.name] = row.value;
    EXPECT_EQ(rows["Verfahrensvariationskoeffizient V_x0"], c.variation);
    // An empty text skips the four rows; they are then covered only by the search for '@' below.
    if (*c.detection) {
        for (const char* name : {"Verfahrensstandardabweichung s_x0", "Nachweisgrenze x_NG", "Erfassungsgrenze x_EG",
                                 "Bestimmungsgrenze x_BG"})
            EXPECT_EQ(rows[name], c.detection) << name;
    }
    // MPFR writes its special values as @NaN@ and @Inf@, so an '@' in a row means that a figure
    // without a finite value reached the display.
    for (const auto& [name, value] : rows) EXPECT_EQ(value.find('@'), std::string::npos) << name << ": " << value;
}

// Shared by the two shifted cases: with the same y and the same spacing of x, the slope and s_x0
// stay those of the standard's example, and only the mean in V_x0 changes.
const std::vector<std::string> DinYs = {"3060", "3522", "3707", "4280", "5058", "5510", "5703", "6205", "7156", "7178"};

// With s_x0 = 0,01990221 the means -0,725 and 1000000,275 give 2,745132 % and 1,990220E-06 %; the
// first shows that the absolute value is taken. In the last case the deviations of x from 2,5
// weighted by y are -1,5 - 1 + 1 + 1,5 = 0, so the slope is exactly 0 and not merely small.
INSTANTIATE_TEST_SUITE_P(
    Calibration, CalibrationFigureValues,
    ::testing::Values(
        VariationCase{"negative_mean",
                      {"-0,95", "-0,9", "-0,85", "-0,8", "-0,75", "-0,7", "-0,65", "-0,6", "-0,55", "-0,5"},
                      DinYs, "2,745132 %", ""},
        VariationCase{"far_from_zero",
                      {"1000000,05", "1000000,1", "1000000,15", "1000000,2", "1000000,25", "1000000,3", "1000000,35",
                       "1000000,4", "1000000,45", "1000000,5"},
                      DinYs, "1,990220E-06 %", ""},
        VariationCase{"slope_exactly_zero", {"1", "2", "3", "4"}, {"1", "2", "2", "1"},
                      "nicht bestimmbar: die Steigung ist 0", "nicht bestimmbar: die Steigung ist 0"}),
    [](const ::testing::TestParamInfo<VariationCase>& info) { return info.param.name; });

// The verdicts each in its row: blanks add their detection limit, bent
// responses fail Mandel's test, replicates whose spread grows with x fail the
// homogeneity test, a bad blank is named as a cell is.
TEST_F(Calibration, VerdictsInTheirRows) {
    RegressionState state;
    // The y follow x² roughly, with level means 1, 4, 16 and 64,17. The variances grow from 0,0001
    // at x = 1 to 4,083 at x = 8, a ratio of about 40800 against the critical 99; three replicates
    // a level give the 2 and 2 degrees of freedom.
    testing::Load(state, {{"1", "1", "1", "2", "2", "2", "4", "4", "4", "8", "8", "8"},
                          {"1,01", "0,99", "1,00", "4,1", "3,9", "4,0", "16,4", "15,5", "16,1", "66", "62", "64,5"}});
    ExactMoments moments;
    ComputeRegression(state, moments);
    CalibrationSettings settings;
    settings.blanks = {"0,02", "0,05", "0,01", "0,04"};
    const CalibrationFigures figures = ComputeCalibration(*regression_distributions(), state, moments, settings, std::nullopt);
    std::map<std::string, std::string> rows;
    for (const CalibrationRow& row : figures.rows) rows[row.name] = row.value;
    // Asked with contains, because operator[] would insert the row. The first test's complete
    // list, computed without blanks, has no such row.
    EXPECT_TRUE(rows.contains("Nachweisgrenze x_NG (Leerwertmethode)"));
    EXPECT_EQ(rows["Mandel-Test: Ergebnis"], "nicht linear: eine quadratische Kalibrierfunktion passt signifikant besser");
    EXPECT_EQ(rows["Anpassungstest: Ergebnis"], "Anpassungsmangel: die Gerade beschreibt die Mittelwerte nicht");
    EXPECT_EQ(rows["Varianzhomogenität: Ergebnis"], "Varianzen inhomogen: eine gewichtete Kalibrierung erwägen");
    EXPECT_EQ(rows["Varianzhomogenität: F(2; 2; 99 %)"], "9,900000E+01");
    settings.blanks = {"0,02", "x"};
    EXPECT_THROW(ComputeCalibration(*regression_distributions(), state, moments, settings, std::nullopt), EConvertError);
}

// Grubbs' test on eight blanks: 245,57 lies G = 2,468765 standard
// deviations from their mean, beyond the critical 2,126645 at α = 5 %; on
// a level measured three times, the farthest value is named either way.
TEST_F(Calibration, GrubbsNamesTheOutlier) {
    RegressionState state;
    testing::Load(state, {{"1", "1", "1", "2", "3", "4", "5"}, {"1", "1,1", "0,9", "2", "3,05", "3,9", "5,1"}});
    ExactMoments moments;
    ComputeRegression(state, moments);
    CalibrationSettings settings;
    settings.alpha = 0.05;
    settings.blanks = {"199,31", "199,53", "200,19", "200,82", "201,92", "201,95", "202,18", "245,57"};
    std::map<std::string, std::string> rows;
    const CalibrationFigures figures = ComputeCalibration(*regression_distributions(), state, moments, settings, {});
    for (const CalibrationRow& row : figures.rows) rows[row.name] = row.value;
    // The mean of the eight blanks is 206,43375, outlier included, so it lies 39,13625 from
    // 245,57. The outlier also swells the standard deviation: G cannot exceed 7/√8 = 2,4749 for
    // eight values, and this one comes close.
    EXPECT_EQ(rows["Grubbs-Test (Leerwerte): Prüfwert G"], "2,468765E+00");
    EXPECT_EQ(rows["Grubbs-Test (Leerwerte): kritischer Wert"], "2,126645E+00");
    EXPECT_EQ(rows["Grubbs-Test (Leerwerte): Ergebnis"], "245,57 ist ein Ausreißer");
    // rfind with position 0 tests only the beginning of the text. The replicates 1, 1,1 and 0,9
    // have mean 1 and standard deviation 0,1, so G is 1.
    EXPECT_EQ(rows["Grubbs-Test (x = 1): Ergebnis"].rfind("kein Ausreißer", 0), 0u);
    // Must hold before remarks[0] is read.
    ASSERT_EQ(figures.remarks.size(), 1u);  // five levels, a range within 10 · x_NG
    EXPECT_NE(figures.remarks[0].find("Zehnfachen"), std::string::npos);
}

// DIN 38402-51's iron example (annex C.3): Mandel's test fails the line,
// and the quadratic gives the standard's figures; x̂ at y = 1,0 for one and
// for three measurements, and at y = 1,5, at α = 5 %.
TEST_F(Calibration, TheIronExampleOfTheQuadratic) {
    RegressionState state;
    testing::Load(state, {{"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"},
                          {"0,202", "0,399", "0,588", "0,796", "0,997", "1,174", "1,377", "1,534", "1,622", "1,654"}});
    ExactMoments moments;
    ComputeRegression(state, moments);
    CalibrationSettings settings;
    settings.alpha = 0.05;
    // Computes everything anew for one y and m. It writes m into the shared settings, so the value
    // of the last call remains for the computation after it.
    const auto rows = [&](const char* y, int m) {
        settings.m = m;
        std::map<std::string, std::string> named;
        // The loop reads a member of the returned temporary directly, which keeps the whole result
        // alive until the loop ends; a reference returned by an accessor would not.
        for (const CalibrationRow& row :
             ComputeQuadraticCalibration(*regression_distributions(), state, moments, settings, y).rows)
            named[row.name] = row.value;
        return named;
    };
    std::map<std::string, std::string> shown = rows("1", 1);
    EXPECT_EQ(shown["Mandel-Test: Prüfwert PW"], "2,123813E+01");
    // The level stays at 99 % although alpha is 5 % here; ten pairs give the same 7 degrees of
    // freedom and the same value as in the first test. PW = 21,24 exceeds it, so the line is
    // rejected.
    EXPECT_EQ(shown["Mandel-Test: F(1; 7; 99 %)"], "1,224638E+01");
    EXPECT_EQ(shown["Koeffizient c₀"], "-8,725000E-02");
    EXPECT_EQ(shown["Koeffizient c₁"], "1,304231E-01");
    EXPECT_EQ(shown["Koeffizient c₂"], "-2,033144E-03");
    EXPECT_EQ(shown["Reststandardabweichung s_y (N − 3 = 7 Freiheitsgrade)"], "4,054963E-02");
    // With x̄ = 11: 0,1304231 - 2 · 0,002033144 · 11 = 0,0856939. s_x0 is s_y divided by this, and
    // V_x0 is s_x0 / 11.
    EXPECT_EQ(shown["Empfindlichkeit E = c₁ + 2·c₂·x̄"], "8,569394E-02");
    EXPECT_EQ(shown["Verfahrensstandardabweichung s_x0"], "4,731913E-01");
    EXPECT_EQ(shown["Verfahrensvariationskoeffizient V_x0"], "4,301739 %");
    EXPECT_EQ(shown["x̂ zum gemessenen y"], "9,848264E+00");
    EXPECT_EQ(shown["Vertrauensbereich"], "9,848264E+00 ± 1,173174E+00");
    // Three measurements narrow the interval and leave x̂ where it was.
    EXPECT_EQ(rows("1", 3)["Vertrauensbereich"], "9,848264E+00 ± 7,911670E-01");
    // The curve flattens towards larger x: its slope falls from 0,0904 at x = 9,85 to 0,0640 here,
    // so the same scatter in y spreads further in x.
    EXPECT_EQ(rows("1,5", 1)["Vertrauensbereich"], "1,632402E+01 ± 1,632136E+00");
    // Above the curve's reach in the range, and too few pairs.
    EXPECT_EQ(rows("3", 1)["x̂ zum gemessenen y"].rfind("kein x im Arbeitsbereich", 0), 0u);
    RegressionState three;
    // Three distinct x determine a quadratic, but three pairs leave N - 3 = 0 degrees of freedom
    // for its residual scatter.
    testing::Load(three, {{"1", "2", "3"}, {"1", "2", "3,1"}});
    ExactMoments few;
    ComputeRegression(three, few);
    const CalibrationFigures none = ComputeQuadraticCalibration(*regression_distributions(), three, few, settings, {});
    // The reason stands alone in a single row, in place of the usual list.
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(none.rows[0].value, "nicht bestimmbar: mindestens 4 Paare mit 3 verschiedenen x nötig");
}

}  // namespace
}  // namespace engine
