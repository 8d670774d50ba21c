#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "shell/number_format.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

const std::string kPrompt = "Press 'c' to continue, press 'm' to return to main menu ";

// A number as printed: the standard format and its blank.
std::string num(float v) {
  return formatNumber(v) + " ";
}

// Item 10 from the menu with one typed line; the input is on row 10.
struct Item10 : ScreenSession {
  explicit Item10(const std::string& typed, const std::string& more = "")
      : ScreenSession{"10\r" + typed + "\r" + more} {
    ended = run();
  }
  bool ended = false;
};

TEST(WeakAcidStrongBase, Heading) {
  Item10 s{"1E-10,.1,.2,"};
  s.expectRows(1, {"", "", "", "For the reaction: ROH + OH- <===> RO-", "where [ROH] is limiting,",
                   "", "Enter: ", "Ka , [ROH]stoi , [OH-]stoi , [RO-]",
                   "leaving blank the variable to be calculated", "? 1E-10,.1,.2,"});
  EXPECT_EQ(s.colourRuns(4), "1-37 9/0, 38-80 7/0");
  EXPECT_EQ(s.colourRuns(8), "1-34 4/0, 35-80 7/0");
}

TEST(WeakAcidStrongBase, AnionFromTheQuadraticWorkedExample) {
  // a = 10000, b = -3001, c = 200: the plus-sign root first, each with its ratio.
  Item10 s{"1E-10,.1,.2,"};
  s.expectRows(11, {"", "", "[RO-] =  .2001998    [RO-]/[ROH] =-1.998006     or",
                    "[RO-] =  9.990022E-02    [RO-]/[ROH] = 1001.148 ", "", kPrompt});
  EXPECT_EQ(s.colourRuns(13), "1-50 2/0, 51-80 7/0");
}

TEST(WeakAcidStrongBase, AnionComputedInSinglePrecision) {
  const float ka = 1E-12f, acid = .01f, oh = .03f;
  const float a = ka * 1E14f;
  const float b = -ka * 1E14f * acid - ka * 1E14f * oh - 1.0f;
  const float c = ka * 1E14f * acid * oh;
  const float d = b * b - 4.0f * a * c;
  const float x1 = (-b + std::sqrt(d)) / (2.0f * a);
  const float x2 = (-b - std::sqrt(d)) / (2.0f * a);
  Item10 s{"1E-12,.01,.03,"};
  s.expectRows(13, {"[RO-] = " + num(x1) + "   [RO-]/[ROH] =" + num(x1 / (acid - x1)) + "    or",
                    "[RO-] = " + num(x2) + "   [RO-]/[ROH] =" + num(x2 / (acid - x2))});
}

TEST(WeakAcidStrongBase, EachCaseComputesItsQuantity) {
  struct Case {
    const char* typed;
    std::string result;
  };
  const Case cases[] = {
      // All four typed: Ka is recomputed and the typed one is not used.
      {"5,.1,.2,.05", "Ka= " + num(.05f / ((.2f - .05f) * (.1f - .05f) * 1E14f))},
      // Ka and [RO-] both blank: case Ka, with the value 0.
      {",.1,.2,", "Ka=  0 "},
      {"1E-10,,.2,.05", "[ROH]= " + num(.05f + .05f / ((.2f - .05f) * 1E14f * 1E-10f))},
      {"1E-10,.1,,.05", "[OH-]= " + num(.05f + .05f / ((.1f - .05f) * 1E14f * 1E-10f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Item10 s{c.typed};
    s.expectRows(11, {c.result, "", kPrompt});
  }
}

TEST(WeakAcidStrongBase, WarningsAtColumn25) {
  struct Case {
    const char* typed;
    std::string result;
    std::string warning;
  };
  const Case cases[] = {
      // [RO-] above both amounts: one warning line only.
      {",.1,.2,.3", "Ka= " + num(.3f / ((.2f - .3f) * (.1f - .3f) * 1E14f)),
       "S*I*C*K*O  (Silly Input Causes Krazy Output)"},
      {"1E-10,,.2,.3", "[ROH]= " + num(.3f + .3f / ((.2f - .3f) * 1E14f * 1E-10f)),
       "GARBLE  (Goofy Arguments Return Bizarre, Laughable Estimates)"},
      {"1E-10,.1,,.2", "[OH-]= " + num(.2f + .2f / ((.1f - .2f) * 1E14f * 1E-10f)),
       "F*I*G*O (Foolish Input - Garbage Output)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Item10 s{c.typed};
    if (c.warning.size() <= 56) {
      s.expectRows(11, {c.result, std::string(24, ' ') + c.warning, "", kPrompt});
    } else {
      // Too long for columns 25-80: after the blanks up to column 25 the
      // warning starts the next row, like every item that does not fit.
      s.expectRows(11, {c.result, std::string(24, ' '), c.warning, "", kPrompt});
    }
  }
}

TEST(WeakAcidStrongBase, AcidNotLimitingStartsAgain) {
  // Equal amounts are not limiting, in case Ka and in case [RO-].
  for (const char* typed : {",.2,.2,.1", "1E-10,.3,.2,"}) {
    SCOPED_TRACE(typed);
    Item10 s{typed};
    EXPECT_FALSE(s.ended);
    s.expectRows(11, {"", "[ROH] must be limiting!  ([ROH] must be less than [OH-])", ""});
    // The message stays until a key; then the pass starts again on a clear screen.
    Item10 again{typed, "x"};
    again.expectRows(10, {"? ", "", ""});
  }
}

TEST(WeakAcidStrongBase, NegativeDiscriminant) {
  // K = -1 with [ROH] = 1, [OH-] = 2: D = 1 - 6 + 1 < 0.
  Item10 s{"-1E-14,1,2,"};
  s.expectRows(11, {"Roots are imaginary", "", kPrompt});
}

TEST(WeakAcidStrongBase, ZeroDenominators) {
  // The label is printed before its value is computed; the message follows it.
  {  // [RO-] equal to [OH-] in case Ka.
    Item10 s{",.1,.2,.2"};
    EXPECT_FALSE(s.ended);
    s.expectRows(11, {"Ka= Division by zero. Check your data.", "Press any key to continue"});
    EXPECT_EQ(s.colourRuns(11), "1-4 2/0, 5-38 28/0, 39-80 7/0");
  }
  {  // [RO-] equal to [ROH] in case [OH-].
    Item10 s{"1E-10,.1,,.1"};
    s.expectRows(11, {"[OH-]= Division by zero. Check your data."});
  }
  {  // Ka, [ROH] and [RO-] blank: zero over zero ends the program.
    Item10 s{",,.2,"};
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
