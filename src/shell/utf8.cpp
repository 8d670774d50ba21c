// SPDX-License-Identifier: MIT
// UTF-8 decoding, with code page 437 for bytes that are not UTF-8.
#include "shell/utf8.h"

#include <array>

namespace titralon {

namespace {

// Code page 437 from 0x80 to 0xFF, sixteen a line.
constexpr std::array<char32_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // Çüéâäàåç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // êëèïîìÄÅ
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // ÉæÆôöòûù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // ÿÖÜ¢£¥₧ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // áíóúñÑªº
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // ¿⌐¬½¼¡«»
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░▒▓│┤╡╢╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕╣║╗╝╜╛┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └┴┬├─┼╞╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚╔╩╦╠═╬╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨╤╥╙╘╒╓╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪┘┌█▄▌▐▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // αßΓπΣσµτ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // ΦΘΩδ∞φε∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡±≥≤⌠⌡÷≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // °∙·√ⁿ²■ and no-break space
};

// Only the encoder asks this. The decoder needs no such test, since utf8Continues already turns
// away the byte pairs that would give a surrogate or a value above U+10FFFF.
bool isUnicodeScalar(char32_t ch) {
  return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

}  // namespace

// The tests run upwards, so each needs only its upper bound. 0xC0 and 0xC1 count as 1 along with
// the continuation bytes, because they could only start overlong forms of ASCII; from 0xF5 on, a
// lead would pass U+10FFFF.
std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC2) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 1;
}

bool utf8Continues(unsigned char lead, std::size_t index, unsigned char byte) {
  // This also answers false at every index for a lead of length 1, so no byte ever continues ASCII
  // or a stray byte.
  if (index == 0 || index >= utf8SequenceLength(lead)) return false;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (index == 1) {
    if (lead == 0xE0) low = 0xA0;   // below: overlong, fits in two bytes
    if (lead == 0xED) high = 0x9F;  // above: the surrogates U+D800-U+DFFF
    if (lead == 0xF0) low = 0x90;   // below: overlong, fits in three bytes
    if (lead == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
  }
  return byte >= low && byte <= high;
}

std::size_t utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t len = utf8SequenceLength(lead);
  // Must come before the loop, which would otherwise read past the end of a sequence cut short.
  if (len > text.size()) return 1;
  for (std::size_t k = 1; k < len; ++k)
    if (!utf8Continues(lead, k, static_cast<unsigned char>(text[k]))) return 1;
  return len;
}

char32_t cp437Char(unsigned char byte) {
  return byte < 0x80 ? byte : kCp437High[byte - 0x80];
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // Enough for any input, as each character takes at least one byte.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {  // ASCII, the common case
      out += lead;
      ++i;
      continue;
    }
    const std::size_t len = utf8CharLength(text.substr(i));
    // The lead is 0x80 or more here, so a length of 1 means malformed. Only that byte is used up
    // and the next is judged afresh: E2 82 41 gives Γ, é and A.
    if (len == 1) {
      out += cp437Char(lead);
    } else {
      // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. Each later
      // byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC (the euro sign).
      char32_t cp = lead & (0x7F >> len);
      for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      out += cp;
    }
    i += len;
  }
  return out;
}

std::size_t encodeUtf8Into(char32_t ch, char* out) {
  if (ch < 0x80) {
    out[0] = static_cast<char>(ch);
    return 1;
  }
  // Done before the length is chosen, so that the replacement takes the three-byte branch and the
  // four-byte one never sees a value above U+10FFFF.
  if (!isUnicodeScalar(ch)) ch = 0xFFFD;
  // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
  if (ch < 0x800) {
    out[0] = static_cast<char>(0xC0 | (ch >> 6));
    out[1] = static_cast<char>(0x80 | (ch & 0x3F));
    return 2;
  }
  if (ch < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (ch >> 12));
    out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (ch & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (ch >> 18));
  out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (ch & 0x3F));
  return 4;
}

namespace {
void appendUtf8(std::string& out, char32_t ch) {
  char bytes[4];
  // The bytes have no terminating null; the returned count bounds what is appended.
  out.append(bytes, encodeUtf8Into(ch, bytes));
}
}  // namespace

std::string encodeUtf8(char32_t ch) {
  std::string out;
  appendUtf8(out, ch);
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  // A lower bound only: the string still grows when characters need more than one byte.
  out.reserve(text.size());
  for (char32_t ch : text) appendUtf8(out, ch);
  return out;
}

// The first byte above ASCII sends the whole text through decodeUtf8, so malformed bytes count one
// each, just as they decode.
std::size_t utf8Length(std::string_view text) {
  // Plain ASCII, the common case, needs no decoding.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return decodeUtf8(text).size();
  return text.size();
}

}  // namespace titralon
