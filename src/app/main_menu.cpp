// SPDX-License-Identifier: MIT
// Drawing the main menu and reading the item number.
#include "app/main_menu.h"

#include <string>

#include "app/menu_items.h"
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

// The rows of the items: on each, the section's name in light blue, then
// each item at its column in white (the column positioning's blanks in the
// colour before); a row without either is a blank line.
void itemRows(ConsoleScreen& c) {
  const std::span<const MenuSection> sections = menuSections();
  auto section = sections.begin();
  for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
    if (section != sections.end() && section->row == row) {
      c.setColors(kLightBlue);
      c.printText(section->name);
      ++section;
    }
    for (const MenuItem& item : menuItems()) {
      if (item.row != row) continue;
      c.toColumn(item.column);
      c.setColors(kWhite);
      c.printText(item.text);
    }
    c.printText("", Ending::LineEnd);
  }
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
  c.moveCursor(8, 1);
  c.setColors(kLightBlue);
  c.toColumn(33);
  c.printText("MAIN MENU.", Ending::LineEnd);
  c.blankLine();
  itemRows(c);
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
