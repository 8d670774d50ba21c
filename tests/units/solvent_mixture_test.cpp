// SPDX-License-Identifier: MIT
// Tests of the solvent-mixture calculator and screen.
#include "units/solvent_mixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/table_lookup.h"
#include "support/screen_session.h"
#include "unit_screen_rows.h"
#include "units/screens.h"

namespace titralon::test {

using namespace titralon::units;
namespace {

using units::convertComposition;

// Looks a solvent up in kSolvents by its symbol member and gives null when no entry matches. The
// match is case-sensitive, so "a" and "A" find different entries. Callers that dereference the
// result directly depend on the symbol being in the table.
const Solvent* findSolvent(std::string_view symbol) {
  return findEntry(kSolvents, &Solvent::symbol, symbol);
}

TEST(SolventMixtureScreen, WholeScreenAndColours) {
  ScreenSession s{
      "A, w\r"
      "50, v\r"};
  // The input holds only the two typed lines, so the screen stops at its continue prompt and the
  // rows are checked in that state.
  s.runScreen(solventMixtureScreen);
  // Eight line ends below row 24 have scrolled the legend up from row 10.
  const std::vector<std::string> expected = {
      "",
      "Converts between wt%, vol%, and mol% ",
      "of binary mixtures of the folowing solvents:",
      "",
      "Solvent            Symbol              Solvent             Symbol",
      "=======            ======              =======             ======",
      "Acetic acid           A                ethylene glycol       g",
      "acetone               a                formic acid           f",
      "acetonitrile          n                methanol              m",
      "tert.butyl alcohol    b                sulfuric acid         s",
      "Dimethylsulfoxide     D                tetrahydrofuran       t",
      "dioxane               d                urea                  u",
      "ethanol               e                water                 w",
      "",
      "Enter: solvent 1, solvent 2  (use above symbols)",
      "? A, w",
      "Enter: % of solvent 1 (0 to 100), unit  (w, v or m)",
      "? 50, v",
      "",
      " 50 volume %  acetic acid/ water" + blanks(22) + " = 51.24473 weight %  ",
      blanks(54) + " = 23.97299 mole %",
      "",
      "Press 'c' to continue, press 'm' to return to main menu: ",
      "",
      "",
  };
  // Fatal on purpose: the list stands for rows 1 to 25 one by one, so with an entry too many or
  // too few the row and colour checks below would no longer refer to the same lines.
  ASSERT_EQ(expected.size(), 25u);
  s.expectRows(1, expected);

  // Names in white, symbols in light red; the blanks of column positioning
  // after a symbol are light red too.
  EXPECT_EQ(s.colourRuns(5), "1-19 7/0, 20-39 12/0, 40-59 7/0, 60-65 12/0, 66-80 7/0");
  EXPECT_EQ(s.colourRuns(6), "1-19 7/0, 20-39 12/0, 40-59 7/0, 60-65 12/0, 66-80 7/0");
  // In the legend rows the right-hand symbol stands in column 62 behind two blanks, so colour 12
  // covers 60-62. The headings above have a six-letter word there and run to column 65.
  for (int r = 7; r <= 13; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(s.colourRuns(r), "1-19 7/0, 20-39 12/0, 40-59 7/0, 60-62 12/0, 63-80 7/0");
  }
  EXPECT_EQ(s.colourRuns(15), "1-6 7/0, 7-28 12/0, 29-80 7/0");
  // Colour 2 runs from the blank after "Enter:" through the blank after "100),", which is column
  // 34. The word "unit" starts in column 35 in colour 7 again.
  EXPECT_EQ(s.colourRuns(17), "1-6 7/0, 7-34 2/0, 35-80 7/0");
  EXPECT_EQ(s.colourRuns(20), "1-80 7/0");
  EXPECT_EQ(s.colourRuns(21), "1-80 7/0");
}

// One conversion: the two lines to type, without their line ends, and the two result rows. The
// first row repeats the input and gives one converted unit, the second gives the other.
struct ResultCase {
  const char* solvents;
  const char* percent;
  std::string first;
  std::string second;
};

// The blanks in each first row fill the text up to column 54, so " =" starts in column 55. For
// example, " 50 volume %  acetic acid/ water" is 32 characters long and takes 22 blanks. The order
// of results depends on the unit typed: v gives weight then mole, w gives volume then mole, m
// gives weight then volume.
TEST(SolventMixtureScreen, ResultLines) {
  const ResultCase cases[] = {
      {"A, w", "50, v", " 50 volume %  acetic acid/ water" + blanks(22) + " = 51.24473 weight %  ",
       blanks(54) + " = 23.97299 mole %"},
      {"e, w", "40, w", " 40 weight %  ethanol/ water" + blanks(26) + " = 45.75406 volume %  ",
       blanks(54) + " = 20.67929 mole %"},
      {"m, w", "50, m", " 50 mole %  methanol/ water" + blanks(27) + " = 64.00831 weight %  ",
       blanks(54) + " = 69.1636 volume %"},
      // The same solvent twice gives the percentage back.
      {"w, w", "30, v", " 30 volume %  water/ water" + blanks(28) + " = 30 weight %  ",
       blanks(54) + " = 30 mole %"},
      // Symbols are case-sensitive: "a" is acetone, "A" acetic acid.
      {"a, A", "30, m", " 30 mole %  acetone/ acetic acid" + blanks(22) + " = 29.30347 weight %  ",
       blanks(54) + " = 35.50731 volume %"},
      // The ends of the range, in every unit.
      {"e, w", "0, v", " 0 volume %  ethanol/ water" + blanks(27) + " = 0 weight %  ",
       blanks(54) + " = 0 mole %"},
      {"e, w", "0, w", " 0 weight %  ethanol/ water" + blanks(27) + " = 0 volume %  ",
       blanks(54) + " = 0 mole %"},
      {"e, w", "0, m", " 0 mole %  ethanol/ water" + blanks(29) + " = 0 weight %  ",
       blanks(54) + " = 0 volume %"},
      {"e, w", "100, v", " 100 volume %  ethanol/ water" + blanks(25) + " = 100 weight %  ",
       blanks(54) + " = 100 mole %"},
      {"e, w", "100, w", " 100 weight %  ethanol/ water" + blanks(25) + " = 100 volume %  ",
       blanks(54) + " = 100 mole %"},
      {"e, w", "100, m", " 100 mole %  ethanol/ water" + blanks(27) + " = 100 weight %  ",
       blanks(54) + " = 100 volume %"},
      // Ending exactly at column 54, " =" follows directly at column 55.
      {"b, b", "12.5, v",
       " 12.5 volume %  tert.butyl alcohol/ tert.butyl alcohol = 12.5 weight %  ",
       blanks(54) + " = 12.5 mole %"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.solvents) + " / " + c.percent);
    ScreenSession s{std::string(c.solvents) + "\r" + c.percent + "\r"};
    s.runScreen(solventMixtureScreen);
    // Rows are counted from the last "? " line, so the check holds however far the screen has
    // scrolled.
    expectRowsAfterInput(s, {"", c.first, c.second, "", kContinuePromptWithColon});
  }
}

TEST(SolventMixtureScreen, LongFirstLinePushesResultToNextRow) {
  // The first line reaches column 55, so the " =" and the first result stand
  // on the row below.
  ScreenSession s{
      "b, b\r"
      "12.25, v\r"};
  s.runScreen(solventMixtureScreen);
  // With "12.5" the text is 54 characters long and still leaves column 55 free. The extra digit of
  // "12.25" makes it 55, so the result moves down and the second result takes the row after it.
  expectRowsAfterInput(s, {"", " 12.25 volume %  tert.butyl alcohol/ tert.butyl alcohol",
                           blanks(54) + " = 12.25 weight %  ", blanks(54) + " = 12.25 mole %", "",
                           kContinuePromptWithColon});
}

// Doubles near 1E+20 are 16384 apart, so taking 1E+20 from 100 rounds to exactly -1E+20. With the
// same solvent on both sides d1 equals d2, and the two products cancel.
TEST(SolventMixtureScreen, ZeroDenominatorDividesByZeroAfterTheTextBeforeIt) {
  // For water in water, P = 1E+20 makes P x d1 + Q x d2 exactly 0 in double.
  ScreenSession s{"5\rw, w\r1e20, v\r"};
  // The "5" picks the screen from the menu, so this goes through run() and not runScreen(). The
  // row is already written up to " =" when the message appears, and no continue prompt follows.
  EXPECT_FALSE(s.run());  // waiting for the key after the message
  expectRowsAfterInput(s, {"", " 1E+20 volume %  water/ water" + blanks(25) + " =",
                           "Division by zero. Check your data.", "Press any key to continue"});
}

// Only the first unknown symbol is reported: "x, y" names x alone. An empty line counts as an
// unknown empty symbol, and "50," leaves the unit empty, which prints nothing. In every case the
// continue prompt still follows.
TEST(SolventMixtureScreen, UnknownSymbolsAndUnits) {
  struct Case {
    const char* solvents;
    const char* percent;
    std::vector<std::string> rows;
  } cases[] = {
      {"x, w", "50, v", {"I don't recognize 'x' , use symbols shown above"}},
      {"x, y", "50, v", {"I don't recognize 'x' , use symbols shown above"}},
      {"w, W", "50, v", {"I don't recognize 'W' , use symbols shown above"}},
      {"E, w", "50, v", {"I don't recognize 'E' , use symbols shown above"}},
      {"", "50, v", {"I don't recognize '' , use symbols shown above"}},
      // A unit other than w, v or m prints nothing.
      {"e, w", "50, V", {}},
      {"e, w", "50, W", {}},
      {"e, w", "50,", {}},
      {"e, w", "50, x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.solvents) + " / " + c.percent);
    ScreenSession s{std::string(c.solvents) + "\r" + c.percent + "\r"};
    s.runScreen(solventMixtureScreen);
    // The case is const, so its rows are copied before the blank row and prompt common to all
    // cases are added.
    std::vector<std::string> rows = c.rows;
    rows.push_back("");
    rows.push_back(kContinuePromptWithColon);
    expectRowsAfterInput(s, rows);
  }
}

TEST(SolventMixtureScreen, RepeatsOnLowerCaseCOnly) {
  ScreenSession s{
      "e, w\r"
      "50, v\r"
      "c"};
  EXPECT_FALSE(s.runScreen(solventMixtureScreen));  // a fresh pass waits for its line
  // The row is exactly "? " and blanks, which shows that the new pass has asked for solvents and
  // nothing has been typed yet.
  EXPECT_EQ(s.row(24), padRow("? "));
  EXPECT_EQ(s.row(23), padRow("Enter: solvent 1, solvent 2  (use above symbols)"));
  // Each key gets a fresh session, since either one ends the screen. Capital C leaves just as "m"
  // does.
  for (const char* key : {"C", "m"}) {
    SCOPED_TRACE(key);
    ScreenSession t{std::string("e, w\r"
                                "50, v\r") +
                    key};
    EXPECT_TRUE(t.runScreen(solventMixtureScreen));
  }
}

TEST(SolventMixtureScreen, ReachedFromTheMenu) {
  ScreenSession s{
      "5\r"
      "w, w\r"
      "30, v\r"};
  s.run();
  expectRowsAfterInput(s, {"", " 30 volume %  water/ water" + blanks(28) + " = 30 weight %  ",
                           blanks(54) + " = 30 mole %", "", kContinuePromptWithColon});
}

// Checks the calculation without a screen. An unknown or empty unit gives an empty result, and the
// names in the table carry a leading blank, which accounts for the double blank after "%" in the
// result rows.
TEST(ConvertComposition, UnitsAndSymbols) {
  const auto& ethanol = *findSolvent("e");
  const auto& water = *findSolvent("w");
  EXPECT_FALSE(convertComposition(50, "W", ethanol, water));
  EXPECT_FALSE(convertComposition(50, "", ethanol, water));
  EXPECT_EQ(findSolvent("a")->name, " acetone");
  EXPECT_EQ(findSolvent("A")->name, " acetic acid");
  EXPECT_EQ(findSolvent("x"), nullptr);
  // Weight % and back: 40 weight % of ethanol is 45.75406 volume %, which
  // is 40 weight % again.
  const auto volume = convertComposition(40, "w", ethanol, water);
  // Fatal, because the next step dereferences the result.
  ASSERT_TRUE(volume);
  const auto back = convertComposition(volume->first, "v", ethanol, water);
  ASSERT_TRUE(back);
  // For input in w, first is the volume %; for input in v, it is the weight %. That is why feeding
  // first back in returns to 40. The tolerance allows for rounding over the two conversions.
  EXPECT_NEAR(back->first, 40.0f, 1e-4f);
  // The mole % is second for both units, so it must agree whichever way the same mixture is
  // entered.
  EXPECT_NEAR(back->second, volume->second, 1e-4f);
}

}  // namespace
}  // namespace titralon::test
