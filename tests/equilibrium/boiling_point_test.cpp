// SPDX-License-Identifier: MIT
#include "equilibrium/boiling_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium/screens.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

// Item 13 is run from the menu: the path key, then the three values and the
// class, each on its own line.
namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

// The path key, then each text followed by Enter.
template <class... Text>
std::string path(char key, const Text&... lines) {
  std::string keys(1, key);
  return keys += typed(lines...);
}

TEST(BoilingPoint, ChoiceScreen) {
  MenuRun s{13, ""};
  s.expectRows(1, {"", "", "", "To calculate a boiling temperature  at a new pressure, press 'T'",
                   "", "  To calculate a vapor pressure  at a new temperature, press 'P'", ""});
  EXPECT_EQ(s.colourRuns(4), "1-15 9/0, 16-34 14/0, 35-60 9/0, 61-64 14/0, 65-80 9/0");
  EXPECT_EQ(s.colourRuns(6), "1-17 9/0, 18-31 14/0, 32-60 9/0, 61-64 14/0, 65-80 9/0");
}

TEST(BoilingPoint, ClassTableOverTheTopRows) {
  MenuRun s{13, path('t', "100", "760", "20")};
  s.expectRows(
      1, {
             "Class",
             " 1     Anthracene, 1-hexene, trichloroethylene, carbon disulfide, CO, methane",
             " 2     Hydrocarbons, ethers, benzaldehyde, benzonitrile, methyl ethyl ketone,   ",
             "       nitrotoluene, nitrotoluidine",
             " 3     Amines, esters, acetone, naphthol, nitrobenzene ",
             " 4     Acetic acid, acetophenone, cresol, dimethylamine, dimethyl oxalate",
             " 5     Benzyl alcohol, propionic acid, phenol, methylamine, ammonia",
             " 6     Acetic anhydride, isobutyric acid, water",
             " 7     Butyric acid, ethylene glycol, methanol",
             " 8     Ethanol, n-pentanol",
             "",
             "",
             "To estimate the boiling point, T2, at a pressure P2 of a substance",
             "from its boiling point, T1, at pressure P1:",
             "",
             "Enter the known b.p., T1 (deg. C):100",
             "Enter the pressure, P1 (torr):760",
             "Enter the new pressure, P2 (torr):20",
             "Enter the compound class (see above):",
         });
  const char* backgrounds[] = {"1", "6", "6", "6", "1", "1", "6", "6", "1", "1"};
  for (int r = 1; r <= 10; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(s.colourRuns(r), std::string("1-80 7/") + backgrounds[r - 1]);
  }
  EXPECT_EQ(s.colourRuns(19), "1-80 7/0");
}

TEST(BoilingPoint, EachStepOfTheEstimateToTheBit) {
  // Exact single-precision values, computed once with python3 (mpmath, 60
  // digits) from the single-precision constants, each formula evaluated
  // exactly and rounded to single precision where the value is stored (L1,
  // each shift and trial point, Tn, S, the answer).
  // At 760 torr L1 is nearly 0, so Tn stays close to T1.
  EXPECT_EQ(normalBoilingPoint(100.0f, 760.0f, 6.0f), 99.99668121337890625f);

  EXPECT_EQ(pressureTerm(100.0f), 0.880774557590484619140625f);
  EXPECT_EQ(normalBoilingPoint(80.0f, 100.0f, 3.0f), 140.06658935546875f);
  EXPECT_EQ(classSlope(140.06658935546875f, 3.0f), 5.04556941986083984375f);
  EXPECT_EQ(vaporPressureAt(140.06658935546875f, 5.04556941986083984375f, 60.0f),
            41.94245147705078125f);

  EXPECT_EQ(normalBoilingPoint(150.0f, 750.0f, 2.5f), 150.4870452880859375f);
  EXPECT_EQ(classSlope(150.4870452880859375f, 2.5f), 4.952723026275634765625f);
  EXPECT_EQ(boilingPointAt(150.4870452880859375f, 4.952723026275634765625f, 5.0f),
            26.6310024261474609375f);
}

TEST(BoilingPoint, VaporPressureWorkedExamples) {
  {
    MenuRun s{13, path('p', "100", "760", "50", "6")};
    s.expectRows(
        13, {"To estimate the vapor pressure, P2, at a temperature T2 of a substance",
             "from its boiling point, T1, at pressure P1:", "",
             "Enter the known b.p., T1 (deg. C):100", "Enter the pressure, P1 (torr):760",
             "Enter the new temperature, T2 (deg. C):50", "Enter the compound class (see above):6",
             "", " At a temperature of  50  deg. C, the vapor pressure should be     96.8 torr ",
             "", kBoilingPointPrompt});
    EXPECT_EQ(s.colourRuns(21), "1-77 7/12, 78-80 7/0");
    EXPECT_EQ(s.colourRuns(23), "1-74 7/1, 75-80 7/0");
  }
  {  // About 3441.9 torr, above 1520: in atmospheres.
    MenuRun s{13, path('p', "100", "760", "150", "6")};
    s.expectRows(21,
                 {" At a temperature of  150  deg. C, the vapor pressure should be     4.5 atm "});
  }
}

