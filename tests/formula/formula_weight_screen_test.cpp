// SPDX-License-Identifier: MIT
// Tests of the formula-weight screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula_weight.h"
#include "formula/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

// One successful run from the main menu: 25 picks the screen and the next line answers the formula
// question. The script ends there, so the rows are read while the continue prompt waits for a key.
TEST(FormulaWeightScreen, DrawsTheFormAndTheResultForC2H4O2) {
  ScreenSession s{
      "25\r"
      "C2H4O2\r"};
  s.run();
  s.expectRows(1, {
                      "",
                      "",
                      "**********************************",
                      " FORMULA WEIGHT AND % COMPOSITION ",
                      "**********************************",
                      "",
                      "",
                      "Enter a molecular formula, e.g. C2H4O2",
                      "or a condensed structural formula e.g. CH3COOH :",
                      "",
                      "? C2H4O2",
                  });
  s.expectRows(12, {"M.W.= 60.05256 ", "", "%C= 40.00163 ", "%H= 6.713719 ", "%O= 53.28466 ", "",
                    "", kContinuePrompt, ""});
  // Each run is written as first-last column, then foreground/background. The title is 34
  // characters wide, so its colour ends at column 34 and the rest of the 80 columns stays 7/0.
  EXPECT_EQ(s.colourRuns(3), "1-34 6/0, 35-80 7/0");
  EXPECT_EQ(s.colourRuns(4), "1-34 10/6, 35-80 7/0");
  EXPECT_EQ(s.colourRuns(8), "1-32 2/0, 33-38 14/0, 39-80 7/0");
  // The highlight takes in the blank after CH3COOH, columns 40 to 47, and the colon at 48 goes
  // back to the colour of the text before it.
  EXPECT_EQ(s.colourRuns(9), "1-39 2/0, 40-47 14/0, 48-48 2/0, 49-80 7/0");
  EXPECT_EQ(s.colourRuns(12), "1-15 10/0, 16-80 7/0");
  EXPECT_EQ(s.colourRuns(19), "1-55 10/0, 56-80 7/0");
}

