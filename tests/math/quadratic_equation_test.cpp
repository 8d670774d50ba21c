// SPDX-License-Identifier: MIT
// Tests of the quadratic-equation screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::math;
namespace {

// The screen from row 12 (the title) down, after one pass with the typed line.
struct Pass {
  const char* typed;
  std::vector<std::string> rows;  // from row 14 on
};

void expectPass(const Pass& p) {
  SCOPED_TRACE(p.typed);
  ScreenSession s{std::string("18\r") + p.typed + "\r"};
  s.run();
  EXPECT_EQ(s.row(11), padRow(""));
  EXPECT_EQ(s.row(12), padRow("For a quadratic equation, ax^2+bx+c=0"));
  EXPECT_EQ(s.row(13), padRow(std::string("Enter a,b,c:") + p.typed));
  s.expectRows(14, p.rows);
}

TEST(QuadraticEquation, WorkedExamples) {
  const Pass passes[] = {
      // Real roots come after an empty line.
      {"1,-3,2", {"", "First root is, x= 2", "Second root is, x= 1", "", kContinuePromptWithBlank}},
      // D = 0: the same root twice.
      {"1,2,1", {"", "First root is, x=-1", "Second root is, x=-1", "", kContinuePromptWithBlank}},
      // Complex roots follow the input line directly; the second line has no "+".
      {"1,2,5",
       {"Roots are imaginary", "First root is, x=-1 + 2 i", "Second root is, x=-1 -2 i", "",
        kContinuePromptWithBlank}},
      // a < 0: the first imaginary part is negative, the second has no sign.
      {"-1,2,-5",
       {"Roots are imaginary", "First root is, x= 1 +-2 i", "Second root is, x= 1  2 i", "",
        kContinuePromptWithBlank}},
      // b = 0: the real part is minus zero, shown as 0.
      {"1,0,4",
       {"Roots are imaginary", "First root is, x= 0 + 2 i", "Second root is, x= 0 -2 i", "",
        kContinuePromptWithBlank}},
  };
  for (const Pass& p : passes) expectPass(p);
}

TEST(QuadraticEquation, RealRootsWithoutCancellation) {
  // The exact roots of the single-precision coefficients, from python3 with
  // mpmath at 60 digits; the textbook formula in single precision prints the
  // values in brackets where it is more than 1 % off.
  const Pass passes[] = {
      // 0.90671775148509170 and -2.5733844181517584.
      {"3,5,-7", {"", "First root is, x= .9067178", "Second root is, x=-2.573385"}},
      // 9999.9998999999990 and 1.0000000100000002E-04 (0).
      {"1,-10000,1", {"", "First root is, x= 10000", "Second root is, x= .0001"}},
      // 99999.999990000000 and 1.0000000001000000E-05 (0).
      {"1,-1E5,1", {"", "First root is, x= 100000", "Second root is, x= .00001"}},
      // -1.0000000100000002E-04 (0) and -9999.9998999999990.
      {"1,1E4,1", {"", "First root is, x=-.0001", "Second root is, x=-10000"}},
      // -1.0000010474995938E-03 (-1.013279E-03) and -999.99895250150345.
      {"1E-3,1,1E-3", {"", "First root is, x=-1.000001E-03", "Second root is, x=-999.999"}},
      // a < 0: the plus-sign root is the smaller one, -2.9999999999820000E-06 (0),
      // and 500000.00000300000.
      {"-2,1E6,3", {"", "First root is, x=-.000003", "Second root is, x= 500000"}},
  };
  for (const Pass& p : passes) expectPass(p);
}

TEST(QuadraticEquation, ComplexRoots) {
  // Computed once with python3 (mpmath, 60 digits), each part rounded to
  // single precision: 2x^2 + 3x + 4 has the roots -.75 +- 1.198958 i
  // (sqrt(23) / 4).
  expectPass({"2,3,4",
              {"Roots are imaginary", "First root is, x=-.75 + 1.198958 i",
               "Second root is, x=-.75 -1.198958 i"}});
}

TEST(QuadraticEquation, ZeroAIsNoQuadratic) {
  ScreenSession s{"18\r\r"};  // all three blank
  s.run();
  EXPECT_EQ(s.row(13), padRow("Enter a,b,c:"));
  EXPECT_EQ(s.row(14), padRow("When a=0 it's not a quadratic equation"));
  EXPECT_EQ(s.colourRuns(14), "1-38 12/0, 39-80 2/0");
  EXPECT_EQ(s.row(15), padRow(""));
  EXPECT_EQ(s.row(16), padRow(kContinuePromptWithBlank));
  EXPECT_EQ(s.colourRuns(16), "1-56 7/0, 57-80 2/0");
}

TEST(QuadraticEquation, Colours) {
  ScreenSession s{"18\r1,-3,2\r"};
  s.run();
  EXPECT_EQ(s.colourRuns(12), "1-80 2/0");  // the title, and the green of the clearing
  EXPECT_EQ(s.colourRuns(13), "1-18 7/0, 19-80 2/0");
  EXPECT_EQ(s.colourRuns(15), "1-20 7/0, 21-80 2/0");
}

TEST(QuadraticEquation, RootPastSinglePrecisionShowsItsNumberThenWhatHappened) {
  // b = 2^33, so D and its root are exact: -b + sqrt(D) = 0, -b - sqrt(D) = -2^34
  // over 2a = 2E-30.
  ScreenSession s{"18\r1E-30,8589934592,0\r"};
  EXPECT_FALSE(s.run());  // waiting for the key that leads back to the menu
  EXPECT_EQ(s.row(15), padRow("First root is, x= 0"));
  EXPECT_EQ(s.row(16), padRow("Second root is, x=Errorr number 6"));
  EXPECT_EQ(s.row(17),
            padRow("A number is beyond the range this calculation can hold. Check your data."));
  EXPECT_EQ(s.row(18), padRow("Press any key to continue"));

  // A complex pair prints its real part and "+" before the imaginary part fails.
  ScreenSession complex{"18\r1E-40,0,1E38\r"};
  EXPECT_FALSE(complex.run());
  EXPECT_EQ(complex.row(15), padRow("First root is, x= 0 +Errorr number 6"));
}

TEST(QuadraticEquation, CoefficientsBeyondSinglePrecisionsSquaresAreScaled) {
  const struct {
    const char* typed;
    const char* first;
    const char* second;
  } cases[] = {
      // As 1, 1, 1: b^2 - 4ac would round to 0 in single precision.
      {"1E-30,1E-30,1E-30", "First root is, x=-.5 + .8660254 i",
       "Second root is, x=-.5 -.8660254 i"},
      {"1,1,1", "First root is, x=-.5 + .8660254 i", "Second root is, x=-.5 -.8660254 i"},
      // b^2 = 1E+40 overflows single precision; the roots are -1E-20 and -1.
      {"1E+20,1E+20,1", "First root is, x=-1E-20", "Second root is, x=-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{std::string("18\r") + c.typed + "\r"};
    EXPECT_FALSE(s.run());
    const std::string all = s.rows(14, 18);
    EXPECT_NE(all.find(padRow(c.first)), std::string::npos) << all;
    EXPECT_NE(all.find(padRow(c.second)), std::string::npos) << all;
  }
}

TEST(QuadraticEquation, OnlyLowerCaseCRepeats) {
  {
    ScreenSession s{"1,-3,2\rc"};
    EXPECT_FALSE(s.runScreen(quadraticEquationScreen));  // waiting for the next a, b, c
    EXPECT_EQ(s.row(12), padRow("For a quadratic equation, ax^2+bx+c=0"));
    EXPECT_EQ(s.row(13), padRow("Enter a,b,c:"));
    EXPECT_EQ(s.row(15), padRow(""));
  }
  for (const char* key : {"C", "m", "x"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("1,-3,2\r") + key};
    EXPECT_TRUE(s.runScreen(quadraticEquationScreen));
  }
}

}  // namespace
}  // namespace titralon::test
