// SPDX-License-Identifier: MIT
// Splitting a typed line into fields and reading numbers from them.
#include "shell/input_fields.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace titralon {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isTypeMark(char c) {
  return c == '!' || c == '#' || c == '%' || c == '&';
}

// &H or &O integers: the digits after the prefix, at most 32 bits.
ParsedNumber parseRadixInteger(std::string_view s, int radix) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  // Stops at the first character that is no digit of the radix. What is left may only be one type
  // mark, so "&O18" stops at the 8 and ends as Redo.
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (isDigit(c))
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    if (digit >= radix) break;
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
    // Testing after each digit keeps the 64-bit value from wrapping, and leading zeros cost
    // nothing. The return comes before the rest is looked at, so a bad character after the
    // overflowing digit no longer gives Redo.
    if (value > 0xFFFFFFFFull) return {ParseStatus::Overflow, 0.0f};
  }
  if (i == 0) return {ParseStatus::Redo, 0.0f};
  if (i < s.size() && isTypeMark(s[i])) ++i;
  if (i != s.size()) return {ParseStatus::Redo, 0.0f};
  // A float holds 24 significant bits, so large values are rounded: &HFFFFFFFF becomes 4294967296.
  return {ParseStatus::Ok, static_cast<float>(value)};
}

}  // namespace

ParsedNumber parseNumberField(std::string_view field) {
  std::string s;
  s.reserve(field.size());
  for (char c : field) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Tested after the blanks are dropped, so a field of blanks alone also counts as 0. It also
  // makes the reads of s[0] below valid.
  if (s.empty()) return {ParseStatus::Ok, 0.0f};
  // The prefix must come first: "-&H10" falls through to the decimal branch, finds no digit after
  // the sign and gives Redo.
  if (s.size() >= 2 && s[0] == '&' && s[1] == 'H')
    return parseRadixInteger(std::string_view(s).substr(2), 16);
  if (s.size() >= 2 && s[0] == '&' && s[1] == 'O')
    return parseRadixInteger(std::string_view(s).substr(2), 8);

  // [sign] digits [. digits] [(E|D) [sign] digits] [type mark]
  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  std::string mantissa;  // digits and point, for strtof
  int intDigits = 0, fracDigits = 0;
  while (i < s.size() && isDigit(s[i])) mantissa += s[i++], ++intDigits;
  if (i < s.size() && s[i] == '.') {
    mantissa += s[i++];
    while (i < s.size() && isDigit(s[i])) mantissa += s[i++], ++fracDigits;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while ".", "-" and "E5"
  // give Redo.
  if (intDigits + fracDigits == 0) return {ParseStatus::Redo, 0.0f};
  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'D')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    const std::size_t expStart = i;
    while (i < s.size() && isDigit(s[i])) {
      // Further digits are read but no longer counted once the exponent reaches 100000. It
      // therefore stays at or below 999999, which fits a long and is far outside the range of a
      // float.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (i == expStart) return {ParseStatus::Redo, 0.0f};
    if (expNegative) exponent = -exponent;
  }
  if (i < s.size() && isTypeMark(s[i])) ++i;
  if (i != s.size()) return {ParseStatus::Redo, 0.0f};

  // The exponent is written anew with "e", since strtof does not know D: "1.5D3" becomes "1.5e3".
  // The sign is left out here and put back on the result.
  const std::string text = mantissa + "e" + std::to_string(exponent);
  // strtof rather than std::from_chars (which some C++ libraries still lack
  // for floating point): both round correctly, and the program never changes
  // LC_NUMERIC. from_chars calls a result out of range exactly when strtof
  // gives zero or infinity for it; a subnormal result is a value for both.
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // ERANGE alone is not enough, because strtof may also set it for a subnormal result, which is
  // kept as a value.
  const bool outOfRange = errno == ERANGE && (value == 0.0f || std::isinf(value));
  if (outOfRange) {
    // Too large or too small: tell them apart by the decimal magnitude.
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    if (firstNonZero == std::string::npos) return {ParseStatus::Ok, 0.0f};
    const std::size_t point = mantissa.find('.');
    const long pointPos =
        point == std::string::npos ? static_cast<long>(mantissa.size()) : static_cast<long>(point);
    // Counts the decimal places from the point to the first nonzero digit, plus the exponent.
    // "123E40" gives 3 - 0 + 40 = 43, above 0, so it is Overflow. "0.001E-50" gives 1 - 4 - 50 =
    // -53, and the next line adds 1 because the point itself was counted, so -52 and the result is
    // zero.
    long magnitude = pointPos - static_cast<long>(firstNonZero) + exponent;
    if (static_cast<long>(firstNonZero) > pointPos) ++magnitude;
    if (magnitude > 0) return {ParseStatus::Overflow, 0.0f};
    return {ParseStatus::Ok, negative ? -0.0f : 0.0f};
  }
  if (end != text.c_str() + text.size()) return {ParseStatus::Redo, 0.0f};
  if (std::isinf(value)) return {ParseStatus::Overflow, 0.0f};
  return {ParseStatus::Ok, negative ? -value : value};
}

ParsedLine parseFields(std::string_view line, std::span<const FieldKind> kinds) {
  ParsedLine out;
  // Only a line without any character takes this way. A single blank goes through the loop, where
  // two kinds would give Redo for the absent comma.
  if (line.empty()) {
    for (FieldKind k : kinds)
      out.values.push_back(k == FieldKind::Number ? FieldValue{0.0f} : FieldValue{std::string()});
    return out;
  }
  // Remembered rather than returned at once, so that a malformed line wins over a large number:
  // for two number fields "1E99,2" is Overflow, but "1E99,x" is Redo.
  bool overflow = false;
  std::size_t pos = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (k > 0) {
      // Each field leaves pos on its comma or at the end of the line, so this one test finds both
      // too few fields and stray text after a closing quote.
      if (pos >= line.size() || line[pos] != ',') return {ParseStatus::Redo, {}};
      ++pos;
    }
    if (kinds[k] == FieldKind::Text) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
      if (pos < line.size() && line[pos] == '"') {
        // Commas between the quotes belong to the text: "a,b" in quotes is one field. Without a
        // closing quote the field takes the rest of the line, later commas included.
        const std::size_t close = line.find('"', pos + 1);
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        out.values.emplace_back(std::string(line.substr(pos + 1, end - pos - 1)));
        pos = close == std::string_view::npos ? line.size() : close + 1;
        while (pos < line.size() && line[pos] == ' ') ++pos;
      } else {
        std::size_t end = line.find(',', pos);
        if (end == std::string_view::npos) end = line.size();
        std::size_t last = end;
        while (last > pos && line[last - 1] == ' ') --last;
        out.values.emplace_back(std::string(line.substr(pos, last - pos)));
        pos = end;
      }
    } else {
      std::size_t end = line.find(',', pos);
      if (end == std::string_view::npos) end = line.size();
      const ParsedNumber n = parseNumberField(line.substr(pos, end - pos));
      if (n.status == ParseStatus::Redo) return {ParseStatus::Redo, {}};
      if (n.status == ParseStatus::Overflow) overflow = true;
      out.values.emplace_back(n.value);
      pos = end;
    }
  }
  // Characters left over mean too many fields: "1,2,3" read for two numbers stops at the second
  // comma.
  if (pos != line.size()) return {ParseStatus::Redo, {}};
  if (overflow) return {ParseStatus::Overflow, {}};
  return out;
}

}  // namespace titralon
