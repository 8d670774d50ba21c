// SPDX-License-Identifier: MIT
#pragma once

// Small text helpers for reading command-line inputs, none of them allocating.

#include <optional>
#include <string_view>

namespace titralon::cli {

// Whether the texts are equal with ASCII letters compared in any case.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// The text without blanks and tabs at either end.
std::string_view trimBlanks(std::string_view text);

struct Fields3 {
  std::string_view a, b, c;
};

// Three comma-separated fields, each without its surrounding blanks; null
// when the line does not hold exactly three.
std::optional<Fields3> splitCommas3(std::string_view line);

}  // namespace titralon::cli
