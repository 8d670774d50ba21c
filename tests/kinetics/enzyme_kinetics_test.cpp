// SPDX-License-Identifier: MIT
// Tests of the enzyme-kinetics calculator and screen.
#include "kinetics/enzyme_kinetics.h"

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

// Scripted keys drive the enzyme-kinetics screen, and the rows and colours they leave are compared
// with the expected text; the formulas behind the results are also called directly. The keys
// follow the order of the questions: the choice, Km and [I] for an inhibitor, file or keyboard,
// the points as Vo then [S], then the y/n answers. A session whose keys run out stops at the next
// question, so the length of the key string decides which moment is checked. Sessions started with
// run rather than runScreen need 17 first to reach this screen.
const std::string kChoice1 = "Enter '1' for a Lineweaver-Burk plot.";
const std::string kChoice2 = "Enter '2' for a Lineweaver-Burk plot with a competitive inhibitor.";

// The number of rows matters as well as the text: the introduction starts on row 13 and a blank
// row follows it, so these eight rows put the file-or-keyboard question on row 22, and the
// inhibitor's ten put it on row 24.
const std::vector<std::string> kPlainIntroduction = {
    "For the equation 1/Vo = Km/Vmax[S]  + 1/Vmax ",
    "",
    "      where Vo is the initial velocity,",
    "      Km is the Michaelis-Menten constant,",
    "      Vmax is the maximum initial velocity,",
    "      and [S] is the substrate concentration,",
    "",
    "calculates Km and Vmax from Vo and [S] values.",
};
const std::vector<std::string> kInhibitorIntroduction = {
    "For the equation 1/Vo = (Km/Vmax)(1+[I]/Ki) + 1/Vmax ",
    "",
    "      where Vo is the initial velocity,",
    "      Km is the Michaelis-Menten constant,",
    "      Vmax is the maximum initial velocity,",
    "      [S] is the substrate concentration,",
    "      [I] is the inhibitor concentration,",
    "      and Ki is the inhibitor constant, Ki=[E][I] /[EI]",
    "",
    "calculates Ki from Km, [I] and from Vo and [S] values.",
};

