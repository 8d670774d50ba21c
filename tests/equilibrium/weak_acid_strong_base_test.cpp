#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 10 is run from the menu with one typed line; the input is on row 10.
// Expected values were computed once with python3 (mpmath, 60 digits): the
// typed numbers and the constant 1E14 rounded to single precision, each
// formula evaluated exactly and rounded to single precision where the value
// is stored (the coefficients, the discriminant and its square root, each
// root), printed to 7 significant digits.
namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

TEST(WeakAcidStrongBase, Heading) {
  MenuRun s{10, typed("1E-10,.1,.2,")};
  s.expectRows(1, {"", "", "", "For the reaction: ROH + OH- <===> RO-", "where [ROH] is limiting,",
                   "", "Enter: ", "Ka , [ROH]stoi , [OH-]stoi , [RO-]",
                   "leaving blank the variable to be calculated", "? 1E-10,.1,.2,"});
  EXPECT_EQ(s.colourRuns(4), "1-37 9/0, 38-80 7/0");
  EXPECT_EQ(s.colourRuns(8), "1-34 4/0, 35-80 7/0");
}

TEST(WeakAcidStrongBase, AnionFromTheQuadraticWorkedExample) {
  // a = 10000, b = -3001, c = 200: the plus-sign root first, each with its ratio.
  MenuRun s{10, typed("1E-10,.1,.2,")};
  s.expectRows(11,
               {"", "", "[RO-] =  .2001998    [RO-]/[ROH] =-1.998006     or",
                "[RO-] =  9.990022E-02    [RO-]/[ROH] = 1001.148 ", "", kContinuePromptWithBlank});
  EXPECT_EQ(s.colourRuns(13), "1-50 2/0, 51-80 7/0");
}

TEST(WeakAcidStrongBase, AnionRootsAndRatios) {
  // K = 100: a = 100, b = -5, c = .03; roots .0430278 and .0069722.
  MenuRun s{10, typed("1E-12,.01,.03,")};
  s.expectRows(13, {"[RO-] =  4.302775E-02    [RO-]/[ROH] =-1.302776     or",
                    "[RO-] =  6.972244E-03    [RO-]/[ROH] = 2.302776 "});
}

TEST(WeakAcidStrongBase, EachCaseComputesItsQuantity) {
  struct Case {
    const char* line;
    std::string result;
  };
  const Case cases[] = {
      // All four typed: Ka is recomputed and the typed one is not used.
      {"5,.1,.2,.05", "Ka=  6.666666E-14 "},
      // Ka and [RO-] both blank: case Ka, with the value 0.
      {",.1,.2,", "Ka=  0 "},
      {"1E-10,,.2,.05", "[ROH]=  5.003333E-02 "},
      {"1E-10,.1,,.05", "[OH-]=  .0501 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{10, typed(c.line)};
    s.expectRows(11, {c.result, "", kContinuePromptWithBlank});
  }
}

TEST(WeakAcidStrongBase, WarningsAtColumn25) {
  struct Case {
    const char* line;
    std::string result;
    std::string warning;
  };
  const Case cases[] = {
      // [RO-] above both amounts: one warning line only.
      {",.1,.2,.3", "Ka=  1.5E-13 ", "S*I*C*K*O  (Silly Input Causes Krazy Output)"},
      {"1E-10,,.2,.3", "[ROH]=  .2997 ",
       "GARBLE  (Goofy Arguments Return Bizarre, Laughable Estimates)"},
      {"1E-10,.1,,.2", "[OH-]=  .1998 ", "F*I*G*O (Foolish Input - Garbage Output)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{10, typed(c.line)};
    if (c.warning.size() <= 56) {
      s.expectRows(11, {c.result, blanks(24) + c.warning, "", kContinuePromptWithBlank});
    } else {
      // Too long for columns 25-80: after the blanks up to column 25 the
      // warning starts the next row, like every item that does not fit.
      s.expectRows(11, {c.result, blanks(24), c.warning, "", kContinuePromptWithBlank});
    }
  }
}

TEST(WeakAcidStrongBase, AcidNotLimitingStartsAgain) {
  // Equal amounts are not limiting, in case Ka and in case [RO-].
  for (const char* line : {",.2,.2,.1", "1E-10,.3,.2,"}) {
    SCOPED_TRACE(line);
    MenuRun s{10, typed(line)};
    EXPECT_FALSE(s.ended);
    s.expectRows(11, {"", "[ROH] must be limiting!  ([ROH] must be less than [OH-])", ""});
    // The message stays until a key; then the pass starts again on a clear screen.
    MenuRun again{10, typed(line) + "x"};
    again.expectRows(10, {"? ", "", ""});
  }
}

TEST(WeakAcidStrongBase, NegativeDiscriminant) {
  // K = -1 with [ROH] = 1, [OH-] = 2: D = 1 - 6 + 1 < 0.
  MenuRun s{10, typed("-1E-14,1,2,")};
  s.expectRows(11, {"Roots are imaginary", "", kContinuePromptWithBlank});
}

TEST(WeakAcidStrongBase, ZeroDenominators) {
  // The label is printed before its value is computed; the message follows it.
  {  // [RO-] equal to [OH-] in case Ka.
    MenuRun s{10, typed(",.1,.2,.2")};
    EXPECT_FALSE(s.ended);
    s.expectRows(11, {"Ka= Division by zero. Check your data.", "Press any key to continue"});
    EXPECT_EQ(s.colourRuns(11), "1-4 2/0, 5-38 28/0, 39-80 7/0");
  }
  {  // [RO-] equal to [ROH] in case [OH-].
    MenuRun s{10, typed("1E-10,.1,,.1")};
    s.expectRows(11, {"[OH-]= Division by zero. Check your data."});
  }
  {  // Ka, [ROH] and [RO-] blank: zero over zero ends the program.
    MenuRun s{10, typed(",,.2,")};
    EXPECT_TRUE(s.ended);
    s.expectRows(11, {"Ka= Errorr number 6 "});
  }
}

TEST(WeakAcidStrongBase, OnlyLowerCaseCRepeats) {
  {
    ScreenSession s{",.1,.2,\rc"};
    EXPECT_FALSE(s.runScreen(weakAcidStrongBaseScreen));
    EXPECT_EQ(s.row(10), padRow("? "));
    EXPECT_EQ(s.row(11), padRow(""));
  }
  for (const char* key : {"C", "m"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string(",.1,.2,\r") + key};
    EXPECT_TRUE(s.runScreen(weakAcidStrongBaseScreen));
  }
}

}  // namespace
}  // namespace titralon::test
