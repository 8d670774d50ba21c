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

TEST(WeakAcidWeakBase, AnionComputedInSinglePrecision) {
  // Coefficients, discriminant and its square root each stored in single
  // precision; the minus-sign root loses digits to cancellation, so every
  // step matters.
  const double ka = 1E-4f, kb = 1E-6f, acid = .05f, base = .2f, k14 = 1E14f;
  const float a = static_cast<float>(static_cast<float>(ka * kb * k14) - 1.0);
  const float b = static_cast<float>(-ka * (acid + base) * kb * k14);
  const float c = static_cast<float>(ka * kb * k14 * base * acid);
  const float d = static_cast<float>(static_cast<double>(b) * b - 4.0 * a * c);
  const float root = std::sqrt(d);
  const float minus = static_cast<float>((-static_cast<double>(b) - root) / (2.0 * a));
  const float plus = static_cast<float>((-static_cast<double>(b) + root) / (2.0 * a));
  Item11 s{"1E-4,1E-6,.05,.2,"};
  s.expectRows(17, {"[RO-] = " + num(minus) + "    or", "", "", "[RO-] = " + num(plus), kPrompt});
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
  {  // a = 0 with positive amounts: -b - |b| = 0 over 0 ends the program.
    Item11 s{"1E-7,1E-7,.1,.1,"};
    EXPECT_TRUE(s.ended);
    s.expectRows(17, {"[RO-] = Errorr number 6 "});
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
