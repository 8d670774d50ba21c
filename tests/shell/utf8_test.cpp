// SPDX-License-Identifier: MIT
// Tests of UTF-8 decoding and the code page 437 fallback.
#include "shell/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace titralon::test {
namespace {

// Checks that decodeUtf8 turns well-formed sequences into their characters and each byte of a
// malformed one into its code page 437 character. The two tables hold bytes with the characters
// expected, and utf8Length must agree with the decoded size on both. Encoding is checked as the
// inverse for well-formed text, then alone for values that are no character.
struct DecodeCase {
  const char* what;
  std::string bytes;
  std::u32string chars;
};

// Well-formed characters at the edges of each length and of the gaps.
const std::vector<DecodeCase> kWellFormed = {
    {"ASCII, controls included", "a\x1b\x7f", U"a\x1b\x7f"},
    {"two bytes, smallest and largest", "\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
    {"three bytes, smallest", "\xE0\xA0\x80", U"\u0800"},
    {"three bytes around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000"},
    {"three bytes, largest", "\xEF\xBF\xBF", U"\uFFFF"},
    {"four bytes, smallest and largest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     U"\U00010000\U0010FFFF"},
};

// Malformed bytes stand one by one for their code page 437 characters.
const std::vector<DecodeCase> kMalformed = {
    {"overlong NUL", "\xC0\x80", U"└Ç"},
    {"overlong two-byte form", "\xC1\xBF", U"┴┐"},
    {"overlong Esc in three bytes", "\xE0\x80\x9B", U"αÇ¢"},
    {"overlong in four bytes", "\xF0\x80\x80\xAF", U"≡ÇÇ»"},
    {"a surrogate", "\xED\xA0\x80", U"φáÇ"},
    {"just above U+10FFFF", "\xF4\x90\x80\x80", U"⌠ÉÇÇ"},
    {"a lead byte beyond U+10FFFF", "\xF5\x80\x80\x80", U"⌡ÇÇÇ"},
    {"cut short by another character", "\xE2\x82x", U"Γéx"},
    {"cut short by the end", "a\xC3", U"a├"},
    {"a lead byte before a whole character", "\xC3\xC3\xA9", U"├é"},
    {"stray continuation bytes and 0xFF", "\x80\x9B\xFF", U"Ç¢\u00A0"},
};

TEST(Utf8, DecodesWellFormedCharactersAndEncodesThemBack) {
  for (const auto& c : kWellFormed) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeUtf8(c.bytes), c.chars);
    EXPECT_EQ(encodeUtf8(c.chars), c.bytes);
    // Characters are counted, not bytes: C2 80 DF BF is four bytes but gives 2.
    EXPECT_EQ(utf8Length(c.bytes), c.chars.size());
  }
}

TEST(Utf8, MalformedBytesStandAloneForTheirCodePage437Characters) {
  // No encoding back here: C0 80 decodes to two box and letter characters, which encode as five
  // bytes, not the original two.
  for (const auto& c : kMalformed) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeUtf8(c.bytes), c.chars);
    EXPECT_EQ(utf8Length(c.bytes), c.chars.size());
  }
}

TEST(Utf8, EveryHighByteStandsForItsCodePage437Character) {
  // Bytes 0x80 to 0xFF of code page 437, sixteen a line; the last is the
  // no-break space.
  const std::u32string expected =
      U"ÇüéâäàåçêëèïîìÄÅ"
      U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
      U"áíóúñÑªº¿⌐¬½¼¡«»"
      U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
      U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      U"αßΓπΣσµτΦΘΩδ∞φε∩"
      U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
  // Stops the test before the loop if the table is short, as the index below relies on 128
  // entries.
  ASSERT_EQ(expected.size(), 128u);
  // An int counter, because an unsigned char could never pass 0xFF and the loop would not end.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    // A lone high byte is never complete UTF-8, so each one takes the fallback; 0x9B reads entry
    // 27, the cent sign.
    EXPECT_EQ(decodeUtf8(std::string(1, static_cast<char>(byte))),
              std::u32string(1, expected[byte - 0x80]));
  }
}

TEST(Utf8, ValuesThatAreNoCharacterEncodeAsTheReplacementCharacter) {
  // D800 and DFFF are the first and last surrogates, 0x110000 the first value past Unicode's end;
  // all give the bytes of U+FFFD.
  EXPECT_EQ(encodeUtf8(U'\xD800'), "\xEF\xBF\xBD");
  EXPECT_EQ(encodeUtf8(U'\xDFFF'), "\xEF\xBF\xBD");
  EXPECT_EQ(encodeUtf8(static_cast<char32_t>(0x110000)), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace titralon::test
