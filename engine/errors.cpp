/*
 * Builds the German message texts of the engine's exceptions, shortening an overlong number text
 * before it is quoted.
 */
#include "errors.h"

#include "utf8.h"

namespace engine {

namespace {

// Lengths and cuts count characters, not bytes, so no UTF-8 sequence is split. A text of 250
// characters loses its middle 50; one of exactly 200 stays whole.
std::string NamedText(std::string_view text) {
    const std::size_t characters = utf8::CharacterCount(text);
    if (characters <= EConvertError::LongestNamedText) return std::string(text);
    const std::size_t headEnd = utf8::OffsetOfCharacter(text, EConvertError::ElisionKeep);
    const std::size_t tailStart = utf8::OffsetOfCharacter(text, characters - EConvertError::ElisionKeep);
    std::string named(text.substr(0, headEnd));
    named += "\u2026";
    named.append(text.substr(tailStart));
    return named;
}

std::string ConvertErrorMessage(std::string_view text) {
    std::string message(1, '\'');
    message += NamedText(text);
    message += "' ist kein gültiger Gleitkommawert";
    return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : Exception(ConvertErrorMessage(text)) {}

EZeroDivide::EZeroDivide() : Exception("Gleitkommadivision durch Null") {}

EInvalidOp::EInvalidOp() : Exception("Ungültige Gleitkommaoperation") {}

EOverflow::EOverflow() : Exception("Gleitkommaüberlauf") {}

}  // namespace engine