TEST(EnzymeKineticsScreen, TheChoiceRoundsToItsIntroduction) {
  struct Case {
    const char* typed;
    const std::vector<std::string>* introduction;  // none: straight to the prompt
  };
  // Halves round to the even number, so 1.5 and 2.5 both choose 2, and 3.4 rounds to 3. Numbers
  // other than 2 and 3, and an empty answer, fall back to the plain plot.
  const Case cases[] = {
      {"1", &kPlainIntroduction},
      {"0", &kPlainIntroduction},
      {"4", &kPlainIntroduction},
      {"", &kPlainIntroduction},
      {"2", &kInhibitorIntroduction},
      {"1.5", &kInhibitorIntroduction},
      {"2.5", &kInhibitorIntroduction},
      {"3", nullptr},
      {"3.4", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{std::string(c.typed) + "\r"};
    s.runScreen(enzymeKineticsScreen);
    std::vector<std::string> rows = {kChoice1, kChoice2, std::string("? ") + c.typed};
    if (c.introduction) {
      rows.insert(rows.end(), c.introduction->begin(), c.introduction->end());
      rows.insert(rows.end(), {"", "Use data from a file or from the keyboard? (f/k)? "});
    } else {
      rows.push_back(kEnterContinuePrompt);
      rows.push_back("");
    }
    s.expectRows(9, {""});
    s.expectRows(10, rows);
    if (c.introduction) {
      // The colour run covers the whole string including its trailing blank, so the plain heading
      // of 45 characters expects 9/0 in columns 1-45 and 7/0 from 46.
      const std::size_t first = c.introduction->front().size();
      EXPECT_EQ(s.colourRuns(13),
                "1-" + std::to_string(first) + " 9/0, " + std::to_string(first + 1) + "-80 7/0");
      EXPECT_EQ(s.colourRuns(13 + static_cast<int>(c.introduction->size()) + 1), "1-80 7/0");
    }
  }
}

TEST(EnzymeKineticsScreen, AChoiceOutsideZeroTo255IsRefused) {
  ScreenSession s{"17\r256\r"};
  EXPECT_FALSE(s.run());
  expectRowsToCursor(s, {"? 256", "Illegal function call (e.g. log(-1). Check your data.",
                         "Press any key to continue", ""});
}

// Results for points whose values in single precision and in exact
// arithmetic on the typed decimals (computed once outside the code) print
// the same seven digits.
TEST(EnzymeKineticsScreen, ResultsAndWhereThePromptGoes) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> end;
  };
  // Keyboard points take two n answers at the end, one for editing and one for saving. The label
  // row holds the smallest and largest 1/[S]: with [S] of 1, 3 and .6 these are 1/3 and 1/.6 =
  // 1.666667. A positive number prints with a blank where a negative one has its minus sign, hence
  // "Km= 1" but "Km=-.1426585".
  const Case cases[] = {
      // Vo = 2[S]/(1 + [S]): Vmax 2, Km 1; the prompt fits on the result line.
      {"plain, short",
       "1\rk\r3\r1\r1\r1.5\r3\r.75\r.6\rnn",
       {"                .3333333                                        1.666667",
        "Vmax= 2    Km= 1 " + kEnterContinuePrompt, ""}},
      // Seven-digit values: the prompt starts the next line.
      {"plain, long",
       "1\rk\r3\r4.1\r.4\r9.3\r6\r1.6\r6.8\rnn",
       {"Vmax= 2.661327    Km=-.1426585 ", kEnterContinuePrompt, ""}},
      // Apparent Km 1 with Km .5 and [I] 2: Ki = .5 / (1 - .5) * 2.
      {"inhibitor",
       "2\rk\r.5,2\r3\r1\r1\r1.5\r3\r.75\r.6\rnn",
       {"Vmax= 2    Ki= 2 ", kEnterContinuePrompt, ""}},
      {"inhibitor, long",
       "2\rk\r.31,.8\r3\r1\r.7\r1.4\r2.7\r8.3\r8.8\rnn",
       {"Vmax= 3.858629    Ki= .1360333 ", kEnterContinuePrompt, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s{c.keys};
    EXPECT_FALSE(s.runScreen(enzymeKineticsScreen));
    expectRowsToCursor(s, c.end);
  }
  // Relies on the plain, short case staying first: its result text is 17 characters, and the
  // prompt sharing row 23 must not take on the result's colour.
  ScreenSession shared{cases[0].keys};
  shared.runScreen(enzymeKineticsScreen);
  EXPECT_EQ(shared.colourRuns(23), "1-17 2/0, 18-80 7/0");
}

// Choice 3 reaches the prompt without any data. A small c clears the screen and asks for the
// choice again, where the keys run out and the result is false; a capital C leaves the screen with
// true.
TEST(EnzymeKineticsScreen, TheRepeatClearsTheScreen) {
  ScreenSession again{"3\rc"};
  EXPECT_FALSE(again.runScreen(enzymeKineticsScreen));
  again.expectRows(10, {kChoice1, kChoice2, "? ", ""});
  ScreenSession back{"3\rC"};
  EXPECT_TRUE(back.runScreen(enzymeKineticsScreen));
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one suite.
class EnzymeKineticsFiles : public InTemporaryFolder {};

TEST_F(EnzymeKineticsFiles, AnInhibitorFileSuppliesKmAndI) {
  // The first line holds the number of points, Km and [I]; each later line is one point, Vo before
  // [S].
  writeFile("inhibited.dat",
            " 3             .5            2 \r\n"
            " 1             1 \r\n"
            " 1.5           3 \r\n"
            " .75           .6 \r\n");
  ScreenSession s{"2\rf\rinhibited.dat\r"};
  s.runScreen(enzymeKineticsScreen);
  expectRowsToCursor(
      s, {"", "Use data from a file or from the keyboard? (f/k)? f",
          "What is the name of the file? inhibited.dat", "", "", "",
          "Current data file:", "Km= .5    [I]= 2", " i       Vo(i)          [S](i)",
          "        _____          _____", " 1       1              1", " 2       1.5            3",
          " 3       .75            .6", "Do you wish to edit the data? (y/n)", ""});

  // One n is enough here: points read from a file go from the edit question to the result with no
  // question about saving.
  ScreenSession result{"2\rf\rinhibited.dat\rn"};
  result.runScreen(enzymeKineticsScreen);
  expectRowsToCursor(result, {"Vmax= 2    Ki= 2 ", kEnterContinuePrompt, ""});
}

// The first two members given are the line's slope and intercept: Vmax is 1/intercept and the
// apparent Km is slope/intercept.
TEST(EnzymeKineticsFormulas, FailuresOfTheReciprocalsAndConstants) {
  EXPECT_EQ(conditionOf([] { reciprocal(0.0f); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] {
              maximumVelocity({1.0f, 0.0f, 0.0f, {}});
            }),
            Condition::DivisionByZero);
  // Zero over zero is reported as an overflow, unlike the reciprocal of zero above.
  EXPECT_EQ(conditionOf([] { michaelisConstant({0.0f, 0.0f, 0.0f, {}}); }), Condition::Overflow);
  // The apparent Km equals the typed one.
  EXPECT_EQ(conditionOf([] {
              inhibitorConstant({0.5f, 0.5f, 0.0f, {}}, 1.0f, 2.0f);
            }),
            Condition::DivisionByZero);
  EXPECT_FLOAT_EQ(inhibitorConstant({0.6f, 0.2f, 0.0f, {}}, 1.0f, 0.5f), 0.25f);  // 1/(3-1)*.5
}

// A constant that fails leaves no part of the result line: the message
// stands at the start of the row below the plot.
TEST(EnzymeKineticsScreen, AFailingConstantPrintsNoPartOfTheResult) {
  struct Case {
    const char* what;
    const char* keys;
    const char* labels;
  };
  // In the second case the points (1/[S], 1/Vo) are (1, 1) and (4, 2.5), so slope and intercept
  // are both .5. Vmax = 2 is valid there, yet it must not appear, so both constants have to be
  // worked out before either is printed.
  const Case cases[] = {
      // 1/Vo = 1/[S]: the line goes through the origin, Vmax = 1/0.
      {"intercept of zero", "17\r1\rk\r3\r1\r1\r2\r2\r4\r4\rnn",
       "                .25                                             1"},
      // Vmax 2 and an apparent Km of 1, the Km typed: Ki = 1 / (1 - 1).
      {"apparent Km equal to the typed one", "17\r2\rk\r1,1\r2\r1\r1\r.4\r.25\rnn",
       "                1                                               4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s{c.keys};
    EXPECT_FALSE(s.run());
    expectRowsToCursor(
        s, {c.labels, "Division by zero. Check your data.", "Press any key to continue", ""});
  }
}

// One substrate concentration throughout: all 1/[S] equal, no line.
TEST(EnzymeKineticsScreen, OneConcentrationGivesNoLine) {
  // Both points have [S] = 2, so 1/[S] is .5 twice. The message follows the save question
  // directly, with no plot labels between.
  ScreenSession s{"17\r1\rk\r2\r1\r2\r3\r2\rnn"};
  EXPECT_FALSE(s.run());
  expectRowsToCursor(s, {"Save data? (y/n)", "All x values are equal: no line can be drawn.",
                         "Press any key to continue", ""});
}

}  // namespace
}  // namespace titralon::test
