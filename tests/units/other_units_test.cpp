// SPDX-License-Identifier: MIT
// Tests of the other-units calculator and screen.
#include "units/other_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/number_format.h"
#include "shell/table_lookup.h"
#include "support/screen_session.h"
#include "unit_screen_rows.h"
#include "units/screens.h"

namespace titralon::test {

using namespace titralon::units;
namespace {

using units::convertUnit;

// Callers dereference the result without a check, so pass only spellings that are in kUnits, with
// the same letter case.
const Unit* findUnit(std::string_view abbreviation) {
  return findEntry(kUnits, &Unit::abbreviation, abbreviation);
}

// The input ends at the carriage return with no key after it, so the screen is read while it still
// shows the continue prompt.
TEST(OtherUnitsScreen, WholeScreenAndColours) {
  ScreenSession s{"5, m, ft\r"};
  s.runScreen(otherUnitsScreen);
  const std::vector<std::string> expected = {
      "",
      "******************",
      "*UNIT CONVERSIONS*",
      "******************",
      "",
      "",
      "        Length: A,  in,  ft,  m,  km,  mile,  light yr,  parsec",
      "          Area: barn,  sq cm,  sq in,  sq ft,  hectare,  acre,  sq km,  sq mi ",
      "        Volume: cc,  qt,  L,  gal,  bu,  bbl(petr) ",
      "Weight or Mass: au,  g,  lb,  kg,  ton ",
      "      Pressure: Torr,  Pa,  lb/sq in,  ftH2O,  bar,  atm",
      "",
      "",
      "",
      "Enter:",
      "       num. value , unit , new unit",
      "? 5, m, ft",
      "",
      " 5 m = 16.4042  ft",
      "",
      "Press 'c' to continue, press 'm' to return to main menu: ",
      "",
      "",
      "",
      "",
  };
  // Stops the test before any comparison if a row was added or lost, since position alone ties
  // text to screen: expected[18], the result, is row 19.
  ASSERT_EQ(expected.size(), 25u);
  s.expectRows(1, expected);

  // Each run reads first-last column, then foreground/background. The title is 18 characters wide,
  // so its colour ends at column 18.
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(s.colourRuns(r), "1-18 12/0, 19-80 7/0");
  // Labels in white, lists in light red (trailing blanks included).
  EXPECT_EQ(s.colourRuns(7), "1-15 7/0, 16-63 12/0, 64-80 7/0");
  // The label ends with its colon in column 15. The list's 63 characters, from the blank after the
  // colon to the trailing blank, fill columns 16 to 78.
  EXPECT_EQ(s.colourRuns(8), "1-15 7/0, 16-78 12/0, 79-80 7/0");
  EXPECT_EQ(s.colourRuns(9), "1-15 7/0, 16-51 12/0, 52-80 7/0");
  EXPECT_EQ(s.colourRuns(10), "1-15 7/0, 16-39 12/0, 40-80 7/0");
  EXPECT_EQ(s.colourRuns(11), "1-15 7/0, 16-56 12/0, 57-80 7/0");
  EXPECT_EQ(s.colourRuns(15), "1-80 7/0");
  // The first coloured run starts at column 6, two blanks before "num. value", which fills columns
  // 8 to 17.
  EXPECT_EQ(s.colourRuns(16), "1-5 7/0, 6-17 2/0, 18-35 12/0, 36-80 7/0");
  EXPECT_EQ(s.colourRuns(17), "1-80 7/0");
  EXPECT_EQ(s.colourRuns(19), "1-80 7/0");
}

// The typed text leaves out the carriage return, which the loops append. The result is either a
// conversion line or a recognition message.
struct ResultCase {
  const char* typed;
  const char* result;
};

TEST(OtherUnitsScreen, ResultLines) {
  const ResultCase cases[] = {
      {"5, m, ft", " 5 m = 16.4042  ft"},
      {"1, mile, km", " 1 mile = 1.609344  km"},
      {"1, acre, hectare", " 1 acre = .4046856  hectare"},
      {"1, lb, kg", " 1 lb = .4535924  kg"},
      {"1, atm, Torr", " 1 atm = 760  Torr"},
      {"1, bbl, gal", " 1 bbl = 42  gal"},
      {"1, au, g", " 1 au = 1.660565E-24  g"},
      {"1, ton, lb", " 1 ton = 2240  lb"},
      {"1, parsec, light yr", " 1 parsec = 3.261668  light yr"},
      // A unit into itself comes back only within single precision.
      {"1, ton, ton", " 1 ton = .9999999  ton"},
      {"1, light yr, light yr", " 1 light yr = .9999991  light yr"},
      {"1, lb, ton", " 1 lb = 4.464286E-04  ton"},
      // Both spellings of the barrel, either way round.
      {"1, bbl, bbl", " 1 bbl = .9999999  bbl"},
      {"1, bbl, bbl(petr)", " 1 bbl = .9999999  bbl(petr)"},
      {"1, bbl(petr), gal", " 1 bbl(petr) = 42  gal"},
      // A blank typed after a unit is dropped with the field's end.
      {"1, ton , lb ", " 1 ton = 2240  lb"},
      {"1, lb/sq in, atm", " 1 lb/sq in = .068046  atm"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new session for each case keeps rows of the previous one from satisfying or upsetting the
    // checks.
    ScreenSession s{std::string(c.typed) + "\r"};
    s.runScreen(otherUnitsScreen);
    // The empty strings are required blank rows, and the helper also wants everything below the
    // prompt down to row 24 blank.
    expectRowsAfterInput(s, {"", c.result, "", kContinuePromptWithColon});
  }
}

// Unit names are case-sensitive: "m" is known, "M" is not. With two unknown units only the first
// is named, so "1, Kg, M" complains about 'Kg'.
TEST(OtherUnitsScreen, UnknownUnitsWaitWithoutPrompt) {
  const ResultCase cases[] = {
      {"", "I don't recognize '' , use abbreviations shown above"},
      {"1, m,", "I don't recognize '' , use abbreviations shown above"},
      {"1, M, ft", "I don't recognize 'M' , use abbreviations shown above"},
      {"1, g, Kg", "I don't recognize 'Kg' , use abbreviations shown above"},
      {"1, Kg, M", "I don't recognize 'Kg' , use abbreviations shown above"},
      {"1, G, m", "I don't recognize 'G' , use abbreviations shown above"},
      {"1, bbl(petr.), gal", "I don't recognize 'bbl(petr.)' , use abbreviations shown above"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{std::string(c.typed) + "\r"};
    // False means the screen has not finished. The message is the only row expected, which proves
    // that no prompt is printed during this wait.
    EXPECT_FALSE(s.runScreen(otherUnitsScreen));  // waiting for the key
    expectRowsAfterInput(s, {c.result});
  }
}

// Both units are recognised here, so the message names their categories, source first, and the
// continue prompt does appear.
TEST(OtherUnitsScreen, DifferentCategories) {
  ScreenSession s{"1, m, kg\r"};
  s.runScreen(otherUnitsScreen);
  expectRowsAfterInput(s, {"Can't convert a length into a mass", "", kContinuePromptWithColon});
  ScreenSession t{"1, Torr, bbl(petr)\r"};
  t.runScreen(otherUnitsScreen);
  expectRowsAfterInput(t, {"Can't convert a pressure into a volume", "", kContinuePromptWithColon});
}

TEST(OtherUnitsScreen, RepeatKeys) {
  // The same keys after a result and after a recognition message.
  for (const char* typed : {"1, m, ft\r", "1, M, ft\r"}) {
    for (const char* key : {"c", "C"}) {
      SCOPED_TRACE(std::string(typed) + key);
      ScreenSession s{std::string(typed) + key};
      EXPECT_FALSE(s.runScreen(otherUnitsScreen));
      // Row 17 holding a bare "? " shows that the typed line is gone, and the empty list below it
      // that the old result or message is gone too.
      EXPECT_EQ(s.row(17), padRow("? "));  // a fresh pass waits for its line
      expectRowsAfterInput(s, {});
    }
    // Unlike 'c', the key 'm' ends the screen, so runScreen returns true.
    ScreenSession s{std::string(typed) + "m"};
    EXPECT_TRUE(s.runScreen(otherUnitsScreen));
  }
}

// 1E+38 itself fits in single precision, whose limit is about 3.4E+38, so the overflow comes from
// the conversion and not from reading the number.
TEST(OtherUnitsScreen, OverflowShowsItsNumberThenWhatHappened) {
  ScreenSession s{
      "2\r"
      "1E+38, km, A\r"};
  EXPECT_FALSE(s.run());
  // The result is computed where it is printed, after the text before it.
  expectRowsAfterInput(s,
                       {"", " 1E+38 km =Errorr number 6",
                        "A number is beyond the range this calculation can hold. Check your data.",
                        "Press any key to continue"});
}

TEST(ConvertUnit, ProductRoundedOnce) {
  // 1E+38 km is 1E+41 m: fine in double, past single precision at the end.
  EXPECT_EQ(conditionOf([] { convertUnit(1E+38f, *findUnit("km"), *findUnit("A")); }),
            Condition::Overflow);
  // 1E+30 parsec is 3E+46 m, past single precision, but only the product
  // is stored.
  EXPECT_EQ(formatNumber(convertUnit(1E+30f, *findUnit("parsec"), *findUnit("light yr"))),
            " 3.261668E+30");
  // Both spellings have their own lookup but must share exact factors, otherwise the barrel rows
  // in ResultLines would differ by spelling.
  EXPECT_EQ(findUnit("bbl")->toBase, findUnit("bbl(petr)")->toBase);
  EXPECT_EQ(findUnit("bbl")->fromBase, findUnit("bbl(petr)")->fromBase);
  // The reciprocal is taken in double and rounded once to float. The comparison is exact, so a
  // factor off by one last bit fails.
  EXPECT_EQ(findUnit("ton")->fromBase, static_cast<float>(1.0 / 1016046.9));
}

}  // namespace
}  // namespace titralon::test
