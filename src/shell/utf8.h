#pragma once

#include <string>
#include <string_view>

namespace titralon {

// Decodes UTF-8; a malformed byte stands for itself (Latin-1), so nothing is lost.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
std::string encodeUtf8(char32_t ch);
// The number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(std::string_view text);
// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead);

}  // namespace titralon
