#include "equilibrium/boiling_point.h"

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

const std::string kPrompt =
    "Press 'c' to do another b.p. calculation, press 'm' to return to main menu";

std::string num(float v) {
  return formatNumber(v) + " ";
}

// Item 13 from the menu: the path key, the three values and the class, each
// on its own line.
struct Item13 : ScreenSession {
  explicit Item13(const std::string& keys) : ScreenSession{"13\r" + keys} { ended = run(); }
  Item13(char path, const std::string& v1, const std::string& v2, const std::string& v3,
         const std::string& cls, const std::string& more = "")
      : Item13{std::string(1, path) + v1 + "\r" + v2 + "\r" + v3 + "\r" + cls + "\r" + more} {}
  bool ended = false;
};

// The independent estimate, every stored value in single precision.
struct Estimate {
  float tn;
  float slope;
};
Estimate estimate(float t1, float p1, float c) {
  const auto f = [](double v) { return static_cast<float>(v); };
  const float l1 = f(2.8808f - 0.4343f * std::log(static_cast<double>(p1)));
  float t = t1;
  for (int i = 0; i < 3; ++i) {
    const float shift = f((273.1f + static_cast<double>(t1)) * l1 /
                          (0.0020588f * static_cast<double>(t) + 0.2286f * static_cast<double>(c) +
                           4.0714f + 0.15f * static_cast<double>(l1)));
    t = f(static_cast<double>(t1) + shift);
  }
  return {t, f(0.0020588f * static_cast<double>(t) + 0.2286f * static_cast<double>(c) + 4.0714f)};
}

TEST(BoilingPoint, ChoiceScreen) {
  Item13 s{""};
  s.expectRows(1, {"", "", "", "To calculate a boiling temperature  at a new pressure, press 'T'",
                   "", "  To calculate a vapor pressure  at a new temperature, press 'P'", ""});
  EXPECT_EQ(s.colourRuns(4), "1-15 9/0, 16-34 14/0, 35-60 9/0, 61-64 14/0, 65-80 9/0");
  EXPECT_EQ(s.colourRuns(6), "1-17 9/0, 18-31 14/0, 32-60 9/0, 61-64 14/0, 65-80 9/0");
}

