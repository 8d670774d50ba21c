// SPDX-License-Identifier: MIT
#pragma once

// Splitting a typed formula into element symbols and counts.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace titralon::formula {

// One group of a formula: the symbol cut from the text (one or two
// characters; for some malformed formulas a pair such as "ll" or "2a" that
// matches no element) and its count (1 when no digits follow).
struct FormulaEntry {
  std::string symbol;
  float count = 0;
  friend bool operator==(const FormulaEntry&, const FormulaEntry&) = default;
};

enum class ParseFailureKind {
  BadCharacter,         // a character that is not a digit or a letter
  BadFirstSymbol,       // the formula starts with a digit or a small letter
  UnrecognizedElement,  // a small letter after a count
  CountTooLong,         // four or more digits in a row
  FormulaTooLong,       // more characters than the formula store holds
  TooManyEntries,       // more element groups than the entry list holds
};

// Why a formula was refused, with the one line the screen shows for it.
struct ParseFailure {
  ParseFailureKind kind;
  std::string message;
  friend bool operator==(const ParseFailure&, const ParseFailure&) = default;
};

using ParseResult = std::variant<std::vector<FormulaEntry>, ParseFailure>;

// The largest formula the store holds: 22 characters and 20 entries.
inline constexpr std::size_t kMaxFormulaLength = 22;
inline constexpr std::size_t kMaxFormulaEntries = 20;

// Splits a formula (molecular "C2H4O2" or condensed "CH3COOH") into its
// groups in the order they stand, looking at each character with its
// neighbours. Elements may repeat; weights are not looked up here, so an
// unknown but well-formed symbol ("Xx") passes. The empty text gives no
// entries. Examples: "C222H" gives C 222, H 1; "C12a" gives C 12, 2a 1;
// "C2a" fails with the letter a; "C1000" fails on its count.
ParseResult parseFormula(std::string_view text);

}  // namespace titralon::formula
