#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine_fixture.h"

namespace engine {
namespace {

class NumberText : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(","); }
    void TearDown() override { SetDecimalSeparator("."); }
};

struct ParseCase {
    const char* name;
    const char* separator;
    std::string text;
    long double value;
};

const ParseCase Accepted[] = {
    {"trailing_separator", ",", "1,", 1.0L},
    {"leading_separator", ",", ",5", 0.5L},
    {"lower_e", ",", "1e5", 1e5L},
    {"upper_e", ",", "1E5", 1e5L},
    {"fraction_and_exponent", ",", "1,5e-3", 0.0015L},
    {"blanks_around", ",", " 2 ", 2.0L},
    {"blanks_and_sign", ",", "   -2,25   ", -2.25L},
    {"plus_sign", ",", "+3", 3.0L},
    {"leading_zeros", ",", "007", 7.0L},
    {"exponent_without_digits", ",", "1e", 1.0L},
    {"exponent_sign_only_plus", ",", "1e+", 1.0L},
    {"exponent_sign_only_minus", ",", "1e-", 1.0L},
    {"lone_separator", ",", ",", 0.0L},
    {"negative_lone_separator", ",", "-,", 0.0L},
    {"exponent_with_zeros", ",", "1e0000000003", 1e3L},
    {"beyond_binary64", ",", "1e400", 1e400L},
    {"below_binary64", ",", "1e-400", 1e-400L},
    {"one_tenth", ",", "0,1", 0.1L},
    {"twenty_digits", ",", "12345678901234567890", 12345678901234567890.0L},
    {"below_the_extended_range", ",", "1e-4999", 0.0L},  // below the extended range
    {"point_separator", ".", "1.5", 1.5L},
    {"point_without_integer", ".", "-.5e1", -5.0L},
    {"two_byte_separator", "\u066B", "1\u066B5", 1.5L},  // a separator of two bytes
};
class ParseAccepts : public NumberText, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseAccepts, TheGrammar) {
    const ParseCase& c = GetParam();
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(ParseNumber(c.text), c.value) << "'" << c.text << "' with '" << c.separator << "'";
}
INSTANTIATE_TEST_SUITE_P(NumberText, ParseAccepts, ::testing::ValuesIn(Accepted), testing::RowName{});

TEST_F(NumberText, ParseKeepsTheSignOfZeroAndReachesDenormals) {
    EXPECT_TRUE(std::signbit(ParseNumber("-,")));
    const long double tiny = ParseNumber("1e-4940");
    EXPECT_GT(tiny, 0.0L);
    EXPECT_LT(tiny, std::numeric_limits<long double>::min());
    EXPECT_EQ(FormatScientific(tiny), "1,000000E-4940");
    EXPECT_EQ(FormatScientific(ParseNumber("1e4900")), "1,000000E+4900");
}

struct RejectCase {
    const char* name;
    const char* separator;
    std::string text;
    // How the message names the text, where it is not the text itself:
    // a long one by its first and last 100 characters.
    std::string named = {};
};
const RejectCase Rejected[] = {
    {"empty", ",", ""},
    {"blank", ",", " "},
    {"other_separator", ",", "1.5"},
    {"thousands_point", ",", "1.000"},
    {"thousands_blank", ",", "1 000"},
    {"two_separators", ",", "1,2,3"},
    {"blank_after_sign", ",", "- 3"},
    {"two_signs", ",", "+-3"},
    {"exponent_alone", ",", "e5"},
    {"sign_alone", ",", "-"},
    {"blank_before_exponent", ",", "1 e5"},
    {"blank_in_exponent", ",", "1e 5"},
    {"exponent_5000", ",", "1e5000"},
    {"exponent_4999", ",", "1e4999"},                  // beyond the extended range
    {"five_thousand_nines", ",", std::string(5000, '9'), std::string(100, '9') + "\u2026" + std::string(100, '9')},  // beyond too
    {"leading_tab", ",", "\t1"},
    {"trailing_tab", ",", "1\t"},
    {"second_exponent", ",", "1e5e"},
    {"format_directives", ",", "%s%n"},
    {"comma_with_point", ".", "1,5"},
    {"comma_with_two_byte_separator", "\u066B", "1,5"},
    {"half_a_separator", "\u066B", "1\xD9"},  // half of the separator
};
class ParseRejects : public NumberText, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(ParseRejects, WithTheTextAsTyped) {
    const RejectCase& c = GetParam();
    SetDecimalSeparator(c.separator);
    try {
        ParseNumber(c.text);
        ADD_FAILURE() << "accepted '" << c.text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + (c.named.empty() ? c.text : c.named) + "' ist kein gültiger Gleitkommawert");
    }
}
INSTANTIATE_TEST_SUITE_P(NumberText, ParseRejects, ::testing::ValuesIn(Rejected), testing::RowName{});

