// SPDX-License-Identifier: MIT
// Tests of formulas read as the isotope calculator's counts.
#include "formula/isotope_formula.h"

#include <gtest/gtest.h>

#include <string>

namespace titralon::test {

using namespace titralon::formula;
namespace {

TEST(IsotopeFormula, CountsOfTheNineElements) {
  struct Case {
    const char* formula;
    // Filled by position: C, H, O, N, Cl, Br, I, F, P. Counts left off at the end are 0, so {2, 6,
    // 1} is C2H6O and IF5 needs six zeros before its 1 and 5.
    IsotopeCounts counts;
  };
  const Case cases[] = {
      {"C2H5OH", {2, 6, 1}},  // repeated elements are summed
      {"CHBr3", {1, 1, 0, 0, 0, 3}},
      {"C6H4ClNO2", {6, 4, 2, 1, 1}},
      {"IF5", {0, 0, 0, 0, 0, 0, 1, 5}},
      {"PCl3", {0, 0, 0, 0, 3, 0, 0, 0, 1}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const auto result = isotopeCountsOf(c.formula);
    // Without this stop std::get below would throw on a failure instead of reporting the row.
    ASSERT_TRUE(std::holds_alternative<IsotopeCounts>(result));
    const IsotopeCounts& n = std::get<IsotopeCounts>(result);
    const IsotopeCounts& e = c.counts;
    // Compared as vectors, so that a mismatch prints all nine counts of both sides together.
    EXPECT_EQ((std::vector<float>{n.carbon, n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine,
                                  n.iodine, n.fluorine, n.phosphorus}),
              (std::vector<float>{e.carbon, e.hydrogen, e.oxygen, e.nitrogen, e.chlorine, e.bromine,
                                  e.iodine, e.fluorine, e.phosphorus}));
  }
}

TEST(IsotopeFormula, ElementsOutsideTheNineAndBadFormulas) {
  // Sulfur is in the element table but not among the nine; Xx in neither.
  for (const auto& [formula, symbol] : {std::pair{"C2H6S", "S"}, std::pair{"CH3Xx", "Xx"}}) {
    SCOPED_TRACE(formula);
    const auto result = isotopeCountsOf(formula);
    ASSERT_TRUE(std::holds_alternative<UnknownSymbol>(result));
    EXPECT_EQ(std::get<UnknownSymbol>(result).symbol, symbol);
  }
  // The third outcome: the hyphen is neither a digit nor a letter, so a ParseFailure comes back
  // and not an UnknownSymbol.
  EXPECT_TRUE(std::holds_alternative<ParseFailure>(isotopeCountsOf("C2H5-OH")));
}

}  // namespace
}  // namespace titralon::test
