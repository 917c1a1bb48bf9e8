#pragma once
// Numbers as the user types and reads them, with the locale's decimal
// separator and no thousands separator.

#include <optional>
#include <string>
#include <string_view>

#include "errors.h"

namespace engine {

// The decimal separator: one character (UTF-8, possibly several bytes).
// A text that is not exactly one character selects ".". The window sets it
// from the user's locale at start-up and whenever the locale changes.
void SetDecimalSeparator(std::string_view separator);
const std::string& DecimalSeparator();

// Reads a number: blanks, an optional sign, digits, an optional separator with
// digits (at least one digit or the separator), an optional exponent ("E" or
// "e", optional sign, digits while the exponent is below 500), blanks, end.
// Only the space is a blank. Raises EConvertError, naming the text as typed,
// when the grammar is broken or the value leaves the extended range; a value
// below the range becomes 0 or a denormal.
//
// The value is the integer of the mantissa digits, accumulated digit by digit
// as value·10 + digit in extended precision, times 10^(exponent − fraction
// digits), that product rounded once. It need not be the extended value
// nearest to the text: the accumulation rounds beyond 19 digits. Once a
// further digit would overflow the accumulator, the remaining integer digits
// only raise the exponent and the remaining fraction digits are dropped, so a
// text is refused for its value, never for its length.
long double ParseNumber(std::string_view text);

// A number text read by that grammar, with the current separator, and not
// yet valued: ParseNumber and the exact parse both start from it, so that
// the two cannot disagree on what is a number.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    long long exponent = 0;  // as written, |exponent| < 5000
};
// Nothing where the grammar is broken.
std::optional<NumberParts> ScanNumber(std::string_view text);
// ParseNumber's value of the text those parts were scanned from.
long double NumberValue(const NumberParts& parts, std::string_view text);

// 7 significant digits: "-1,234568E-04", "0,000000E+00" for zero of either
// sign; the exponent has its sign and at least two digits.
std::string FormatScientific(long double value);

// The same display rule for a value of any range and precision, given by its
// decimal expansion: |value| = 0.d1 d2 … × 10^exponent, its digits rounded
// to 18 significant ones, half to even, as FormatScientific expands an
// extended value. Shows `significant` digits (at least 1); the exponent has
// as many digits as it needs, at least two. An empty expansion is zero.
std::string FormatScientificDigits(bool negative, std::string_view digits, long exponent, int significant = 7);

// The shortest decimal that reads back as the binary64 (std::to_chars), with
// the separator shown: "0,05", "10", "97,5". For what names a value rather
// than reports a result: a standard's x, a level, a setting.
std::string FormatShortest(double value);

// 6 decimal places and at most 6 significant digits: "0,964286",
// "12,345700", "0,000000" for anything that rounds to zero; 7 or more integer
// digits switch to "1,23457E6".
std::string FormatFixed(long double value);

}  // namespace engine
