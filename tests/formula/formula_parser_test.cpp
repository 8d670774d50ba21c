// SPDX-License-Identifier: MIT
// Tests of the formula parser.
#include "formula/formula_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace titralon::test {

using namespace titralon::formula;
namespace {

// "C 2, H 4" for entries, "Kind: message" for a failure.
std::string describe(const ParseResult& result) {
  if (const auto* failure = std::get_if<ParseFailure>(&result)) {
    // Indexed by the numeric value of the failure's kind, so the order here must follow that of
    // the enumerators. A kind added without a name here would read past the end of the array.
    static const char* names[] = {"BadCharacter", "BadFirstSymbol", "UnrecognizedElement",
                                  "CountTooLong", "FormulaTooLong", "TooManyEntries"};
    return std::string(names[static_cast<int>(failure->kind)]) + ": " + failure->message;
  }
  std::string out;
  for (const FormulaEntry& e : std::get<std::vector<FormulaEntry>>(result)) {
    // The separator goes before every entry but the first, so a result without entries gives an
    // empty string.
    if (!out.empty()) out += ", ";
    out += e.symbol + " " + std::to_string(static_cast<int>(e.count));
    // The cast above drops any fraction, so a count of 2.5 would read as 2. The mark makes it
    // "2(fractional!)", which no expected text contains, and the row fails.
    if (e.count != std::floor(e.count)) out += "(fractional!)";
  }
  return out;
}

// Repeated elements stay separate entries at this stage: CH3COOH gives six, with C, H and O twice
// each. The limit rows sit on both sides of each boundary: the formula of 22 characters passes and
// the one of 23 fails, 20 groups pass and 21 fail. The 21 letters H stay within 22 characters, so
// only the group limit can stop them.
TEST(FormulaParser, FormulasToEntriesOrFailures) {
  struct Case {
    const char* formula;
    const char* expected;
  };
  const Case cases[] = {
      {"C2H4O2", "C 2, H 4, O 2"},
      {"CH3COOH", "C 1, H 3, C 1, O 1, O 1, H 1"},
      {"HC", "H 1, C 1"},
      {"Co", "Co 1"},
      {"CO", "C 1, O 1"},
      {"C", "C 1"},
      {"", ""},
      {"C0", "C 0"},
      {"C007", "C 7"},
      {"Cl22", "Cl 22"},
      // After a two- or three-digit count the scan goes on past the digits.
      {"C222H", "C 222, H 1"},
      {"C12H22O11", "C 12, H 22, O 11"},
      {"Na2SO4", "Na 2, S 1, O 4"},
      {"C999Cl999", "C 999, Cl 999"},
      // Malformed groups that pass here and fail at lookup.
      {"C12a", "C 12, 2a 1"},
      {"Cll", "ll 1"},
      {"Clll2", "ll 2"},
      {"CH3COOHa", "C 1, H 3, C 1, O 1, O 1, Ha 1"},
      {"XxYy", "Xx 1, Yy 1"},
      // Failures, the first one met in scan order.
      {"C1000", "CountTooLong: Sorry, maximum element count is 999"},
      {"Cl2222", "CountTooLong: Sorry, maximum element count is 999"},
      {"C1234a", "CountTooLong: Sorry, maximum element count is 999"},
      {"2H", "BadFirstSymbol: First symbol can't be 2"},
      {"h2o", "BadFirstSymbol: First symbol can't be h"},
      {"(CH3)2", "BadCharacter: '(' is not a number or an element symbol"},
      {"C2H5 OH", "BadCharacter: ' ' is not a number or an element symbol"},
      {"2(", "BadCharacter: '(' is not a number or an element symbol"},  // the whole text first
      {"C2H5\xC3\xA9", "BadCharacter: '\xC3\xA9' is not a number or an element symbol"},
      {"C2a", "UnrecognizedElement: I DON'T RECOGNIZE ELEMENT a"},
      {"C2aH", "UnrecognizedElement: I DON'T RECOGNIZE ELEMENT a"},
      {"C12aH", "UnrecognizedElement: I DON'T RECOGNIZE ELEMENT a"},
      {"C123aH", "UnrecognizedElement: I DON'T RECOGNIZE ELEMENT a"},
      {"C2a1000", "UnrecognizedElement: I DON'T RECOGNIZE ELEMENT a"},
      // The limits of the formula store.
      {"C12H22O11C12H22O11C12H", "C 12, H 22, O 11, C 12, H 22, O 11, C 12, H 1"},
      {"C12H22O11C12H22O11C12H2", "FormulaTooLong: Sorry, maximum formula length is 22 characters"},
      {"HHHHHHHHHHHHHHHHHHHH",
       "H 1, H 1, H 1, H 1, H 1, H 1, H 1, H 1, H 1, H 1, H 1, H 1, H 1, "
       "H 1, H 1, H 1, H 1, H 1, H 1, H 1"},
      {"HHHHHHHHHHHHHHHHHHHHH", "TooManyEntries: Sorry, maximum number of element groups is 20"},
      {"HHHHHHHHHHHHHHHHHHHHCo", "TooManyEntries: Sorry, maximum number of element groups is 20"},
  };
  for (const Case& c : cases) {
    // A failed comparison names its formula, and as EXPECT_EQ does not stop the test, the rows
    // after it still run.
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(describe(parseFormula(c.formula)), c.expected);
  }
}

}  // namespace
}  // namespace titralon::test
