// SPDX-License-Identifier: MIT
// Tests of the energy-units calculator and screen.
#include "units/energy_units.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/screen_session.h"
#include "unit_screen_rows.h"
#include "units/screens.h"

namespace titralon::test {

using namespace titralon::units;
namespace {

using units::convertEnergy;

TEST(EnergyUnitsScreen, WholeScreenAndColours) {
  ScreenSession s{"1, kcal, kJ\r"};
  s.runScreen(energyUnitsScreen);
  // Eight line ends below row 24 have scrolled the legend up from row 10.
  const std::vector<std::string> expected = {
      "",
      "                        Energy and Spectroscopy Units",
      "",
      "UNIT               ABBREVIATION             UNIT                ABBREVIATION",
      "====               ============             ====                ============",
      "Calories           cal                      Liter-atm.          l atm",
      "Kilocalories       kcal",
      "Joules             J",
      "Kilojoules         kJ                       nm                  nm",
      "electron volts     eV                       cm -1               K",
      "Kilowatt-hours     kW hr                    Hz                  Hz",
      "Horsepower-hours   hp hr",
      "Foot pounds        ft lb",
      "",
      "",
      "",
      "Enter:",
      "       num. value , unit , new unit",
      "? 1, kcal, kJ",
      "",
      " 1 kcal = 4.1868 kJ",
      "",
      "Press 'c' to continue, press 'm' to return to main menu: ",
      "",
      "",
  };
  ASSERT_EQ(expected.size(), 25u);
  s.expectRows(1, expected);

  // Abbreviations in light red, names in white; the blanks of column
  // positioning take the colour of the moment, so the light red runs on to
  // column 44, and the blank names and abbreviations are coloured too.
  const std::string fullRow = "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-76 12/0, 77-80 7/0";
  EXPECT_EQ(s.colourRuns(2), "1-80 7/0");
  EXPECT_EQ(s.colourRuns(4), fullRow);
  EXPECT_EQ(s.colourRuns(5), fullRow);
  EXPECT_EQ(s.colourRuns(6), "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-69 12/0, 70-80 7/0");
  EXPECT_EQ(s.colourRuns(7), "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-69 12/0, 70-80 7/0");
  EXPECT_EQ(s.colourRuns(8), "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-69 12/0, 70-80 7/0");
  EXPECT_EQ(s.colourRuns(9), "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-66 12/0, 67-80 7/0");
  EXPECT_EQ(s.colourRuns(10), "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-65 12/0, 66-80 7/0");
  EXPECT_EQ(s.colourRuns(11), "1-19 7/0, 20-44 12/0, 45-64 7/0, 65-71 12/0, 72-80 7/0");
  EXPECT_EQ(s.colourRuns(12), "1-19 7/0, 20-24 12/0, 25-80 7/0");
  EXPECT_EQ(s.colourRuns(13), "1-19 7/0, 20-26 12/0, 27-80 7/0");  // "ft lb  "
  EXPECT_EQ(s.colourRuns(17), "1-80 7/0");
  EXPECT_EQ(s.colourRuns(18), "1-5 7/0, 6-17 2/0, 18-35 12/0, 36-80 7/0");
  // The typed line and the result in white (the blanks after the typed line
  // keep the light red of the scrolling that made its row).
  EXPECT_EQ(s.colourRuns(19), "1-13 7/0, 14-80 12/0");
  EXPECT_EQ(s.colourRuns(21), "1-80 7/0");
}

struct ResultCase {
  const char* typed;
  const char* result;
};

TEST(EnergyUnitsScreen, ResultLines) {
  const ResultCase cases[] = {
      {"1, kcal, kJ", " 1 kcal = 4.1868 kJ"},
      {"5, kcal, eV", " 5 kcal/mol = .21696 eV"},
      {"1, eV, kJ", " 1 eV = 96.4845 kJ/mole"},
      {"1, eV, K", " 1 eV = 8065.43 K"},
      {"500, nm, kcal", " 500 nm = 57.14439 kcal/mole"},
      {"100, kJ, nm", " 100 kJ/mol = 1196.26 nm"},
      {"1000, K, nm", " 1000 K = 9999.917 nm"},
      {"2, ft lb, eV", " 2 ft lb/mole = 2.810344E-05 eV"},
      // Blanks around the commas are dropped; inner blanks stay.
      {"5 , kcal , eV", " 5 kcal/mol = .21696 eV"},
      {"1, kW hr, kJ", " 1 kW hr = 3600 kJ"},
      {"1, l atm, J", " 1 l atm = 101.325 J"},
      // A unit into itself: the two factors of "cal" multiply to 1 within
      // seven digits; a wavelength comes back unchanged.
      {"1, cal, cal", " 1 cal = 1 cal"},
      {"500, nm, nm", " 500 nm = 500 nm"},
      // Within the spectroscopic kind no label either.
      {"1, K, eV", " 1 K = 1.239814E-04 eV"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{std::string(c.typed) + "\r"};
    s.runScreen(energyUnitsScreen);
    EXPECT_EQ(s.row(lastInputRow(s)), padRow(std::string("? ") + c.typed));
    expectRowsAfterInput(s, {"", c.result, "", kContinuePromptWithColon});
  }
}

TEST(EnergyUnitsScreen, UnknownAndEmptyUnits) {
  const ResultCase cases[] = {
      // Case-sensitive: "KJ" and "ev" are nobody's abbreviations.
      {"1, KJ, kcal", "I don't recognize 'KJ' , use abbreviations shown above"},
      {"1, kJ, ev", "I don't recognize 'ev' , use abbreviations shown above"},
      // The source is reported first, whatever the target.
      {"1, ev, KJ", "I don't recognize 'ev' , use abbreviations shown above"},
      {"1, kelvin, nm", "I don't recognize 'kelvin' , use abbreviations shown above"},
      {"0, kelvin, nm", "I don't recognize 'kelvin' , use abbreviations shown above"},
      {"1, nm, kelvin", "I don't recognize 'kelvin' , use abbreviations shown above"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{std::string(c.typed) + "\r"};
    s.runScreen(energyUnitsScreen);
    expectRowsAfterInput(s, {c.result, "", kContinuePromptWithColon});
  }
  // An empty unit: no result and no message.
  for (const char* typed : {"", "1, kcal,", "1, , kJ", "1, bogus,"}) {
    SCOPED_TRACE(typed);
    ScreenSession s{std::string(typed) + "\r"};
    s.runScreen(energyUnitsScreen);
    expectRowsAfterInput(s, {"", kContinuePromptWithColon});
  }
}

TEST(EnergyUnitsScreen, ZeroWavelengthDividesByZero) {
  for (const char* typed : {"0, nm, kJ", "0, kJ, nm", "0, nm, nm", "0, nm, bogus"}) {
    SCOPED_TRACE(typed);
    ScreenSession s{std::string("1\r") + typed + "\r"};
    EXPECT_FALSE(s.run());  // waiting for the key after the message
    expectRowsAfterInput(s, {"Division by zero. Check your data.", "Press any key to continue"});
    const int message = lastInputRow(s) + 1;
    EXPECT_EQ(s.colourRuns(message), "1-34 28/0, 35-80 7/0");
  }
}

TEST(EnergyUnitsScreen, RepeatKeys) {
  for (const char* key : {"c", "C"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("1, kcal, kJ\r") + key};
    EXPECT_FALSE(s.runScreen(energyUnitsScreen));  // a fresh pass waits for its line
    EXPECT_EQ(s.row(lastInputRow(s)), padRow("? "));
    expectRowsAfterInput(s, {});
  }
  ScreenSession s{"1, kcal, kJ\rm"};
  EXPECT_TRUE(s.runScreen(energyUnitsScreen));
}

TEST(EnergyUnitsScreen, ReachedFromTheMenu) {
  ScreenSession s{
      "1\r"
      "1, kcal, kJ\r"
      "x"};
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.row(24), padRow("Enter appropriate number:"));  // back at the menu
  ScreenSession t{
      "1\r"
      "1, kcal, kJ\r"};
  t.run();
  expectRowsAfterInput(t, {"", " 1 kcal = 4.1868 kJ", "", kContinuePromptWithColon});
}

TEST(ConvertEnergy, Labels) {
  // An energy unit as the source marks itself when the target is
  // spectroscopic; a spectroscopic source marks an energy target.
  struct Case {
    const char* from;
    const char* to;
    const char* sourceLabel;
    const char* targetLabel;
  } cases[] = {
      {"kcal", "kJ", "", ""},        {"kcal", "eV", "/mol", ""},   {"eV", "kcal", "", "/mole"},
      {"nm", "K", "", ""},           {"ft lb", "Hz", "/mole", ""}, {"Hz", "ft lb", "", "/mole"},
      {"kcal", "bogus", "/mol", ""}, {"eV", "bogus", "", "/mole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const auto r = convertEnergy(1, c.from, c.to);
    EXPECT_EQ(r.sourceLabel, c.sourceLabel);
    EXPECT_EQ(r.targetLabel, c.targetLabel);
  }
}

TEST(EnergyUnitsScreen, OverflowShowsItsNumberWhereTheResultIsPrintedThenWhatHappened) {
  for (const auto& [target, row] : {std::pair{"Hz", " 1E+38 kJ/mol =Errorr number 6"},
                                    std::pair{"J", " 1E+38 kJ =Errorr number 6"}}) {
    SCOPED_TRACE(target);
    ScreenSession s{std::string("1\r1E+38, kJ, ") + target + "\r"};
    EXPECT_FALSE(s.run());  // waiting for the key that leads back to the menu
    expectRowsAfterInput(
        s, {"", row, "A number is beyond the range this calculation can hold. Check your data.",
            "Press any key to continue"});
  }
}

TEST(ConvertEnergy, RecognitionAndFailures) {
  const auto unknownTarget = convertEnergy(1, "kJ", "kj");
  ASSERT_NE(unknownTarget.source, nullptr);
  EXPECT_EQ(unknownTarget.source->abbreviation, "kJ");
  EXPECT_EQ(unknownTarget.target, nullptr);
  EXPECT_EQ(convertEnergy(1, "K", "kJ").source->abbreviation, "K");  // wavenumbers, not kelvin

  EXPECT_EQ(conditionOf([] { convertEnergy(0, "nm", "eV"); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] { convertEnergy(0, "eV", "nm"); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] { convertEnergy(0, "nm", "nm"); }), Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] { convertEnergy(0, "bogus", "nm"); }), std::nullopt);
  EXPECT_EQ(conditionOf([] { convertEnergy(1E+38f, "kJ", "Hz").result(); }), Condition::Overflow);
  // A wavelength into itself is the value itself, not 1 / value.
  EXPECT_EQ(convertEnergy(3, "nm", "nm").result(), 3.0f);
}

}  // namespace
}  // namespace titralon::test
