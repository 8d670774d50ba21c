// SPDX-License-Identifier: MIT
// Tests of the least-squares line calculator and screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {

using math::leastSquaresLineScreen;
namespace {

const std::string kIntro =
    "For an equation, y=mx +b, calculates the least squares slope, m, the intercept,b";
const std::string kInstructionY =
    "To calculate a y value from an x value enter 'y'.          To continue press";
const std::string kInstructionX =
    "To calculate an x value from a y value enter 'x'.          'enter'.";

// Keys that type the pairs (0,0), (1,1), (2,1) and answer no to editing and
// saving. For these points m = 1/2, b = 1/6 and sigma = sqrt(1/24) =
// .2041241 (the residuals are -1/6, 1/3, -1/6), 40.82483 % of m.
const std::string kTypedPairs = "k\r3\r0\r0\r1\r1\r2\r1\rnn";

TEST(LeastSquaresLineScreen, IntroductionAndQuestionsOnTheClearedScreen) {
  ScreenSession s{"k\r"};
  s.runScreen(leastSquaresLineScreen);
  s.expectRows(
      9, {"", kIntro, "and gives a rough plot of the data.",
          "Use data from a file or from the keyboard? (f/k)", "? k", "How many data pairs:", ""});
  EXPECT_EQ(s.colourRuns(10), "1-80 2/0");
  EXPECT_EQ(s.colourRuns(11), "1-35 2/0, 36-80 7/0");
  EXPECT_EQ(s.colourRuns(14), "1-80 7/0");
}

TEST(LeastSquaresLineScreen, PairsListingPlotAndResult) {
  ScreenSession s{kTypedPairs};
  s.runScreen(leastSquaresLineScreen);
  // The screen has scrolled; the evaluation prompt waits on row 24.
  s.expectRows(1, {
                      " 3       2              1",
                      "Do you wish to edit the data? (y/n)",
                      "Save data? (y/n)",
                      " 1             |                        *            .",
                      "               |                                 .",
                      "               |                              .",
                      "               |                          .",
                      "               |                       .",
                      "               |                   .",
                      "               |                .",
                      "               |             .",
                      "               |         .",
                      "               |      .",
                      "               |  .",
                      "               |",
                      "               |",
                      " 0             |*",
                      "                --------------------------------------------------",
                      "                0                                               2",
                      // The zone after "%)" is column 57; the intercept's number
                      // no longer fits on the row.
                      "The slope, m= .5 , sigma= .2041241 ( 40.82483 %)        The intercept, b=",
                      " .1666667",
                      kInstructionY,
                      kInstructionX,
                      "(y/x/?)? ",
                  });
  // The result in green, the instructions in white; blanks that scrolling
  // brought in carry the colours of that moment.
  EXPECT_EQ(s.colourRuns(20), "1-73 2/0, 74-80 7/0");
  EXPECT_EQ(s.colourRuns(21), "1-80 2/0");
  EXPECT_EQ(s.colourRuns(22), "1-76 7/0, 77-80 2/0");
  EXPECT_EQ(s.colourRuns(23), "1-80 7/0");
}

TEST(LeastSquaresLineScreen, EvaluationLoopAndContinuePrompt) {
  ScreenSession s{kTypedPairs + "y\r4\rx\r2\r\r"};
  s.runScreen(leastSquaresLineScreen);
  // y = 4/2 + 1/6 = 2.1666667; x = (2 - 1/6) * 2 = 3.6666667.
  s.expectRows(11, {
                       "(y/x/?)? y",
                       " Enter x value:4",
                       "When x= 4 , y= 2.166667",
                       kInstructionY,
                       kInstructionX,
                       "(y/x/?)? x",
                       " Enter y value:2",
                       "When y= 2 , x= 3.666667",
                       kInstructionY,
                       kInstructionX,
                       "(y/x/?)? ",
                       "",
                       kContinuePrompt,
                       "",
                   });
}

TEST(LeastSquaresLineScreen, ATrendFarFromTheOriginPrintsEveryDigitRight) {
  // Yearly CO2 means (ppm), 2003-2009. Exact least squares of the stored
  // values (python3 with mpmath at 200 bits): m = 1.90607125, b = -3443.22751,
  // sigma = .0475500535 (2.49466296 %), y(2050) = 464.218558,
  // x(400) = 2016.30842. The single-precision sums alone printed m = 1.921718.
  ScreenSession s{
      "k\r7\r2003\r374.87\r2004\r376.03\r2005\r378.58\r2006\r380.47\r2007\r382.33\r"
      "2008\r384.25\r2009\r385.93\rnn"
      "y\r2050\rx\r400\r\r"};
  s.runScreen(leastSquaresLineScreen);
  const std::string screen = s.rows(1, 24);
  for (const char* row :
       {"The slope, m= 1.906071 , sigma= 4.755005E-02 ( 2.494663 %)", "The intercept, b=-3443.228",
        "When x= 2050 , y= 464.2186", "When y= 400 , x= 2016.308"}) {
    EXPECT_NE(screen.find(padRow(row)), std::string::npos) << row << "\n" << screen;
  }
}

TEST(LeastSquaresLineScreen, OnlyLowerCaseYAndXEvaluate) {
  for (const char* answer : {"Y", "X", "?", "yes"}) {
    SCOPED_TRACE(answer);
    ScreenSession s{kTypedPairs + answer + "\r"};
    s.runScreen(leastSquaresLineScreen);
    s.expectRows(21, {std::string("(y/x/?)? ") + answer, "", kContinuePrompt, ""});
  }
}

TEST(LeastSquaresLineScreen, TheInterceptStartsAtTheZoneAfterThePercentage) {
  struct Case {
    const char* keys;
    std::vector<std::string> rows;  // from row 20
  };
  // Rows up to the first instruction line, which stands on row 22.
  const Case cases[] = {
      // A perfect line: sigma 0; "%)" ends at 33, the intercept starts at 43.
      {"k\r3\r1\r2\r2\r4\r3\r6\rnn",
       {"The slope, m= 2 , sigma= 0 ( 0 %)         The intercept, b= 0 ", kInstructionY}},
      // "%)" ends at 48: the intercept starts at 57 (its number then wraps).
      {kTypedPairs.c_str(),
       {"The slope, m= .5 , sigma= .2041241 ( 40.82483 %)        The intercept, b=", " .1666667",
        kInstructionY}},
      // (0,0), (1,a), (2,a) with a = -.07662812: m = a/2, b = a/6 and sigma =
      // |a| sqrt(1/24); a negative slope gives a positive percentage, and the
      // cursor at column 63 after "%)" puts the intercept on the next line.
      {"k\r3\r0\r0\r1\r-.07662812\r2\r-.07662812\rnn",
       {"The slope, m=-3.831406E-02 , sigma= 1.564165E-02 ( 40.82483 %)",
        "The intercept, b=-1.277135E-02", kInstructionY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenSession s{c.keys};
    s.runScreen(leastSquaresLineScreen);
    s.expectRows(23 - static_cast<int>(c.rows.size()), c.rows);
  }
}

TEST(LeastSquaresLineScreen, RepeatKeyIsLowerCaseCOnly) {
  ScreenSession again{kTypedPairs + "\rc"};
  EXPECT_FALSE(again.runScreen(leastSquaresLineScreen));
  // Cleared and asked anew.
  again.expectRows(1, {""});
  again.expectRows(10, {kIntro, "and gives a rough plot of the data.",
                        "Use data from a file or from the keyboard? (f/k)", "? "});

  ScreenSession back{kTypedPairs + "\rC"};
  EXPECT_TRUE(back.runScreen(leastSquaresLineScreen));
}

// (1,1), (2,2), (3,1): m = 0, b = 4/3, v = 1/3 with divisor 2 and sigma =
// sqrt(1/3) / sqrt(2) = .40824829 (by hand); the single-precision formula's
// .4082482 is within 1 % and is printed. A slope of 0 has no percentage, and
// no x belongs to a y.
TEST(LeastSquaresLineScreen, ALevelLinePrintsItsSlopeOfZero) {
  ScreenSession s{"k\r3\r1\r1\r2\r2\r3\r1\rnnx\r2\r"};
  s.runScreen(leastSquaresLineScreen);
  const std::string result = "The slope, m= 0 , sigma= .4082483         The intercept, b= 1.333333";
  s.expectRows(
      15, {"                1                                               3", result,
           kInstructionY, kInstructionX, "(y/x/?)? x", " Enter y value:2",
           "The slope is 0: no x can be found from y.", kInstructionY, kInstructionX, "(y/x/?)? "});
  EXPECT_EQ(s.colourRuns(16), "1-" + std::to_string(result.size() + 1) + " 2/0, " +
                                  std::to_string(result.size() + 2) + "-80 7/0");
  EXPECT_EQ(s.colourRuns(21), "1-41 12/0, 42-80 7/0");
}

TEST(LeastSquaresLineScreen, NoLineShowsWhyThenTheMainMenu) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"k\r1\r2\r3\rnn", "Fewer than two points: no line can be drawn."},
      {"k\r2\r2\r3\r2\r5\rnn", "All x values are equal: no line can be drawn."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenSession s{std::string("19\r") + c.keys};
    EXPECT_FALSE(s.run());
    int last = 24;
    while (last > 1 && s.row(last) == padRow("")) --last;
    s.expectRows(last - 2, {"Save data? (y/n)", c.message, "Press any key to continue"});
    // A key, and the main menu.
    ScreenSession after{std::string("19\r") + c.keys + " "};
    after.run();
    EXPECT_TRUE(showsMainMenu(after));
  }
}

class LeastSquaresLineFiles : public InTemporaryFolder {};

TEST_F(LeastSquaresLineFiles, LoadedPairsAreNotOfferedForSaving) {
  writeFile("line.dat", " 3 \r\n 0             0 \r\n 1             1 \r\n 2             1 \r\n");
  ScreenSession asked{"f\rline.dat\r"};
  asked.runScreen(leastSquaresLineScreen);
  // One scroll: the edit question's line end left row 24.
  asked.expectRows(11, {"Use data from a file or from the keyboard? (f/k)", "? f",
                        "What is the name of the file? line.dat", "", "", "", "Current data file:",
                        " i       x(i)           y(i)", "        _____          _____",
                        " 1       0              0", " 2       1              1",
                        " 3       2              1", "Do you wish to edit the data? (y/n)"});
  // After "n" the plot follows at once: no "Save data? (y/n)".
  ScreenSession s{"f\rline.dat\rn"};
  s.runScreen(leastSquaresLineScreen);
  s.expectRows(2, {" 3       2              1", "Do you wish to edit the data? (y/n)",
                   " 1             |                        *            ."});
  EXPECT_EQ(fileNames(), std::vector<std::string>{"line.dat"});
}

}  // namespace
}  // namespace titralon::test
