// SPDX-License-Identifier: MIT
// Texts of compounds made safe for where they go.
#include "cli/cell_text.h"

#include "shell/grid.h"
#include "shell/utf8.h"

namespace titralon::cli {

namespace {

bool isC1(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool hasControls(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass for a
    // C0 control.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F || isC1(text, i)) return true;
  }
  return false;
}

void appendWithPictures(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t n = utf8CharLength(text.substr(i));
    if (c < 0x80) {
      out += encodeUtf8(visibleChar(c));
    } else if (n > 1) {
      const std::u32string ch = decodeUtf8(text.substr(i, n));
      out += encodeUtf8(visibleChar(ch.empty() ? U'\uFFFD' : ch[0]));
    } else {
      out += encodeUtf8(cp437Char(c));
    }
    // The step is at least 1 even if n is 0, so the loop always ends.
    i += n > 1 ? n : 1;
  }
}

bool isSpreadsheetNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  }
  // "5." and ".5" pass, a lone "-" or "." does not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const std::size_t start = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == start) return false;
  }
  // Anything left over, even a blank, makes it text: "-2+3" stops at the second sign, so
  // needsFormulaGuard holds for it.
  return i == t.size();
}

bool needsFormulaGuard(std::string_view text) {
  // Leading apostrophes are skipped so that a text such as '=A1 is guarded too; otherwise
  // unguardedCell would take the text's own apostrophe for the one guardedCell adds.
  const std::size_t at = text.find_first_not_of('\'');
  if (at == std::string_view::npos) return false;
  const char c = text[at];
  if (c != '=' && c != '+' && c != '-' && c != '@' && c != '\t' && c != '\r') return false;
  return !isSpreadsheetNumber(text.substr(at));
}

std::string guardedCell(std::string_view text) {
  if (!needsFormulaGuard(text)) return std::string(text);
  return "'" + std::string(text);
}

std::string unguardedCell(std::string_view cell) {
  // The apostrophe comes off only where guardedCell would have put it: '=A1 becomes =A1 and ''=A1
  // becomes '=A1, while 'abc and '-114 stay as they are.
  if (cell.starts_with('\'') && needsFormulaGuard(cell.substr(1)))
    return std::string(cell.substr(1));
  return std::string(cell);
}

}  // namespace titralon::cli
