#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 12 is run from the menu with the choice (row 9), then one typed line
// (row 10).
namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

TEST(ThermodynamicParameters, ChoicesAndColours) {
  MenuRun s{12, typed("1", "10,1,25,50")};
  s.expectRows(1, {"", "", "", "",
                   "To calculate dH and dS from equilibrium constants at 2 temperatures, enter '1'",
                   "To calculate dG~ from an equilibrium constant enter '2'",
                   "To calculate an equilibrium constant  from dH and dS values enter '3'",
                   "To calculate an equilibrium constant from dG enter '4'", "? 1"});
  EXPECT_EQ(s.colourRuns(5), "1-80 9/0");
  EXPECT_EQ(s.colourRuns(9), "1-80 9/0");              // the choice is typed in light blue
  EXPECT_EQ(s.colourRuns(10), "1-29 7/0, 30-80 9/0");  // the values in white
  EXPECT_EQ(s.colourRuns(11), "1-23 2/0, 24-80 9/0");  // results in green
  EXPECT_EQ(s.colourRuns(14), "1-55 7/1, 56-80 9/0");  // the prompt, white on blue
}

TEST(ThermodynamicParameters, WorkedExamples) {
  struct Case {
    const char* choice;
    const char* line;
    std::vector<std::string> rows;  // from the input row on
  };
  const Case cases[] = {
      {"1",
       "10,1,25,50",
       {"K1,K2,T1,T2(deg C):10,1,25,50", "delta H= -17.64246 kcal", "delta S= -54.59357 cal/deg",
        "", kContinuePrompt}},
      // The value of dG starts the next print zone; no unit on this line.
      {"3",
       "-10,-20,25",
       {"dH(kcal), dS(cal/deg), T1(deg C):-10,-20,25", "K= 907.217    dG=-4.0368 ", "",
        kContinuePrompt}},
      {"3", "0,0,25", {"dH(kcal), dS(cal/deg), T1(deg C):0,0,25", "K= 1          dG= 0 "}},
      {"4", "-5,25", {"dG(kcal), T(deg C):-5,25", "K= 4607.183 ", "", kContinuePrompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{12, typed(c.choice, c.line)};
    s.expectRows(10, c.rows);
  }
}

TEST(ThermodynamicParameters, EachOptionAtAnotherTemperature) {
  // Computed once with python3 (mpmath, 60 digits): typed numbers and the
  // constants 273.16, 1.988, 1000 and .001 rounded to single precision, each
  // formula evaluated exactly and rounded to single precision where the value
  // is stored (the temperatures in kelvin, the energies in cal, the values
  // printed), printed to 7 significant digits. dH = 5384.268 cal, so dS takes
  // the rounded dH.
  struct Case {
    const char* choice;
    const char* line;
    std::vector<std::string> rows;  // from row 11
  };
  const Case cases[] = {
      {"1", "2,5,10,40", {"delta H=  5.384268 kcal", "delta S=  20.39291 cal/deg"}},
      {"2", ".25,37", {"delta G=  .8547865 kcal"}},
      {"3", "-3,4.5,37", {"K= 1247.613   dG=-4.39572 "}},  // dG= at column 15
      {"4", "1.5,37", {"K= .0877992 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{12, typed(c.choice, c.line)};
    s.expectRows(11, c.rows);
  }
}

TEST(ThermodynamicParameters, ChoiceRoundsToTheNearestOption) {
  struct Case {
    const char* choice;
    const char* prompt;
  };
  const Case cases[] = {
      {"", "K1,K2,T1,T2(deg C):"},
      {"0", "K1,K2,T1,T2(deg C):"},
      {"5", "K1,K2,T1,T2(deg C):"},
      {"255", "K1,K2,T1,T2(deg C):"},
      {"1.5", "K, T(deg. C):"},
      {"2.5", "K, T(deg. C):"},
      {"3", "dH(kcal), dS(cal/deg), T1(deg C):"},
      {"3.5", "dG(kcal), T(deg C):"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    ScreenSession s{std::string("12\r") + c.choice + "\r"};
    s.run();
    EXPECT_EQ(s.row(10), padRow(c.prompt));
  }
}

TEST(ThermodynamicParameters, ChoiceOutOfRange) {
  for (const char* choice : {"-1", "256"}) {
    SCOPED_TRACE(choice);
    ScreenSession s{std::string("12\r") + choice + "\r"};
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.row(10), padRow("Illegal function call (e.g. log(-1). Check your data."));
  }
  ScreenSession s{"12\r40000\r"};
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.row(10), padRow("Errorr number 6 "));
}

TEST(ThermodynamicParameters, Failures) {
  struct Case {
    const char* choice;
    const char* line;
    bool ends;
    std::string row11;
  };
  const Case cases[] = {
      // T1 = T2 with K1 different from K2.
      {"1", "10,1,25,25", false, "Division by zero. Check your data."},
      {"1", "10,0,25,50", false, "Division by zero. Check your data."},
      // K1 = K2 = 0: zero over zero.
      {"1", "0,0,25,50", true, "Errorr number 6 "},
      {"1", "0,1,25,50", false, "Illegal function call (e.g. log(-1). Check your data."},
      {"2", "-1,25", false, "Illegal function call (e.g. log(-1). Check your data."},
      // A temperature of -273.16 deg C.
      {"4", "-5,-273.16", false, "Division by zero. Check your data."},
      {"3", "-10,0,-273.16", false, "Division by zero. Check your data."},
      // exp of a large argument.
      {"4", "-1000,25", true, "Errorr number 6 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuRun s{12, typed(c.choice, c.line)};
    EXPECT_EQ(s.ended, c.ends);
    EXPECT_EQ(s.row(11), padRow(c.row11));
  }
}

TEST(ThermodynamicParameters, BothCsRepeat) {
  for (const char* key : {"c", "C"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("2\r10,25\r") + key};
    EXPECT_FALSE(s.runScreen(thermodynamicParametersScreen));
    EXPECT_EQ(s.row(9), padRow("? "));
    EXPECT_EQ(s.row(10), padRow(""));
    EXPECT_EQ(s.colourRuns(13), "1-80 9/0");  // cleared in black again
  }
  ScreenSession s{"2\r10,25\rm"};
  EXPECT_TRUE(s.runScreen(thermodynamicParametersScreen));
}

}  // namespace
}  // namespace titralon::test
