#pragma once
// The little of UTF-8 the engine needs: where characters begin, so that a
// separator is one character and a long text is shortened between them.

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// The length of the sequence that this byte starts, 0 for a byte that
// cannot start one (a continuation byte or an invalid lead byte).
std::size_t SequenceLength(unsigned char lead);

// True when the text is exactly one well-formed character.
bool IsOneCharacter(std::string_view text);

// The number of characters; a malformed byte counts as one.
std::size_t CharacterCount(std::string_view text);

// The byte offset of character number `index` (the text's size when there
// are fewer), counted as CharacterCount() counts.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t index);

}  // namespace engine::utf8
