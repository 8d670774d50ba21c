/*
 * Runs a session whose keys are 33 and Enter, the menu entry that exits, and then inspects the
 * screen left behind. One test compares the text of all 25 rows, the other the colours of chosen
 * rows. run() comes first in both, because the rows and colours are read from the session
 * afterwards.
 */
#include <gtest/gtest.h>

#include "support/screen_session.h"

namespace titralon::test {
namespace {

TEST(MainMenu, WholeScreenAfterBothScrolls) {
  ScreenSession s{"33\r"};
  EXPECT_TRUE(s.run());
  const char* expected[] = {
      "",
      "                              TITRALON 2.0",
      "",
      "              ************************************************",
      "",
      "                                MAIN MENU.",
      "",
      "UNIT CONVERSIONS  1. Energy and Spectroscopy      5. Solvent Mixture Composition",
      "                  2. Other unit conversions",
      "",
      "EQUILIBRIUM.     10. Weak acid and strong base   12. Thermodynamic parameters.",
      "                 11. Weak acid and weak base     13. B.p./Pressure Correction.",
      "",
      "KINETICS         15. Rate constants              17. Enzyme kinetics.",
      "                 16. Activation parameters",
      "",
      "MATH             18. Quadratic equation          19. Least squares line",
      "",
      "OTHER            25. M.W. & % composition        30. Compounds file",
      "                 26. Isotopic abundance ratios   32. DOS Shell",
      "                                                 33. Exit to DOS",
      "",
      "Enter appropriate number:33",
      "",
      "",
  };
  // Screen rows count from 1, the array from 0. Padding the expected text lets the table leave out
  // trailing blanks.
  for (int r = 1; r <= 25; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(s.row(r), padRow(expected[r - 1]));
  }
}

// Each run gives its first and last column, then the text and background colours, so 7/0 is the
// white of the entries.
TEST(MainMenu, Colours) {
  ScreenSession s{"33\r"};
  s.run();
  // The blue band: column positioning writes its blanks in the band's colours too.
  EXPECT_EQ(s.colourRuns(1), "1-76 3/9, 77-80 9/0");
  EXPECT_EQ(s.colourRuns(2), "1-76 3/9, 77-80 9/0");
  EXPECT_EQ(s.colourRuns(3), "1-76 3/9, 77-80 9/0");
  EXPECT_EQ(s.colourRuns(4), "1-80 9/0");  // the lower frame line
  EXPECT_EQ(s.colourRuns(6), "1-80 9/0");
  // Section names in light blue, entries in white; cells never written keep
  // the light blue of the clearing.
  EXPECT_EQ(s.colourRuns(8), "1-18 9/0, 19-80 7/0");
  // The white ends with the text: this row is 78 characters long, so columns 79-80 were never
  // written.
  EXPECT_EQ(s.colourRuns(11), "1-17 9/0, 18-78 7/0, 79-80 9/0");
  EXPECT_EQ(s.colourRuns(14), "1-17 9/0, 18-69 7/0, 70-80 9/0");
  EXPECT_EQ(s.colourRuns(17), "1-17 9/0, 18-71 7/0, 72-80 9/0");
  EXPECT_EQ(s.colourRuns(19), "1-17 9/0, 18-67 7/0, 68-80 9/0");
  // With no section name on this row, the 49 blanks before entry 33 are white as well.
  EXPECT_EQ(s.colourRuns(21), "1-64 7/0, 65-80 9/0");
}

}  // namespace
}  // namespace titralon::test
