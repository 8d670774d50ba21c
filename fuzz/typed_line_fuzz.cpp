// SPDX-License-Identifier: MIT
// Typed lines split into prompted-input fields: any bytes, any list of field
// kinds. A line that fits gives one value of the right kind per field; text
// values are pieces of the line; decimal numbers agree with the correctly
// rounded value of their digits; &H and &O forms give whole numbers.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/input_fields.h"

namespace {

using titralon::FieldKind;
using titralon::ParseStatus;

std::string show(std::string_view s) {
  std::string out = "[";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "]";
}

// The field as the number reader sees it: blanks, tabs and line feeds gone,
// letters in upper case.
std::string squeezed(std::string_view field) {
  std::string s;
  for (char c : field) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    s += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return s;
}

// The parts of a plain decimal number: [sign] digits [. digits] [E|D [sign]
// digits] [type mark], at least one digit before the exponent. Nothing for
// any other text.
struct Decimal {
  bool negative = false;
  std::string number;  // for strtof: digits, point, "E", exponent
};
std::optional<Decimal> plainDecimal(const std::string& s) {
  Decimal d;
  std::size_t i = 0;
  const auto digitsFrom = [&](std::size_t from) {
    std::size_t j = from;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    return j - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  std::size_t n = digitsFrom(i);
  std::size_t mantissaDigits = n;
  d.number.append(s, i, n);
  i += n;
  if (i < s.size() && s[i] == '.') {
    d.number += s[i++];
    n = digitsFrom(i);
    mantissaDigits += n;
    d.number.append(s, i, n);
    i += n;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'D')) {
    d.number += 'E';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.number += s[i++];
    n = digitsFrom(i);
    if (n == 0) return std::nullopt;
    d.number.append(s, i, n);
    i += n;
  }
  if (i < s.size() && (s[i] == '!' || s[i] == '#' || s[i] == '%' || s[i] == '&')) ++i;
  if (i != s.size()) return std::nullopt;
  return d;
}

// A decimal number field checked against strtof, which rounds correctly.
void checkDecimal(std::string_view field, const titralon::ParsedNumber& n) {
  const std::optional<Decimal> d = plainDecimal(squeezed(field));
  if (!d) return;
  errno = 0;
  float expected = std::strtof(d->number.c_str(), nullptr);
  const bool range = errno == ERANGE;
  if (d->negative) expected = -expected;
  const std::string what = "field " + show(field) + " read as " + std::to_string(n.value);
  if (std::isinf(expected)) {
    FUZZ_CHECK(n.status == ParseStatus::Overflow, what);
  } else if (range || std::fabs(expected) < FLT_MIN) {
    // Below the normal range a tiny value may be flushed to zero.
    FUZZ_CHECK(n.status == ParseStatus::Ok && (n.value == 0.0f || n.value == expected), what);
  } else {
    FUZZ_CHECK(n.status == ParseStatus::Ok && n.value == expected,
               what + ", expected " + std::to_string(expected));
  }
}

void checkRadix(std::string_view field, const titralon::ParsedNumber& n) {
  const std::string s = squeezed(field);
  if (s.size() < 2 || s[0] != '&' || (s[1] != 'H' && s[1] != 'O')) return;
  if (n.status != ParseStatus::Ok) return;
  FUZZ_CHECK(n.value >= 0.0f && n.value == std::floor(n.value) && n.value <= 4294967296.0f,
             "field " + show(field));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::Bytes in(data, size);
  // One to eight fields, each a number or a text by one bit of the second byte.
  const int count = in.take() % 8 + 1;
  const std::uint8_t textBits = in.take();
  std::vector<FieldKind> kinds;
  kinds.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    kinds.push_back((textBits >> i) & 1 ? FieldKind::Text : FieldKind::Number);
  const std::string_view line = in.rest();

  // Every piece of the line, read as a number field on its own.
  std::size_t pos = 0;
  while (pos <= line.size()) {
    const std::size_t comma = line.find(',', pos);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    const std::string_view field = line.substr(pos, end - pos);
    const titralon::ParsedNumber n = titralon::parseNumberField(field);
    if (n.status == ParseStatus::Ok) FUZZ_CHECK(std::isfinite(n.value), "field " + show(field));
    checkDecimal(field, n);
    checkRadix(field, n);
    pos = end + 1;
  }

  const titralon::ParsedLine parsed = titralon::parseFields(line, kinds);
  if (parsed.status != ParseStatus::Ok) {
    FUZZ_CHECK(parsed.values.empty(), "values stored from a line that does not fit");
    return 0;
  }
  FUZZ_CHECK(parsed.values.size() == kinds.size(), "line " + show(line));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const auto& v = parsed.values[i];
    if (kinds[i] == FieldKind::Number) {
      FUZZ_CHECK(std::holds_alternative<float>(v), "line " + show(line));
      FUZZ_CHECK(std::isfinite(std::get<float>(v)), "line " + show(line));
    } else {
      FUZZ_CHECK(std::holds_alternative<std::string>(v), "line " + show(line));
      const std::string& t = std::get<std::string>(v);
      FUZZ_CHECK(t.size() <= line.size() && line.find(t) != std::string_view::npos,
                 "text " + show(t) + " is not in the line " + show(line));
    }
  }

  // A line of number fields only: the comma-separated pieces, one by one,
  // read as the whole line did.
  bool allNumbers = true;
  for (FieldKind k : kinds) allNumbers = allNumbers && k == FieldKind::Number;
  if (allNumbers && !line.empty()) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const std::size_t comma = line.find(',', start);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      const std::string_view field = line.substr(start, end - start);
      const titralon::ParsedNumber n = titralon::parseNumberField(field);
      FUZZ_CHECK(n.status == ParseStatus::Ok && n.value == std::get<float>(parsed.values[i]),
                 "field " + show(field) + " of line " + show(line));
      start = end + 1;
    }
  }

  return 0;
}