TEST(BoilingPoint, BoilingPointWorkedExample) {
  // About 21.05 degrees, printed as a whole number.
  MenuRun s{13, path('t', "100", "760", "20", "6")};
  s.expectRows(20, {"", " At a pressure of  20  torr, the boiling point should be  21  deg.C ", "",
                    kBoilingPointPrompt});
  EXPECT_EQ(s.colourRuns(21), "1-68 7/12, 69-80 7/0");
}

TEST(BoilingPoint, OtherClassesAndPoints) {
  // Computed once with python3 (mpmath, 60 digits), as above: P2 is 41.94245
  // torr, T2 26.631, printed as the whole number 27 (the steps are checked
  // to the bit above).
  {  // Class 3 at a new temperature.
    MenuRun s{13, path('p', "80", "100", "60", "3")};
    s.expectRows(21,
                 {" At a temperature of  60  deg. C, the vapor pressure should be     41.9 torr "});
  }
  {  // A class between two classes is used as typed.
    MenuRun s{13, path('t', "150", "750", "5", "2.5")};
    s.expectRows(21, {" At a pressure of  5  torr, the boiling point should be  27  deg.C "});
  }
}

TEST(BoilingPoint, AtmospheresOnlyAbove1520Torr) {
  // This T2 gives exactly 1520 torr. Its printed value is long, so column
  // positioning to 66 continues on the next row while the unit stays on the
  // first one, at column 72.
  MenuRun s{13, path('p', "60", "760", "84.5881271", "1")};
  s.expectRows(21, {" At a temperature of  84.58813  deg. C, the vapor pressure should be    torr ",
                    blanks(65) + "1520.0"});
  EXPECT_EQ(s.colourRuns(21), "1-68 7/12, 69-71 7/0, 72-77 7/12, 78-80 7/0");
  MenuRun above{13, path('p', "60", "760", "84.59", "1")};
  above.expectRows(
      21, {" At a temperature of  84.59  deg. C, the vapor pressure should be   2.0 atm ", ""});
}

TEST(BoilingPoint, ResultRowStaysOnTheScreen) {
  // Three rejected lines push the inputs down to row 24; the result goes to
  // row 25 instead of below the screen.
  MenuRun s{13, "pabc\rabc\rabc\r100\r760\r50\r6\r"};
  EXPECT_FALSE(s.ended);
  s.expectRows(25,
               {" At a temperature of  50  deg. C, the vapor pressure should be     96.8 torr "});
}

TEST(BoilingPoint, ClassOutsideOneToEightGoesBackToTheChoice) {
  for (const char* cls : {"0.5", "8.5", "", "-3"}) {
    SCOPED_TRACE(cls);
    for (char key : {'t', 'p'}) {
      MenuRun s{13, path(key, "100", "760", "50", cls)};
      EXPECT_FALSE(s.ended);
      s.expectRows(
          1, {"", "", "", "To calculate a boiling temperature  at a new pressure, press 'T'"});
      s.expectRows(13, {""});
    }
  }
}

TEST(BoilingPoint, PressureOfZero) {
  {
    MenuRun s{13, path('p', "100", "0", "50", "6")};
    EXPECT_FALSE(s.ended);
    s.expectRows(
        20, {"Illegal function call (e.g. log(-1). Check your data.", "Press any key to continue"});
  }
  {
    MenuRun s{13, path('t', "100", "760", "0", "6")};
    EXPECT_FALSE(s.ended);
    s.expectRows(20, {"Illegal function call (e.g. log(-1). Check your data."});
  }
}

TEST(BoilingPoint, RepeatKeys) {
  for (const char* key : {"c", "C"}) {
    SCOPED_TRACE(key);
    ScreenSession s{std::string("t100\r760\r20\r6\r") + key};
    EXPECT_FALSE(s.runScreen(boilingPointScreen));
    EXPECT_EQ(s.row(4), padRow("To calculate a boiling temperature  at a new pressure, press 'T'"));
    EXPECT_EQ(s.row(21), padRow(""));
  }
  for (const char* keys : {"t100\r760\r20\r6\rm", "x", "\r"}) {
    ScreenSession s{keys};
    EXPECT_TRUE(s.runScreen(boilingPointScreen));
  }
}

}  // namespace
}  // namespace titralon::test
