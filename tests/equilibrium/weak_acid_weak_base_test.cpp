#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 11 is run from the menu with one typed line; the input is on row 16.
// Expected values were computed once with python3 (mpmath, 60 digits): the
// typed numbers and the constant 1E14 rounded to single precision, each
// formula evaluated exactly and rounded to single precision where the value
// is stored (K before 1 is taken from it, the coefficients, the discriminant
// and its square root, each root), printed to 7 significant digits.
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
      17, {"[RO-] =  .0990105     or", "", "", "[RO-] =  .1010095 ", kContinuePromptWithBlank});
  EXPECT_EQ(s.colourRuns(17), "1-24 2/0, 25-80 7/0");
}

TEST(WeakAcidWeakBase, AnionRootsLoseDigitsToCancellation) {
  // K = 1E4: the minus-sign root .0499983342 (exactly) comes out one unit
  // high in its last digit, the square root being stored in single
  // precision before the subtraction.
  MenuRun s{11, typed("1E-4,1E-6,.05,.2,")};
  s.expectRows(
      17, {"[RO-] =  4.999834E-02     or", "", "", "[RO-] =  .2000267 ", kContinuePromptWithBlank});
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
  {  // a = 0 with positive amounts: -b - |b| = 0 over 0 ends the program.
    MenuRun s{11, typed("1E-7,1E-7,.1,.1,")};
    EXPECT_TRUE(s.ended);
    s.expectRows(17, {"[RO-] = Errorr number 6 "});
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
