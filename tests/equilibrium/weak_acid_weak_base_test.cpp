// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "equilibrium/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 11 is run from the menu with one typed line; the input is on row 16.
// The expected values of cases Ka, Kb, ROH and B were computed once with
// python3 (mpmath, 60 digits): the typed numbers and the constant 1E14
// rounded to single precision, the formula evaluated exactly and rounded to
// single precision once, printed to 7 significant digits.
namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

TEST(WeakAcidWeakBase, HeadingFromRow10) {
  MenuRun s{11, typed("1E-5,1E-5,.1,.1,")};
  s.expectRows(9, {"", "For the reaction: ROH + B <===> RO- + BH+", "where [ROH] is limiting,", "",
                   "Enter: ", "Ka , Kb , [ROH]stoi , [B]stoi , [RO-]",
                   "leaving blank the variable to be calculated", "? 1E-5,1E-5,.1,.1,"});
  EXPECT_EQ(s.colourRuns(10), "1-41 9/0, 42-80 7/0");
  EXPECT_EQ(s.colourRuns(14), "1-37 4/0, 38-80 7/0");
}

TEST(WeakAcidWeakBase, AnionWorkedExample) {
  // The minus-sign root first, right under the input; no empty line before the prompt.
  MenuRun s{11, typed("1E-5,1E-5,.1,.1,")};
  s.expectRows(
      17, {"[RO-] =  .0990099     or", "", "", "[RO-] =  .1010101 ", kContinuePromptWithBlank});
  EXPECT_EQ(s.colourRuns(17), "1-24 2/0, 25-80 7/0");
}

TEST(WeakAcidWeakBase, AnionRootsWithoutCancellation) {
  // Exact roots for the single-precision entries and K = Ka * Kb * 1E14 as
  // stored (python3 with mpmath at 60 digits), minus-sign root first. A value
  // in brackets is the textbook one in single precision, printed where it
  // shows the exact value's digits and replaced where it does not.
  struct Case {
    const char* line;
    const char* minus;
    const char* plus;
  };
  const Case cases[] = {
      // 0.049998334207982816 (4.999834E-02) and 0.20002667201793007 (.2000267).
      {"1E-4,1E-6,.05,.2,", " 4.999834E-02", " .2000267"},
      // K = 1E+08: 0.099990002490267053 and 0.10001000248996508, where the
      // textbook discriminant cancels to below 0 (illegal function call).
      {"1E-3,1E-3,.1,.1,", " .09999", " .10001"},
      // K = 0.99999994 as stored, just below 1: 0.049999999999999967 (.125) and
      // -3355443.0999999970 (-3355443).
      {"1E-5,1E-9,.1,.1,", " .05", "-3355443"},
      // K = 1E-10: the second root is negative. 2.2360380093997206E-06 and
      // -2.2360980094006767E-06, both textbook values within 1 %.
      {"1E-12,1E-12,.1,.5,", " 2.236038E-06", "-2.236098E-06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{11, typed(c.line)};
    s.expectRows(17, {std::string("[RO-] = ") + c.minus + "     or", "", "",
                      std::string("[RO-] = ") + c.plus + " ", kContinuePromptWithBlank});
  }
}

TEST(WeakAcidWeakBase, KExactlyOneIsLinear) {
  // a = 0: the one root c / -b = K [ROH] [B] / (K ([ROH] + [B])) on the first
  // line (0.066666667660077413 and 0.050000000745058060); the second has no
  // finite value and keeps its division by zero, which returns to the menu.
  const std::pair<const char*, const char*> cases[] = {
      {"1E-4,1E-10,.1,.2,", "[RO-] =  6.666667E-02     or"},
      {"1E-7,1E-7,.1,.1,", "[RO-] =  .05     or"},
  };
  for (const auto& [line, first] : cases) {
    SCOPED_TRACE(line);
    MenuRun s{11, typed(line)};
    EXPECT_FALSE(s.ended);
    s.expectRows(17, {first, "", "", "[RO-] = Division by zero. Check your data.",
                      "Press any key to continue"});
  }
}

TEST(WeakAcidWeakBase, EachCaseComputesItsQuantity) {
  struct Case {
    const char* line;
    std::string result;
  };
  const Case cases[] = {
      // All five typed: Ka recomputed. Its label is in capitals.
      {"7,1E-6,.1,.2,.05", "KA =  3.333333E-09 "},
      {"1E-4,,.1,.2,.05", "Kb =  3.333333E-11 "},
      {"1E-4,1E-6,,.2,.05", "ROH =  5.000167E-02 "},
      {"1E-4,1E-6,.1,,.05", "B =  .050005 "},
      // No limiting check and no warnings: [RO-] above [ROH].
      {"1E-4,1E-6,,.2,.15", "ROH =  .150045 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{11, typed(c.line)};
    s.expectRows(17, {"", "", c.result, "", kContinuePromptWithBlank});
  }
}

TEST(WeakAcidWeakBase, Failures) {
  {  // x equal to [B] in case Ka.
    MenuRun s{11, typed(",1E-5,.1,.2,.2")};
    EXPECT_FALSE(s.ended);
    s.expectRows(19, {"KA = Division by zero. Check your data.", "Press any key to continue"});
  }
  {  // K exactly 1 makes a = 0; with b > 0 the minus-sign root is -2b / 0.
    MenuRun s{11, typed("1E-7,1E-7,-.1,-.1,")};
    EXPECT_FALSE(s.ended);
    s.expectRows(17, {"[RO-] = Division by zero. Check your data."});
  }
  {  // A negative K with equal amounts gives a negative discriminant.
    MenuRun s{11, typed("-1E-5,1E-5,.1,.1,")};
    EXPECT_FALSE(s.ended);
    s.expectRows(17, {"[RO-] = Illegal function call (e.g. log(-1). Check your data."});
  }
}

TEST(WeakAcidWeakBase, OnlyLowerCaseCRepeats) {
  {
    ScreenSession s{"1E-5,1E-5,.1,.1,\rc"};
    EXPECT_FALSE(s.runScreen(weakAcidWeakBaseScreen));
    EXPECT_EQ(s.row(16), padRow("? "));
    EXPECT_EQ(s.row(17), padRow(""));
  }
  for (const char* key : {"C", "m"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("1E-5,1E-5,.1,.1,\r") + key};
    EXPECT_TRUE(s.runScreen(weakAcidWeakBaseScreen));
  }
}

}  // namespace
}  // namespace titralon::test