struct FormatCase {
    long double value;
    const char* text;
};

TEST_F(NumberText, FormatScientific) {
    const FormatCase cases[] = {
        {0.0L, "0,000000E+00"},
        {-0.0L, "0,000000E+00"},
        {1.5L, "1,500000E+00"},
        {-0.000123456789L, "-1,234568E-04"},
        {123456789.0L, "1,234568E+08"},
        {9.9999996L, "1,000000E+01"},
        {9.9999994L, "9,999999E+00"},
        {1e-300L, "1,000000E-300"},
        {1e300L, "1,000000E+300"},
        {-2.5L, "-2,500000E+00"},
        {1e4000L, "1,000000E+4000"},
        // The 18-digit expansion rounds half to even first, then digit 8
        // rounds half away: 1234567499999999995 expands to 123456750000000000.
        {1234567499999999995.0L, "1,234568E+18"},
        {12345674999999999950.0L, "1,234568E+19"},
        {12345674999999999949.0L, "1,234567E+19"},
        {1234567449999999999.0L, "1,234567E+18"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatScientific(c.value), c.text) << static_cast<double>(c.value);
}

TEST_F(NumberText, FormatFixed) {
    const FormatCase cases[] = {
        {0.0L, "0,000000"},
        {0.5L, "0,500000"},
        {0.9876543L, "0,987654"},
        {1.0L, "1,000000"},
        {-0.25L, "-0,250000"},
        {12.3456789L, "12,345700"},
        {-0.0000004L, "0,000000"},
        {-0.0L, "0,000000"},
        {0.0000006L, "0,000001"},
        {0.00001234567L, "0,000012"},
        {0.9999995L, "1,000000"},
        {0.964285714285714L, "0,964286"},
        {123456.75L, "123457,000000"},
        {1234567.0L, "1,23457E6"},
        {999999.5L, "1E6"},
        {1000000.0L, "1E6"},
        {-1200000.0L, "-1,2E6"},
        {1e300L, "1E300"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value), c.text) << static_cast<double>(c.value);
}

TEST_F(NumberText, FormatsWriteTheSeparatorInUse) {
    SetDecimalSeparator(".");
    EXPECT_EQ(FormatScientific(1.5L), "1.500000E+00");
    EXPECT_EQ(FormatFixed(0.5L), "0.500000");
    SetDecimalSeparator("\u066B");
    EXPECT_EQ(FormatScientific(-2.5L), "-2\u066B500000E+00");
    EXPECT_EQ(FormatFixed(12.3456789L), "12\u066B345700");
}

TEST_F(NumberText, NonFiniteValuesRaiseTheirErrors) {
    EXPECT_THROW(FormatScientific(std::numeric_limits<long double>::infinity()), EOverflow);
    EXPECT_THROW(FormatFixed(-std::numeric_limits<long double>::infinity()), EOverflow);
    EXPECT_THROW(FormatScientific(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

TEST_F(NumberText, SeparatorIsOneCharacterOrElseThePoint) {
    const struct {
        std::string given;
        const char* used;
    } cases[] = {
        {",", ","}, {".", "."}, {"\u066B", "\u066B"}, {"", "."}, {",,", "."}, {"ab", "."}, {"\xD9", "."},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.given);
        EXPECT_EQ(DecimalSeparator(), c.used) << c.given;
    }
}

// Beyond the accumulator's range further integer digits only scale, and
// further fraction digits are dropped; the text's value decides.
TEST_F(NumberText, LongMantissasAreReadByTheirValue) {
    const std::string nines(4940, '9');  // more digits than the accumulator holds
    const struct {
        const char* name;
        std::string text;
        const char* shown;
    } cases[] = {
        {"fraction_of_5000_digits", "2," + std::string(5000, '5'), "2,555556E+00"},
        {"leading_zeros", std::string(40000, '0') + "5", "5,000000E+00"},
        {"integer_scaled_back", "1" + std::string(5000, '0') + "e-4990", "1,000000E+10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatScientific(ParseNumber(c.text)), c.shown);
    }
    EXPECT_THROW(ParseNumber(nines), EConvertError);  // about 1e4940: beyond the range
    EXPECT_EQ(FormatScientific(ParseNumber(nines + "e-4000")), "1,000000E+940");
}

}  // namespace
}  // namespace engine
