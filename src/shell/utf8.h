// SPDX-License-Identifier: MIT
#pragma once

// UTF-8 decoding, with code page 437 for bytes that are not UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace titralon {

// Decodes UTF-8. Only well-formed characters are decoded: an overlong form, a
// surrogate, a value above U+10FFFF or a sequence cut short is malformed, and
// each of its bytes stands for its code page 437 character, so nothing is lost
// and a stray byte never becomes a control character ("\xE0\x80\x9B", an
// overlong Esc, decodes to "αÇ¢").
std::u32string decodeUtf8(std::string_view text);
// Encodes characters as UTF-8; a value that is no Unicode character (a
// surrogate, above U+10FFFF) is written as U+FFFD.
std::string encodeUtf8(std::u32string_view text);
std::string encodeUtf8(char32_t ch);
// The same into out (room for 4 bytes), nothing allocated: async-signal-safe.
// The number of bytes.
std::size_t encodeUtf8Into(char32_t ch, char* out);
// The number of characters of a text, as decodeUtf8 counts them.
std::size_t utf8Length(std::string_view text);
// The length of the sequence a byte announces: 2 to 4 for a lead byte
// (0xC2-0xF4), else 1 (ASCII, a continuation byte or a byte that starts nothing).
std::size_t utf8SequenceLength(unsigned char lead);
// Whether a byte may stand at position index (1 to 3) of the sequence that
// starts with lead: a continuation byte, in the narrower range the second byte
// of some leads needs so that no overlong form, surrogate or value above
// U+10FFFF is well formed.
bool utf8Continues(unsigned char lead, std::size_t index, unsigned char byte);
// The number of bytes of the character at the start of the text: its whole
// length when it is well formed, else 1 (a malformed byte stands alone); 0 for
// an empty text.
std::size_t utf8CharLength(std::string_view text);
// The character a byte stands for in code page 437, the console's own
// character set: ASCII below 0x80, accented letters, box drawing, Greek and
// mathematical signs from 0x80 to 0xFF.
char32_t cp437Char(unsigned char byte);

}  // namespace titralon
