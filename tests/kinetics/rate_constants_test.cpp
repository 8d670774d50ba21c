// SPDX-License-Identifier: MIT
// Tests of the rate-constants calculator and screen.
#include "kinetics/rate_constants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinetics/screens.h"
#include "points/point_set_session.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {

using namespace titralon::kinetics;
namespace {

const std::string kTimePrompt =
    "Time input will be seconds, minutes (m), or hours (h)?                          ";

TEST(RateConstantsScreen, TheOrderQuestionFollowsTheMenuWithoutClearing) {
  ScreenSession s{"15\r"};
  s.run();
  s.expectRows(18, {"                                                 33. Exit to DOS", "",
                    "Enter appropriate number:15", "Enter '1' for a first order rate calculation.",
                    "Enter '2' for a second order rate calculation.",
                    "Enter '3' for a zero order rate calculation.", "? "});
  EXPECT_EQ(s.colourRuns(21), "1-80 7/0");
}

TEST(RateConstantsScreen, TheChoiceRoundsToItsOrderAndItsIntroduction) {
  const std::vector<std::string> first = {
      "For the equation ln(1/1-x)=kt ,where x is the fraction reacted at time t,       ",
      "calculates k.",
      "",
      "",
      "",
      kTimePrompt,
      "Default is seconds. Enter:"};
  const std::vector<std::string> second = {
      "For the equation ln Bo(Ao-x)-ln Ao(Bo-x)=k2 t(Ao-Bo) where x is the fraction    ",
      "reacted at time t and Ao, Bo are the initial concentrations, calculates k2.",
      "When Ao=Bo then uses eqn.: x/(1-x) =k2 Ao t",
      "",
      "",
      "",
      kTimePrompt,
      "Default is seconds. Enter:"};
  const std::vector<std::string> zero = {
      "Calculates a zero order rate constant, ko=x/t, where x is the fraction reaction.",
      "",
      "",
      "",
      kTimePrompt,
      "Default is seconds. Enter:"};
  struct Case {
    const char* typed;
    const std::vector<std::string>& rows;
    int introColour;
  };
  const Case cases[] = {
      {"1", first, 7},   {"0", first, 7},  {"4", first, 7},    {"17", first, 7},   {"", first, 7},
      {"3.5", first, 7}, {"2", second, 9}, {"2.5", second, 9}, {"1.5", second, 9}, {"3", zero, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{std::string("15\r") + c.typed + "\r"};
    s.run();
    s.expectRows(1, {""});
    s.expectRows(10, c.rows);
    EXPECT_EQ(s.colourRuns(10), "1-80 " + std::to_string(c.introColour) + "/0");
    EXPECT_EQ(s.colourRuns(10 + static_cast<int>(c.rows.size()) - 2), "1-80 7/0");
  }
}

TEST(RateConstantsScreen, AChoiceOutsideZeroTo255IsRefused) {
  for (const char* typed : {"-1", "256", "-.6"}) {
    SCOPED_TRACE(typed);
    ScreenSession s{std::string("15\r") + typed + "\r"};
    EXPECT_FALSE(s.run());
    expectRowsToCursor(
        s, {std::string("? ") + typed, "Illegal function call (e.g. log(-1). Check your data.",
            "Press any key to continue", ""});
  }
  // Beyond the 16-bit range: the prompt's wrong answer, the first order.
  ScreenSession big{"15\r40000\r"};
  ScreenSession first{"15\r1\r"};
  EXPECT_FALSE(big.run());
  EXPECT_FALSE(first.run());
  EXPECT_EQ(big.rows(12, 25), first.rows(12, 25));
}

// Results for points whose values in single precision and in exact
// arithmetic (computed once in exact rationals and double, outside the code)
// print the same seven digits.
TEST(RateConstantsScreen, ResultLinesOfEachOrder) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> end;
  };
  const Case cases[] = {
      // y = ln(1/(1-x)) against t: k1 = .05808497, t(1/2) = ln 2 / k1.
      {"first order",
       "1\r\rk\r3\r.13\r8\r.22\r17\r.77\r32\rnn",
       {"                8                                               32",
        "k1= 5.808497E-02 /sec   sigma= 1.298749E-02      t(1/2)= 11.93333  sec",
        kEnterContinuePrompt, ""}},
      // Ao != Bo: k2 = m / (Ao - Bo); with Ao < Bo the divisor is negative,
      // and sigma is the magnitude of sigma / (Ao - Bo).
      {"second order, general",
       "2\r\rk\r3\r.1,.2\r.08\r25\r.17\r54\r.67\r58\rnn",
       {"                25                                              58",
        "k2= .1321915 l./mol. sec     sigma= .1087098 ", kEnterContinuePrompt, ""}},
      {"zero order",
       "3\r\r3\r.08\r25\r.17\r54\r.67\r58\r",
       {"                25                                              58",
        "ko= .0123741 /sec   sigma= 8.899226E-03 ", kEnterContinuePrompt, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s{c.keys};
    s.runScreen(rateConstantsScreen);
    expectRowsToCursor(s, c.end);
    const int result = s.console().cursorRow() - 2;
    const int length = static_cast<int>(c.end[1].size());
    EXPECT_EQ(s.colourRuns(result),
              "1-" + std::to_string(length) + " 2/0, " + std::to_string(length + 1) + "-80 7/0");
    // The prompt in white; the blanks after it scrolled in while green was set.
    EXPECT_EQ(s.colourRuns(result + 1), "1-56 7/0, 57-80 2/0");
  }
}

TEST(RateConstantsScreen, EqualConcentrationsListEachPointBeforeThePlot) {
  // y = x / (1 - x); k2 = m / Ao.
  ScreenSession s{"2\r\rk\r3\r.1,.1\r.32\r2\r.53\r28\r.92\r47\rnn"};
  s.runScreen(rateConstantsScreen);
  s.expectRows(1, {"Do you wish to edit the data? (y/n)", "Save data? (y/n)",
                   "x( 1 )= .32 y( 1 )= .4705882 ", "x( 2 )= .53 y( 2 )= 1.127659 ",
                   "x( 3 )= .92 y( 3 )= 11.5 ",
                   " 11.5          |                                                *     ."});
  expectRowsToCursor(s, {"k2= 2.32032 l./mol. sec     sigma= 1.02874 ", kEnterContinuePrompt, ""});
}

TEST(RateConstantsScreen, OnlyExactlyMAndHConvertTheTimes) {
  // The times show in the plot's x labels, in seconds.
  struct Case {
    const char* unit;
    const char* labels;
  };
  const Case cases[] = {
      {"m", "                480                                             1920"},
      {"h", "                28800                                           115200"},
      {"M", "                8                                               32"},
      {"min", "                8                                               32"},
      {"s", "                8                                               32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    ScreenSession s{std::string("1\r") + c.unit + "\rk\r3\r.13\r8\r.22\r17\r.77\r32\rnn"};
    s.runScreen(rateConstantsScreen);
    s.expectRows(s.console().cursorRow() - 3, {c.labels});
  }
}

TEST(RateConstantsScreen, TheRepeatAsksTheOrderBelowTheResults) {
  // Two points on the line x = t / 20: ko = .05, sigma 0.
  ScreenSession again{"3\r\r2\r.25\r5\r.5\r10\rc"};
  EXPECT_FALSE(again.runScreen(rateConstantsScreen));
  expectRowsToCursor(again, {"ko= .05 /sec   sigma= 0 ", kEnterContinuePrompt,
                             "Enter '1' for a first order rate calculation.",
                             "Enter '2' for a second order rate calculation.",
                             "Enter '3' for a zero order rate calculation.", "? "});

  for (const char* key : {"C", "m"}) {
    ScreenSession back{std::string("3\r\r2\r.25\r5\r.5\r10\r") + key};
    EXPECT_TRUE(back.runScreen(rateConstantsScreen));
  }
}

// Points all at one time give no line: the reason, a key, the main menu, and
// no result line. The points were saved first (the save comes before the fit).
TEST(RateConstantsScreen, PointsAtOneTimeGiveNoLineAndLeadBackToTheMenu) {
  const std::string message = "All x values are equal: no line can be drawn.";
  for (const char* keys : {"1\r\rk\r2\r.1\r5\r.2\r5\rnn", "2\r\rk\r2\r.1,.2\r.1\r5\r.2\r5\rnn",
                           "3\r\r2\r.1\r5\r.2\r5\r"}) {
    SCOPED_TRACE(keys);
    ScreenSession s{std::string("15\r") + keys};
    EXPECT_FALSE(s.run());
    expectRowsToCursor(s, {message, "Press any key to continue", ""});
    ScreenSession after{std::string("15\r") + keys + " "};
    after.run();
    EXPECT_TRUE(showsMainMenu(after));
  }
}

// A value of the result line that fails leaves no part of the line: the
// message stands at the start of the row below the plot.
TEST(RateConstantsScreen, AFailingResultValuePrintsNoPartOfItsLine) {
  struct Case {
    const char* what;
    const char* keys;
  };
  const Case cases[] = {
      // The same fraction at both times: level points, k1 = 0, no half-life.
      {"first order, level points", "1\r\rk\r2\r.5\r1\r.5\r2\rnn"},
      // Ao = Bo = 0: k2 = m / Ao.
      {"second order, Ao = Bo = 0", "2\r\rk\r2\r0,0\r.1\r1\r.2\r2\rnn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s{std::string("15\r") + c.keys};
    EXPECT_FALSE(s.run());
    expectRowsToCursor(s, {"                --------------------------------------------------",
                           "                1                                               2",
                           "Division by zero. Check your data.", "Press any key to continue", ""});
  }
}

class RateConstantsFiles : public InTemporaryFolder {};

TEST_F(RateConstantsFiles, SavedTimesAreAsTypedAndConvertedAfterwards) {
  ScreenSession s{"1\rm\rk\r2\r.5\r1\r.75\r2\rnyrates.dat\r"};
  s.runScreen(rateConstantsScreen);
  EXPECT_EQ(readFile("rates.dat"),
            " 2 \r\n"
            " .5            1 \r\n"
            " .75           2 \r\n");
  // The fit uses 60 s and 120 s.
  s.expectRows(s.console().cursorRow() - 3,
               {"                60                                              120"});
}

TEST_F(RateConstantsFiles, AFractionOfOneFromAFileDividesByZero) {
  // First order: 1 / (1 - x); second order with Ao = Bo: x / (1 - x).
  writeFile("first.dat", " 2 \r\n .5  10 \r\n 1  20 \r\n");
  writeFile("second.dat", " 2   .1  .1 \r\n .5  10 \r\n 1  20 \r\n");
  for (const char* order : {"1", "2"}) {
    SCOPED_TRACE(order);
    const std::string file = std::string(order) == "1" ? "first.dat" : "second.dat";
    ScreenSession s{std::string("15\r") + order + "\r\rf\r" + file + "\rn"};
    EXPECT_FALSE(s.run());
    expectRowsToCursor(s, {"Division by zero. Check your data.", "Press any key to continue", ""});
  }
}

TEST(RateConstantFormulas, LinearFormsAndTheirFailures) {
  EXPECT_FLOAT_EQ(firstOrderY(0.75f), 1.3862944f);  // ln 4
  EXPECT_FLOAT_EQ(equalConcentrationY(0.75f), 3.0f);
  // ln((.1 - .05) * .2) - ln((.2 - .05) * .1) = ln(.01 / .015) = ln(2/3)
  EXPECT_FLOAT_EQ(secondOrderY(0.5f, 0.1f, 0.2f), -0.40546510f);
  EXPECT_EQ(conditionOf([] { firstOrderY(1.0f); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] { firstOrderY(1.5f); }), Condition::IllegalFunctionCall);
  EXPECT_EQ(conditionOf([] { equalConcentrationY(1.0f); }), Condition::DivisionByZero);
  // Bo - x*Ao <= 0, or Ao - x*Ao <= 0: the logarithm of a number not positive.
  EXPECT_EQ(conditionOf([] { secondOrderY(0.5f, 0.4f, 0.2f); }), Condition::IllegalFunctionCall);
  EXPECT_EQ(conditionOf([] { secondOrderY(1.0f, 0.1f, 0.2f); }), Condition::IllegalFunctionCall);
  EXPECT_EQ(secondsPerUnit("m"), 60.0f);
  EXPECT_EQ(secondsPerUnit("h"), 3600.0f);
  for (const char* unit : {"", "s", "M", "H", "min", "hours"})
    EXPECT_EQ(secondsPerUnit(unit), 1.0f);
}

}  // namespace
}  // namespace titralon::test
