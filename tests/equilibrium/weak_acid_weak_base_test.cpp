#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "equilibrium/screens.h"
#include "shell/number_format.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

const std::string kPrompt = "Press 'c' to continue, press 'm' to return to main menu ";

std::string num(float v) {
  return formatNumber(v) + " ";
}

// Item 11 from the menu with one typed line; the input is on row 16.
struct Item11 : ScreenSession {
  explicit Item11(const std::string& typed) : ScreenSession{"11\r" + typed + "\r"} {
    ended = run();
  }
  bool ended = false;
};

TEST(WeakAcidWeakBase, HeadingFromRow10) {
  Item11 s{"1E-5,1E-5,.1,.1,"};
  s.expectRows(9, {"", "For the reaction: ROH + B <===> RO- + BH+", "where [ROH] is limiting,", "",
                   "Enter: ", "Ka , Kb , [ROH]stoi , [B]stoi , [RO-]",
                   "leaving blank the variable to be calculated", "? 1E-5,1E-5,.1,.1,"});
  EXPECT_EQ(s.colourRuns(10), "1-41 9/0, 42-80 7/0");
  EXPECT_EQ(s.colourRuns(14), "1-37 4/0, 38-80 7/0");
}

TEST(WeakAcidWeakBase, AnionWorkedExample) {
  // The minus-sign root first, right under the input; no empty line before the prompt.
  Item11 s{"1E-5,1E-5,.1,.1,"};
  s.expectRows(17, {"[RO-] =  .0990105     or", "", "", "[RO-] =  .1010095 ", kPrompt});
  EXPECT_EQ(s.colourRuns(17), "1-24 2/0, 25-80 7/0");
}

TEST(WeakAcidWeakBase, AnionRootsWithoutCancellation) {
  // Exact roots for the single-precision entries and K = Ka * Kb * 1E14 as
  // stored (python3 with mpmath at 60 digits), minus-sign root first. A value
  // in brackets is the textbook one in single precision, printed where it is
  // within 1 % of the exact value and replaced where it is not.
  struct Case {
    const char* typed;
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
    SCOPED_TRACE(c.typed);
    Item11 s{c.typed};
    s.expectRows(17, {std::string("[RO-] = ") + c.minus + "     or", "", "",
                      std::string("[RO-] = ") + c.plus + " ", kPrompt});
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
  for (const auto& [typed, first] : cases) {
    SCOPED_TRACE(typed);
    Item11 s{typed};
    EXPECT_FALSE(s.ended);
    s.expectRows(17, {first, "", "", "[RO-] = Division by zero. Check your data.",
                      "Press any key to continue"});
  }
}

TEST(WeakAcidWeakBase, EachCaseComputesItsQuantity) {
  // Each formula in double from the single-precision inputs, stored in single.
  const double x = .05f, ka = 1E-4f, kb = 1E-6f, acid = .1f, base = .2f, k14 = 1E14f;
  const auto f = [](double v) { return static_cast<float>(v); };
  struct Case {
    const char* typed;
    std::string result;
  };
  const Case cases[] = {
      // All five typed: Ka recomputed. Its label is in capitals.
      {"7,1E-6,.1,.2,.05", "KA = " + num(f(x * x / ((base - x) * (acid - x) * k14 * kb)))},
      {"1E-4,,.1,.2,.05", "Kb = " + num(f(x * x / ((base - x) * (acid - x) * k14 * ka)))},
      {"1E-4,1E-6,,.2,.05", "ROH = " + num(f(x * x / ((base - x) * k14 * kb * ka) + x))},
      {"1E-4,1E-6,.1,,.05", "B = " + num(f(x * x / ((acid - x) * k14 * kb * ka) + x))},
      // No limiting check and no warnings: [RO-] above [ROH].
      {"1E-4,1E-6,,.2,.15", "ROH = " + num(f(.15f * .15 / ((base - .15f) * k14 * kb * ka) + .15f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Item11 s{c.typed};
    s.expectRows(17, {"", "", c.result, "", kPrompt});
  }
}

TEST(WeakAcidWeakBase, Failures) {
  {  // x equal to [B] in case Ka.
    Item11 s{",1E-5,.1,.2,.2"};
    EXPECT_FALSE(s.ended);
    s.expectRows(19, {"KA = Division by zero. Check your data.", "Press any key to continue"});
  }
  {  // K exactly 1 makes a = 0; with b > 0 the minus-sign root is -2b / 0.
    Item11 s{"1E-7,1E-7,-.1,-.1,"};
    EXPECT_FALSE(s.ended);
    s.expectRows(17, {"[RO-] = Division by zero. Check your data."});
  }
  {  // A negative K with equal amounts gives a negative discriminant.
    Item11 s{"-1E-5,1E-5,.1,.1,"};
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
