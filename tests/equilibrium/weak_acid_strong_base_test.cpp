// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 10 is run from the menu with one typed line; the input is on row 10.
// The expected values of cases Ka, [ROH] and [OH-] were computed once with
// python3 (mpmath, 60 digits): the typed numbers and the constant 1E14
// rounded to single precision, the formula evaluated exactly and rounded to
// single precision once, printed to 7 significant digits.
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
  s.expectRows(11, {"", "", "[RO-] =  .2001998    [RO-]/[ROH] =-1.998006     or",
                    "[RO-] =  .0999002    [RO-]/[ROH] = 1000.998 ", "", kContinuePromptWithBlank});
  EXPECT_EQ(s.colourRuns(13), "1-50 2/0, 51-80 7/0");
}

TEST(WeakAcidStrongBase, AnionRootsAndRatiosWithoutCancellation) {
  // Exact values for the single-precision entries and K = Ka * 1E14 as stored
  // (python3 with mpmath at 60 digits): each root, then its ratio. A value
  // in brackets is the textbook one in single precision, printed where it
  // shows the exact value's digits and replaced where it does not.
  struct Case {
    const char* line;
    std::string first, second;
  };
  const Case cases[] = {
      // Acetic acid with NaOH. 0.10000000260122714 (9.999997E-02), ratio
      // -1.9999999777777804 (-2.000001); 0.050000000189502556 (5.000002E-02),
      // ratio 90000008.741104581 (-3355444).
      {"1.8E-05,.05,.1,", "[RO-] =  .1    [RO-]/[ROH] =-2     or",
       "[RO-] =  .05    [RO-]/[ROH] = 9.000001E+07 "},
      // 0.20000000498023222 (.2), ratio -1.9999999800000009 (-2);
      // 0.10000000049011614 (.1), ratio 100000002.49011610 (division by zero).
      {"1E-05,.1,.2,", "[RO-] =  .2    [RO-]/[ROH] =-2     or",
       "[RO-] =  .1    [RO-]/[ROH] = 1E+08 "},
      // No cancellation: every textbook value stands. 0.043027755682314799,
      // ratio -1.3027756352867053; 0.0069722434236155292, ratio 2.3027755905832217.
      {"1E-12,.01,.03,", "[RO-] =  4.302775E-02    [RO-]/[ROH] =-1.302776     or",
       "[RO-] =  6.972244E-03    [RO-]/[ROH] = 2.302776 "},
      // A root within 1 % whose ratio is not: 1.0000000000001 (1), ratio
      // -1.0001000099984734 (-1.0001); 9.9999997473777515E-05 (9.998172E-05),
      // ratio 9998999828010.4654 (5470.296).
      {".1,1E-4,1,", "[RO-] =  1    [RO-]/[ROH] =-1.0001     or",
       "[RO-] =  .0001    [RO-]/[ROH] = 9.998999E+12 "},
      // [OH-] one unit in the last place above [ROH]: the textbook discriminant
      // is -1.3107175E+16 ("Roots are imaginary"), the exact one 4.0055513E+12.
      // 0.10000010528482476, ratio -963441.26391188602 (-958699.1);
      // 0.099999905146088071, ratio 1037946.0685993860 (1032443).
      {".1,.1,.10000001,", "[RO-] =  .1000001    [RO-]/[ROH] =-963441.3     or",
       "[RO-] =  .0999999    [RO-]/[ROH] = 1037946 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{10, typed(c.line)};
    s.expectRows(11, {"", "", c.first, c.second, "", kContinuePromptWithBlank});
  }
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
  {  // Ka, [ROH] and [RO-] blank: zero over zero, an invalid operation.
    MenuRun s{10, typed(",,.2,")};
    EXPECT_FALSE(s.ended);
    s.expectRows(11, {"Ka= Errorr number 6 ",
                      "A number is beyond the range this calculation can hold. Check your data.",
                      "Press any key to continue"});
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
