#include "engine/standard_addition.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/regression.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using StandardAddition = testing::EngineTest;

std::map<std::string, std::string> RowsOf(const StandardAdditionFigures& figures) {
    std::map<std::string, std::string> rows;
    for (const CalibrationRow& row : figures.rows) rows[row.name] = row.value;
    return rows;
}

StandardAdditionFigures Compute(const testing::Pairs& pairs, const StandardAdditionSettings& settings) {
    RegressionState state;
    testing::Load(state, pairs);
    ExactMoments moments;
    ComputeRegression(state, moments);
    return ComputeStandardAddition(*regression_distributions(), state, moments, settings);
}

// Aluminium in chewing gum: 0 to 0,3 mL of a 300 ppm standard added to
// 25 mL aliquots of 3,12 g dissolved to 100 mL. The figures as Python's
// fractions and mpmath give them; the worked example this comes from
// reports ± 2,8 ppm, with the 1/m term of an external calibration.
TEST_F(StandardAddition, TheAluminiumExample) {
    const testing::Pairs pairs{{"0", "0,1", "0,2", "0,3"}, {"0,214", "0,386", "0,554", "0,728"}};
    StandardAdditionSettings settings;
    settings.xUnit = "mL";
    const std::vector<CalibrationRow> solution = {
        {"Gehalt in der Messlösung x_E", "1,251462E-01 mL"},
        {"Standardabweichung s_xE", "1,345325E-03 mL"},
        {"t(2; 97,5 %)", "4,302653E+00"},
        {"Vertrauensbereich (linearisiert)", "1,251462E-01 ± 5,788466E-03 mL"},
        {"Vertrauensbereich (exakt, Fieller)", "[1,194602E-01; 1,310413E-01] mL"},
    };
    StandardAdditionFigures figures = Compute(pairs, settings);
    ASSERT_EQ(figures.rows.size(), solution.size());
    for (std::size_t i = 0; i < solution.size(); ++i) {
        EXPECT_EQ(figures.rows[i].name, solution[i].name);
        EXPECT_EQ(figures.rows[i].value, solution[i].value) << solution[i].name;
    }
    EXPECT_TRUE(figures.warnings.empty());

    settings.standardConcentration = "300";
    settings.aliquotVolume = "25";
    settings.solutionVolume = "100";
    settings.sampleMass = "3,12";
    settings.contentUnit = "ppm";
    std::map<std::string, std::string> rows = RowsOf(Compute(pairs, settings));
    EXPECT_EQ(rows["Gehalt in der Probe"], "4,813315E+01 ppm");
    EXPECT_EQ(rows["Gehalt in der Probe: Vertrauensbereich (linearisiert)"], "4,813315E+01 ± 2,226333E+00 ppm");
    EXPECT_EQ(rows["Gehalt in der Probe: Vertrauensbereich (exakt, Fieller)"], "[4,594625E+01; 5,040049E+01] ppm");
}

// What weakens or stops the result is said: a slope that is not significant
// leaves the exact interval unbounded, two levels and a short range of
// additions are warned of, a flat line has no content, a factor is a
// positive number.
TEST_F(StandardAddition, SaysWhatItCannotGive) {
    const StandardAdditionFigures noisy =
        Compute({{"0", "1", "2", "3"}, {"5", "9", "4", "8"}}, {});
    EXPECT_EQ(RowsOf(noisy)["Vertrauensbereich (exakt, Fieller)"], UnboundedSet);

    const StandardAdditionFigures twoLevels = Compute({{"0", "0", "1", "1"}, {"10", "10,2", "12", "12,1"}}, {});
    ASSERT_EQ(twoLevels.warnings.size(), 2u);
    EXPECT_NE(twoLevels.warnings[0].find("drei Zugabestufen"), std::string::npos);
    EXPECT_NE(twoLevels.warnings[1].find("Extrapolation"), std::string::npos);

    const StandardAdditionFigures flat = Compute({{"0", "1", "2", "3"}, {"1", "2", "2", "1"}}, {});
    EXPECT_EQ(RowsOf(flat)["Gehalt in der Messlösung x_E"], "nicht bestimmbar: die Steigung ist 0");

    StandardAdditionSettings settings;
    settings.sampleMass = "0";
    EXPECT_THROW(Compute({{"0", "1", "2"}, {"1", "2", "3,1"}}, settings), Exception);
    settings.sampleMass = "3 g";
    EXPECT_THROW(Compute({{"0", "1", "2"}, {"1", "2", "3,1"}}, settings), EConvertError);
}

}  // namespace
}  // namespace engine
