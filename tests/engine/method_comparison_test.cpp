#include "engine/method_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine_fixture.h"

namespace engine {
namespace {

using MethodComparisonTest = testing::EngineTest;

std::map<std::string, std::string> Compare(const testing::Pairs& pairs, const MethodComparisonSettings& settings = {}) {
    RegressionState state;
    testing::Load(state, pairs);
    const MethodComparison result = CompareMethods(*regression_distributions(), state, settings);
    std::map<std::string, std::string> rows;
    for (const CalibrationRow& row : result.rows) rows[row.name] = row.value;
    return rows;
}

const testing::Pairs DemingPairs{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                                 {"2,3", "4,1", "7,9", "7,7", "13,5", "11,3", "19,1", "14,9", "24,7", "20,5"}};

// Deming with equal errors and with σ_x = 2·σ_y (λ = 4): the figures the
// issue gives, which fractions and mpmath confirm.
TEST_F(MethodComparisonTest, DemingWithItsJackknife) {
    std::map<std::string, std::string> rows = Compare(DemingPairs);
    EXPECT_EQ(rows["Deming: λ = σ²_x / σ²_y"], "1,000000E+00");
    EXPECT_EQ(rows["Deming: Steigung a"], "2,532471E+00");
    EXPECT_EQ(rows["Deming: Achsenabschnitt b"], "-1,328592E+00");
    EXPECT_EQ(rows["Deming: Standardfehler a (Jackknife)"], "3,847253E-01");
    EXPECT_EQ(rows["Deming: Standardfehler b (Jackknife)"], "1,610929E+00");
    EXPECT_EQ(rows["t(8; 97,5 %)"], "2,306004E+00");
    EXPECT_EQ(rows["Deming: a, 95 %-Konfidenzintervall"], "[1,645293E+00; 3,419649E+00]");
    EXPECT_EQ(rows["Deming: b, 95 %-Konfidenzintervall"], "[-5,043402E+00; 2,386218E+00]");
    EXPECT_EQ(rows["Deming: Ergebnis"], "proportionaler Unterschied: a ≠ 1");
    MethodComparisonSettings settings;
    settings.errorX = "2";
    settings.errorY = "1";
    rows = Compare(DemingPairs, settings);
    EXPECT_EQ(rows["Deming: λ = σ²_x / σ²_y"], "4,000000E+00");
    EXPECT_EQ(rows["Deming: Steigung a"], "2,565063E+00");
    EXPECT_EQ(rows["Deming: Achsenabschnitt b"], "-1,507849E+00");
}

// Passing–Bablok on Sen's data by both rank rules, and on pairs whose
// slopes include one below −1 (the shift).
TEST_F(MethodComparisonTest, PassingBablokByBothRules) {
    const testing::Pairs sen{{"1", "2", "3", "4", "10", "12", "18"}, {"9", "15", "19", "20", "45", "55", "78"}};
    std::map<std::string, std::string> rows = Compare(sen);
    EXPECT_EQ(rows["Passing–Bablok: Steigung a"], "4,000000E+00");
    EXPECT_EQ(rows["Passing–Bablok: Achsenabschnitt b"], "6,000000E+00");
    EXPECT_EQ(rows["Passing–Bablok: a, 95 %-Konfidenzintervall (Regel von 1983)"], "[3,714286E+00; 4,375000E+00]");
    EXPECT_EQ(rows["Passing–Bablok: b, 95 %-Konfidenzintervall (Regel von 1983)"], "[2,500000E+00; 7,857143E+00]");
    MethodComparisonSettings clsi;
    clsi.rule = RankRule::Clsi;
    rows = Compare(sen, clsi);
    EXPECT_EQ(rows["Passing–Bablok: a, 95 %-Konfidenzintervall (Regel CLSI EP09 / mcr)"], "[3,750000E+00; 4,181818E+00]");
    EXPECT_EQ(rows["Passing–Bablok: b, 95 %-Konfidenzintervall (Regel CLSI EP09 / mcr)"], "[4,818182E+00; 7,500000E+00]");
    rows = Compare({{"1", "2", "3", "4", "5", "6"}, {"2", "1,2", "4,1", "3,5", "6,3", "3"}});
    EXPECT_EQ(rows["Passing–Bablok: Steigung a"], "1,050000E+00");
    EXPECT_EQ(rows["Passing–Bablok: Achsenabschnitt b"], "1,250000E-01");
}

// The two rank rules where they must agree: on 300 pairs both intervals
// hold the estimate, the CLSI rule's lies within the paper's one rank in on
// each side, so that their ends differ by less than the slopes' spacing
// there, a few parts in a thousand of the slope.
TEST_F(MethodComparisonTest, TheRankRulesAgreeAtManyPairs) {
    testing::Pairs pairs;
    for (int i = 1; i <= 300; ++i) {
        pairs.x.push_back(std::to_string(i));
        pairs.y.push_back(testing::Comma(std::to_string(1.02 * i + 0.5 + ((i * 7919) % 101) / 50.0 - 1)));
    }
    const auto ends = [&](RankRule rule) {
        MethodComparisonSettings settings;
        settings.rule = rule;
        const std::string name = rule == RankRule::Paper1983 ? "Regel von 1983" : "Regel CLSI EP09 / mcr";
        std::map<std::string, std::string> rows = Compare(pairs, settings);
        const std::string interval = rows["Passing–Bablok: a, 95 %-Konfidenzintervall (" + name + ")"];
        const auto number = [](std::string text) {
            std::replace(text.begin(), text.end(), ',', '.');
            return std::stod(text);
        };
        const std::size_t middle = interval.find("; ");
        return std::tuple{number(interval.substr(1, middle - 1)), number(interval.substr(middle + 2)),
                          number(rows["Passing–Bablok: Steigung a"])};
    };
    const auto [paperLow, paperHigh, slope] = ends(RankRule::Paper1983);
    const auto [clsiLow, clsiHigh, same] = ends(RankRule::Clsi);
    EXPECT_EQ(slope, same);
    EXPECT_LE(paperLow, clsiLow);
    EXPECT_LE(clsiLow, slope);
    EXPECT_LE(slope, clsiHigh);
    EXPECT_LE(clsiHigh, paperHigh);
    EXPECT_NEAR(clsiLow, paperLow, 3e-3 * slope);
    EXPECT_NEAR(clsiHigh, paperHigh, 3e-3 * slope);
}

// A median slope within the filter's bounds of a half-way point is decided
// exactly: the binary64 pairs' slopes lie just above 1,0000005 (Python's
// fractions), so it reads 1,000001.
TEST_F(MethodComparisonTest, PassingBablokExactWhereTheFilterCannotTell) {
    std::map<std::string, std::string> rows =
        Compare({{"0", "2", "4", "6", "8"}, {"0", "2,000001", "4,000002", "6,000003", "8,000004"}});
    EXPECT_EQ(rows["Passing–Bablok: Steigung a"], "1,000001E+00");
}

// Bland and Altman's peak-flow readings (1986): x the mini meter, y the
// Wright meter, so that y − x is Wright − mini as in the paper.
TEST_F(MethodComparisonTest, BlandAltmansPeakFlow) {
    const testing::Pairs peakFlow{
        {"512", "430", "520", "428", "500", "600", "364", "380", "658", "445", "432", "626", "260", "477", "259", "350", "451"},
        {"494", "395", "516", "434", "476", "557", "413", "442", "650", "433", "417", "656", "267", "478", "178", "423", "427"}};
    std::map<std::string, std::string> rows = Compare(peakFlow);
    const std::string ba = "Bland–Altman (y − x): ";
    EXPECT_EQ(rows[ba + "Bias"], "-2,117647E+00");
    EXPECT_EQ(rows[ba + "Standardabweichung s"], "3,876513E+01");
    EXPECT_EQ(rows[ba + "Faktor der Grenzen"], "z(0,975) = 1,959964E+00");
    EXPECT_EQ(rows[ba + "untere Übereinstimmungsgrenze"], "-7,809591E+01");
    EXPECT_EQ(rows[ba + "obere Übereinstimmungsgrenze"], "7,386061E+01");
    EXPECT_EQ(rows[ba + "Bias, 95 %-Konfidenzintervall"], "[-2,204884E+01; 1,781354E+01]");
    MethodComparisonSettings rounded;
    rounded.factor = AgreementFactor::OneNinetySix;
    rows = Compare(peakFlow, rounded);
    EXPECT_EQ(rows[ba + "untere Übereinstimmungsgrenze"], "-7,809730E+01");
    EXPECT_EQ(rows[ba + "obere Übereinstimmungsgrenze"], "7,386201E+01");
}

// What cannot be had is said: one error without the other, a ratio at x = 0.
TEST_F(MethodComparisonTest, RefusesWhatItCannotUse) {
    MethodComparisonSettings settings;
    settings.errorX = "1";
    EXPECT_THROW(Compare(DemingPairs, settings), Exception);
    settings.errorY = "x";
    EXPECT_THROW(Compare(DemingPairs, settings), EConvertError);
    MethodComparisonSettings ratio;
    ratio.scale = DifferenceScale::Ratio;
    EXPECT_THROW(Compare({{"0", "1", "2"}, {"1", "2", "3"}}, ratio), Exception);
}

}  // namespace
}  // namespace engine