TEST(FormulaWeightScreen, ResultsOfTypicalFormulas) {
  struct Case {
    const char* formula;
    // The prompt's row depends on the number of percentage lines. It comes at row 16 plus that
    // number, so C0 and the empty formula, with none, have it at row 16 and CO, with two, at row
    // 18.
    std::vector<std::string> rows;  // from row 12
  };
  const Case cases[] = {
      // Repeats are summed: the same output as C2H4O2.
      {"CH3COOH",
       {"M.W.= 60.05256 ", "", "%C= 40.00163 ", "%H= 6.713719 ", "%O= 53.28466 ", "", "",
        kContinuePrompt}},
      // Elements in the order they first appear.
      {"HC", {"M.W.= 13.01894 ", "", "%H= 7.742105 ", "%C= 92.2579 ", "", "", kContinuePrompt}},
      {"Co", {"M.W.= 58.9332 ", "", "%Co= 100 ", "", "", kContinuePrompt}},
      {"CO", {"M.W.= 28.0104 ", "", "%C= 42.8805 ", "%O= 57.1195 ", "", "", kContinuePrompt}},
      {"Cl2", {"M.W.= 70.906 ", "", "%Cl= 100 ", "", "", kContinuePrompt}},
      // A count of 0 prints no line.
      {"C0H2", {"M.W.= 2.01588 ", "", "%H= 100 ", "", "", kContinuePrompt}},
      {"C0", {"M.W.= 0 ", "", "", "", kContinuePrompt}},
      {"", {"M.W.= 0 ", "", "", "", kContinuePrompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ScreenSession s{std::string("25\r") + c.formula + "\r"};
    s.run();
    EXPECT_EQ(s.row(11), padRow(std::string("? ") + c.formula));
    s.expectRows(12, c.rows);
  }
}

// The expected digits depend on where the rounding happens, so a different summing order or an
// extra rounding can change the last one. For Al2O3 the sum is 2 x 26.98154 + 3 x 15.9994 =
// 101.96128, printed with seven digits as 101.9613.
TEST(FormulaWeightScreen, AluminiumAndNitrogenCompounds) {
  // Computed once with python3 (mpmath, 60 digits) from the single-precision
  // weights Al 26.98154, N 14.0067, C 12.011, H 1.00794, O 15.9994: the sum
  // rounded to single precision after each entry, each share rounded once.
  struct Case {
    const char* formula;
    std::vector<std::string> rows;  // from row 12
  };
  const Case cases[] = {
      {"Al2O3",
       {"M.W.= 101.9613 ", "", "%Al= 52.92507 ", "%O= 47.07493 ", "", "", kContinuePrompt}},
      // The two carbons summed into the first.
      {"CH3CN",
       {"M.W.= 41.05252 ", "", "%C= 58.51529 ", "%H= 7.365736 ", "%N= 34.11898 ", "", "",
        kContinuePrompt}},
      {"C8H10N4O2",
       {"M.W.= 194.193 ", "", "%C= 49.48067 ", "%H= 5.190404 ", "%N= 28.85109 ", "%O= 16.47783 ",
        "", "", kContinuePrompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ScreenSession s{std::string("25\r") + c.formula + "\r"};
    s.run();
    s.expectRows(12, c.rows);
  }
}

TEST(FormulaWeightScreen, FailuresLetTheUserTryAgain) {
  struct Case {
    const char* formula;
    const char* message;
  };
  const Case cases[] = {
      {"(CH3)2", "'(' is not a number or an element symbol"},
      {"2H", "First symbol can't be 2"},
      {"C2a", "I DON'T RECOGNIZE ELEMENT a"},
      // Lookup failures: the first unknown symbol in formula order.
      {"XxYy", "I DON'T RECOGNIZE ELEMENT Xx"},
      {"CTc", "I DON'T RECOGNIZE ELEMENT Tc"},
      {"C12a", "I DON'T RECOGNIZE ELEMENT 2a"},
      {"Cll", "I DON'T RECOGNIZE ELEMENT ll"},
      {"C12H22O11C12H22O11C12H2", "Sorry, maximum formula length is 22 characters"},
      {"HHHHHHHHHHHHHHHHHHHHH", "Sorry, maximum number of element groups is 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ScreenSession s{std::string("25\r") + c.formula + "\r"};
    s.run();
    s.expectRows(12, {c.message, "Press any key to continue", ""});
    // The message in green, the rest of the row as the clearing left it.
    const std::size_t end = std::string_view(c.message).size();
    // For "First symbol can't be 2", 23 characters, this expects "1-23 2/0, 24-80 7/0".
    EXPECT_EQ(s.colourRuns(12),
              "1-" + std::to_string(end) + " 2/0, " + std::to_string(end + 1) + "-80 7/0");
    // Any key asks for a formula again on a fresh screen.
    ScreenSession again{std::string("25\r") + c.formula + "\r" + "x" + "CO\r"};
    again.run();
    EXPECT_EQ(again.row(11), padRow("? CO"));
    EXPECT_EQ(again.row(12), padRow("M.W.= 28.0104 "));
    // Row 13 held "Press any key to continue" after the failure, so a blank here shows that the
    // form was cleared before the second question.
    EXPECT_EQ(again.row(13), padRow(""));
  }
}

TEST(FormulaWeightScreen, CountTooLongLeadsBackToTheMenu) {
  ScreenSession s{
      "25\r"
      "C1000\r"};
  s.run();
  // This failure leaves three blank rows before its prompt and ends it with a full stop, unlike
  // the failures that allow another try.
  s.expectRows(
      12, {"Sorry, maximum element count is 999", "", "", "", "Press any key to continue.", ""});
  // The key c is the telling one: at the continue prompt after a result it asks for another
  // formula, but here it must lead to the menu.
  ScreenSession after{
      "25\r"
      "C1000\r"
      "c"};
  after.run();
  EXPECT_TRUE(showsMainMenu(after));
}

TEST(FormulaWeightScreen, ContinuePromptRepeatsOnLowerOrUpperC) {
  for (const char* key : {"c", "C"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("25\r"
                                "CO\r") +
                    key + "H2O\r"};
    s.run();
    EXPECT_FALSE(showsMainMenu(s));
    EXPECT_EQ(s.row(11), padRow("? H2O"));
    EXPECT_EQ(s.row(12), padRow("M.W.= 18.01528 "));
  }
  for (const char* key : {"m", "M", "x", "\x1b"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("25\r"
                                "CO\r") +
                    key};
    s.run();
    EXPECT_TRUE(showsMainMenu(s));
  }
}

// The input itself refuses the line and asks again in row 14, so the parser's message about a bad
// character does not appear. The refused text stays in row 11.
TEST(FormulaWeightScreen, ACommaInTheLineIsRedoneByTheInput) {
  ScreenSession s{
      "25\r"
      "C2,H4\r"};
  s.run();
  EXPECT_EQ(s.row(11), padRow("? C2,H4"));
  EXPECT_EQ(s.row(12), padRow(""));
  EXPECT_EQ(s.row(13), padRow("Redo from start"));
  EXPECT_EQ(s.row(14), padRow("? "));
}

TEST(Composition, SumsRepeatsIntoTheFirstOccurrence) {
  const auto result = computeComposition({{"H", 2}, {"O", 1}, {"H", 0}, {"O", 1}});
  const Composition& c = std::get<Composition>(result);
  // The entries add up to H2O2: 2 x 1.00794 + 2 x 15.9994 = 34.01468. The H entry with count 0
  // adds nothing and makes no second share.
  EXPECT_EQ(c.weight, 34.01468f);
  // ASSERT stops the test here on a wrong size, since the lines below index both shares.
  ASSERT_EQ(c.shares.size(), 2u);
  EXPECT_EQ(c.shares[0].symbol, "H");
  EXPECT_EQ(c.shares[1].symbol, "O");
  // Each share is rounded by itself, so their sum may miss 100 in the last bits; EXPECT_FLOAT_EQ
  // allows four units in the last place.
  EXPECT_FLOAT_EQ(c.shares[0].percent + c.shares[1].percent, 100.0f);
}

}  // namespace
}  // namespace titralon::test
