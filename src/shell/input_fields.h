// SPDX-License-Identifier: MIT
#pragma once

// Splitting a typed line into fields and reading numbers from them.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace titralon {

// The kinds of value a prompted input reads, one per comma-separated field.
enum class FieldKind { Number, Text };
using FieldValue = std::variant<float, std::string>;

enum class ParseStatus { Ok, Redo, Overflow };

struct ParsedLine {
  ParseStatus status = ParseStatus::Ok;
  std::vector<FieldValue> values;  // one per field, only when Ok
};

struct ParsedNumber {
  ParseStatus status = ParseStatus::Ok;
  float value = 0.0f;
};

// Reads one number field: blanks, tabs and line feeds are ignored anywhere
// ("1 000" is 1000), letters count as upper case; decimal numbers with sign,
// point and E or D exponent, &H hexadecimal and &O octal integers, and one
// trailing type mark (! # % &). An empty field is 0. Past the single-precision
// range it is Overflow; any other character makes it Redo.
ParsedNumber parseNumberField(std::string_view field);

// Splits one typed line into the fields. An empty line leaves every field
// empty (0 and the empty text). Fewer or more fields than kinds, or a bad
// number, give Redo; a number too large gives Overflow. Text fields skip
// leading blanks and tabs; a field that starts with a double quote runs to the
// next double quote; otherwise trailing blanks are removed ("light yr" stays).
ParsedLine parseFields(std::string_view line, std::span<const FieldKind> kinds);

}  // namespace titralon
