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

const std::string kPrompt = "Press 'c' to continue, press 'm' to return to main menu";

std::string num(float v) {
  return formatNumber(v) + " ";
}

// Item 12 from the menu: the choice (row 9), then one typed line (row 10).
struct Item12 : ScreenSession {
  Item12(const std::string& choice, const std::string& typed)
      : ScreenSession{"12\r" + choice + "\r" + typed + "\r"} {
    ended = run();
  }
  bool ended = false;
};

TEST(ThermodynamicParameters, ChoicesAndColours) {
  Item12 s{"1", "10,1,25,50"};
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
    const char* typed;
    std::vector<std::string> rows;  // from the input row on
  };
  const Case cases[] = {
      {"1",
       "10,1,25,50",
       {"K1,K2,T1,T2(deg C):10,1,25,50", "delta H= -17.64246 kcal", "delta S= -54.59357 cal/deg",
        "", kPrompt}},
      // The value of dG starts the next print zone; no unit on this line.
      {"3",
       "-10,-20,25",
       {"dH(kcal), dS(cal/deg), T1(deg C):-10,-20,25", "K= 907.217    dG=-4.0368 ", "", kPrompt}},
      {"3", "0,0,25", {"dH(kcal), dS(cal/deg), T1(deg C):0,0,25", "K= 1          dG= 0 "}},
      {"4", "-5,25", {"dG(kcal), T(deg C):-5,25", "K= 4607.183 ", "", kPrompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Item12 s{c.choice, c.typed};
    s.expectRows(10, c.rows);
  }
}

TEST(ThermodynamicParameters, ComputedInSinglePrecision) {
  const double r = 1.988f;
  const auto f = [](double v) { return static_cast<float>(v); };
  const float t1 = f(10.0 + 273.16f), t2 = f(40.0 + 273.16f);
  const float dH = f(std::log(2.0 / 5.0) / (static_cast<double>(t1) - t2) * r * t1 * t2);
  const float dS = f((std::log(2.0) * r * t1 + dH) / t1);
  const float t = f(37.0 + 273.16f);
  const float dG2 = f(std::log(.25) * -r * t);
  const float k3 = f(std::exp(-(-3000.0 - t * 4.5) / (t * r)));
  const float dG3 = f((-3000.0 - t * 4.5) * 0.001f);
  const float k4 = f(std::exp(-1500.0 / (t * r)));
  struct Case {
    const char* choice;
    const char* typed;
    std::string result;
  };
  const Case cases[] = {
      {"1", "2,5,10,40", "delta H= " + num(f(dH * static_cast<double>(0.001f))) + "kcal"},
      {"2", ".25,37", "delta G= " + num(f(dG2 * static_cast<double>(0.001f))) + "kcal"},
      {"3", "-3,4.5,37",  // dG= at column 15
       "K=" + num(k3) + std::string(12 - num(k3).size(), ' ') + "dG=" + num(dG3)},
      {"4", "1.5,37", "K=" + num(k4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Item12 s{c.choice, c.typed};
    s.expectRows(11, {c.result});
  }
  Item12 s{"1", "2,5,10,40"};
  s.expectRows(12, {"delta S= " + num(dS) + "cal/deg"});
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
    const char* typed;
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
    SCOPED_TRACE(c.typed);
    Item12 s{c.choice, c.typed};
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
