// SPDX-License-Identifier: MIT
// Drawing the main menu and reading the item number.
#include "app/main_menu.h"

#include <string>

#include "shell/checked.h"
#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon {

using namespace palette;

namespace {

// Paints the main menu from a cleared screen, then reads one number at the prompt beneath it and
// returns it as an int. The rows are printed top to bottom, so each row's place depends on the
// line ends before it. Colours are console state that carries over from one print to the next.
constexpr int kBandBackground = kLightBlue;  // shows blue

// One row of two menu entries: the left one at leftColumn, the right one at rightColumn.
void entryRow(ConsoleScreen& c, const char* section, int leftColumn, const char* left,
              int rightColumn, const char* right) {
  // A null section, left or right is skipped, and its column is then ignored. The right entry sets
  // no colour of its own: it takes white from the left entry, or whatever the previous row left
  // behind, as for item 33.
  if (section) {
    c.setColors(kLightBlue);
    c.printText(section);
  }
  if (left) {
    c.toColumn(leftColumn);
    c.setColors(kWhite);
    c.printText(left);
  }
  if (right) {
    c.toColumn(rightColumn);
    c.printText(right);
  }
  c.printText("", Ending::LineEnd);
}

void drawMenu(ConsoleScreen& c) {
  c.setColors(kLightBlue, kBlack);
  c.clearScreen();
  c.blankLine();
  c.printText(std::string(14, ' ') + std::string(48, '*') + std::string(18, ' '), Ending::LineEnd);
  c.setColors(kCyan, kBandBackground);
  c.toColumn(25);
  c.printText(std::string(52, ' '), Ending::LineEnd);
  c.toColumn(25);
  c.printText("      TITRALON 2.0                                  ", Ending::LineEnd);
  c.toColumn(25);
  c.printText(std::string(52, ' '), Ending::LineEnd);
  c.setColors(kLightBlue, kBlack);
  c.printText(std::string(14, ' ') + std::string(48, '*') + std::string(21, ' '), Ending::LineEnd);
  // The line above is 14 + 48 + 21 = 83 characters, so an absolute move keeps the heading's row
  // independent of any wrapping.
  c.moveCursor(8, 1);
  c.setColors(kLightBlue);
  c.toColumn(33);
  c.printText("MAIN MENU.", Ending::LineEnd);
  c.blankLine();
  entryRow(c, "UNIT CONVERSIONS", 19, "1. Energy and Spectroscopy", 49,
           "  5. Solvent Mixture Composition");
  entryRow(c, nullptr, 19, "2. Other unit conversions", 0, nullptr);
  c.blankLine();
  entryRow(c, "EQUILIBRIUM.", 18, "10. Weak acid and strong base", 48,
           "  12. Thermodynamic parameters.");
  entryRow(c, nullptr, 18, "11. Weak acid and weak base", 48, "  13. B.p./Pressure Correction.");
  c.blankLine();
  entryRow(c, "KINETICS", 18, "15. Rate constants", 48, "  17. Enzyme kinetics.");
  entryRow(c, nullptr, 18, "16. Activation parameters", 0, nullptr);
  c.blankLine();
  entryRow(c, "MATH", 18, "18. Quadratic equation", 48, "  19. Least squares line");
  c.blankLine();
  entryRow(c, "OTHER", 18, "25. M.W. & % composition", 48, "  30. Compounds file");
  entryRow(c, nullptr, 18, "26. Isotopic abundance ratios", 48, "  32. DOS Shell");
  entryRow(c, nullptr, 0, nullptr, 48, "  33. Exit to DOS");
  c.blankLine();
}

}  // namespace

int showMainMenu(ConsoleScreen& console) {
  drawMenu(console);
  // The program fuzz target recognises the menu by this exact text at the start of the cursor's
  // row.
  const float typed = console.inputNumber("Enter appropriate number:", QuestionMark::No);
  // A number the menu does not list, such as 7, is not rejected here.
  return toChoice(typed);
}

}  // namespace titralon