TEST(BoilingPoint, ClassTableOverTheTopRows) {
  Item13 s{"t100\r760\r20\r"};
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

TEST(BoilingPoint, NormalBoilingPointNearTheKnownOneAt760) {
  EXPECT_NEAR(normalBoilingPoint(100.0f, 760.0f, 6.0f), 99.997f, 0.0005f);
  EXPECT_EQ(normalBoilingPoint(100.0f, 760.0f, 6.0f), estimate(100.0f, 760.0f, 6.0f).tn);
}

TEST(BoilingPoint, VaporPressureWorkedExamples) {
  {
    Item13 s{'p', "100", "760", "50", "6"};
    s.expectRows(
        13, {"To estimate the vapor pressure, P2, at a temperature T2 of a substance",
             "from its boiling point, T1, at pressure P1:", "",
             "Enter the known b.p., T1 (deg. C):100", "Enter the pressure, P1 (torr):760",
             "Enter the new temperature, T2 (deg. C):50", "Enter the compound class (see above):6",
             "", " At a temperature of  50  deg. C, the vapor pressure should be     96.8 torr ",
             "", kPrompt});
    EXPECT_EQ(s.colourRuns(21), "1-77 7/12, 78-80 7/0");
    EXPECT_EQ(s.colourRuns(23), "1-74 7/1, 75-80 7/0");
  }
  {  // About 3441.9 torr, above 1520: in atmospheres.
    Item13 s{'p', "100", "760", "150", "6"};
    s.expectRows(21,
                 {" At a temperature of  150  deg. C, the vapor pressure should be     4.5 atm "});
  }
}

TEST(BoilingPoint, BoilingPointWorkedExample) {
  // About 21.05 degrees, printed as a whole number.
  Item13 s{'t', "100", "760", "20", "6"};
  s.expectRows(20, {"", " At a pressure of  20  torr, the boiling point should be  21  deg.C ", "",
                    kPrompt});
  EXPECT_EQ(s.colourRuns(21), "1-68 7/12, 69-80 7/0");
}

TEST(BoilingPoint, ComputedInSinglePrecision) {
  const auto f = [](double v) { return static_cast<float>(v); };
  {  // Class 3 at a new temperature.
    const Estimate e = estimate(80.0f, 100.0f, 3.0f);
    const double drop = static_cast<double>(e.tn) - 60.0;
    const float p2 =
        f(std::exp(2.3026f * (2.8808f - e.slope * drop / (273.1f + 60.0 - 0.15f * drop))));
    ASSERT_LE(p2, 1520.0f);
    char field[16];
    std::snprintf(field, sizeof field, "%6.1f", p2);
    Item13 s{'p', "80", "100", "60", "3"};
    s.expectRows(21, {" At a temperature of  60  deg. C, the vapor pressure should be   " +
                      std::string(field) + " torr "});
  }
  {  // A class between two classes is used as typed.
    const Estimate e = estimate(150.0f, 750.0f, 2.5f);
    const float l2 = f(2.8808f - 0.4343f * std::log(5.0));
    const float t2 = f(
        ((273.1f - 0.15f * static_cast<double>(e.tn)) * l2 - static_cast<double>(e.slope) * e.tn) /
        (-static_cast<double>(l2) - 0.15f * static_cast<double>(l2) - e.slope));
    Item13 s{'t', "150", "750", "5", "2.5"};
    s.expectRows(21, {" At a pressure of  5  torr, the boiling point should be " +
                      num(static_cast<float>(std::nearbyint(t2))) + " deg.C "});
  }
}

TEST(BoilingPoint, AtmospheresOnlyAbove1520Torr) {
  // This T2 gives exactly 1520 torr. Its printed value is long, so column
  // positioning to 66 continues on the next row while the unit stays on the
  // first one, at column 72.
  Item13 s{'p', "60", "760", "84.5881271", "1"};
  s.expectRows(21, {" At a temperature of  84.58813  deg. C, the vapor pressure should be    torr ",
                    std::string(65, ' ') + "1520.0"});
  EXPECT_EQ(s.colourRuns(21), "1-68 7/12, 69-71 7/0, 72-77 7/12, 78-80 7/0");
  Item13 above{'p', "60", "760", "84.59", "1"};
  above.expectRows(
      21, {" At a temperature of  84.59  deg. C, the vapor pressure should be   2.0 atm ", ""});
}

TEST(BoilingPoint, ResultRowStaysOnTheScreen) {
  // Three rejected lines push the inputs down to row 24; the result goes to
  // row 25 instead of below the screen.
  Item13 s{"pabc\rabc\rabc\r100\r760\r50\r6\r"};
  EXPECT_FALSE(s.ended);
  s.expectRows(25,
               {" At a temperature of  50  deg. C, the vapor pressure should be     96.8 torr "});
}

TEST(BoilingPoint, ClassOutsideOneToEightGoesBackToTheChoice) {
  for (const char* cls : {"0.5", "8.5", "", "-3"}) {
    SCOPED_TRACE(cls);
    for (char path : {'t', 'p'}) {
      Item13 s{path, "100", "760", "50", cls};
      EXPECT_FALSE(s.ended);
      s.expectRows(
          1, {"", "", "", "To calculate a boiling temperature  at a new pressure, press 'T'"});
      s.expectRows(13, {""});
    }
  }
}

TEST(BoilingPoint, PressureOfZero) {
  {
    Item13 s{'p', "100", "0", "50", "6"};
    EXPECT_FALSE(s.ended);
    s.expectRows(
        20, {"Illegal function call (e.g. log(-1). Check your data.", "Press any key to continue"});
  }
  {
    Item13 s{'t', "100", "760", "0", "6"};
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
