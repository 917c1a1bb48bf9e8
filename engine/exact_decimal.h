#pragma once
// A number text's exact value, beside ParseNumber's extended one: the
// calculators hold their answers against it.

#include <gmpxx.h>
#include <string_view>

#include "number_text.h"

namespace engine {

// sign · mantissa · 10^exponent, every digit of the text kept.
struct ExactDecimal {
    mpz_class mantissa;  // >= 0
    long long exponent = 0;
    bool negative = false;

    mpq_class Value() const;
};

// The exact value of a scanned number text, whatever its size.
ExactDecimal ExactDecimalOf(const NumberParts& parts);

// ParseNumber's value and the text's exact value, from one reading of the
// text; ParseNumber's EConvertError where it has none.
struct ParsedNumber {
    long double value;
    ExactDecimal exact;
};
ParsedNumber ParseNumberExactly(std::string_view text);

// A double's exact value.
mpq_class ExactValue(double value);

// The rational rounded once to the extended format (to nearest, ties to
// even, denormals included); false when it lies beyond the extended range.
bool RoundToExtended(const mpq_class& value, long double& rounded);

}  // namespace engine
