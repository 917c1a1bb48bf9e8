#include "utf8.h"

namespace engine::utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed character at `offset`, or 1 for a byte that
// does not start one, so that every byte belongs to exactly one character.
std::size_t CharacterLength(std::string_view text, std::size_t offset) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[offset]));
    if (length == 0 || offset + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[offset + i]))) return 1;
    return length;
}

}  // namespace

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsOneCharacter(std::string_view text) {
    if (text.empty()) return false;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[0]));
    return length != 0 && length == text.size() && CharacterLength(text, 0) == length;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += CharacterLength(text, offset)) ++count;
    return count;
}

std::size_t OffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (; offset < text.size() && index > 0; --index) offset += CharacterLength(text, offset);
    return offset;
}

}  // namespace engine::utf8
