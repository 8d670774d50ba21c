/*
 * Shows a numbered menu and runs the screen behind the chosen item, round after round, until item
 * 33 or the error trap ends the program. The loop in runProgram gets a range-checked number from
 * showMainMenu, deals with items 32 and 33 itself and looks up the others in a table of functions.
 * The menu, the shell and the screens report trouble by throwing, and the loop catches it and
 * passes the condition to runErrorTrap. The console is handed to each step, and nothing else is
 * kept between rounds.
 */
#include "shell/main_menu.h"

#include <array>
#include <cerrno>
#include <new>
#include <string>

#include "shell/checked.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "shell/error_trap.h"
#include "shell/palette.h"
#include "shell/screens.h"

namespace titralon {

using namespace palette;

namespace {

constexpr int kBandBackground = kLightBlue;  // shows blue

// Also bounds the table lookup in runProgram, so an item above 33 would need that test and the
// size of kDispatch changed as well.
constexpr int kExitItem = 33;
constexpr int kShellItem = 32;

using ScreenFn = void (*)(ConsoleScreen&);

// Items 1-33; an empty entry draws the menu again with no message.
constexpr std::array<ScreenFn, 34> kDispatch = [] {
  // Value-initialised, so numbers not assigned below, such as 3 or 20, hold null, which runProgram
  // tests before calling.
  std::array<ScreenFn, 34> t{};
  t[1] = energyUnitsScreen;
  t[2] = otherUnitsScreen;
  t[5] = solventMixtureScreen;
  t[10] = weakAcidStrongBaseScreen;
  t[11] = weakAcidWeakBaseScreen;
  t[12] = thermodynamicParametersScreen;
  t[13] = boilingPointScreen;
  t[15] = rateConstantsScreen;
  t[16] = activationParametersScreen;
  t[17] = enzymeKineticsScreen;
  t[18] = quadraticEquationScreen;
  t[19] = leastSquaresLineScreen;
  t[25] = formulaWeightScreen;
  t[26] = isotopePatternScreen;
  t[30] = compoundsFileScreen;
  return t;
}();

// One row of two menu entries: the left one at leftColumn, the right one at rightColumn.
void entryRow(ConsoleScreen& c, const char* section, int leftColumn, const char* left,
              int rightColumn, const char* right) {
  if (section) {
    c.setColors(kLightBlue);
    c.printText(section);
  }
  if (left) {
    c.toColumn(leftColumn);
    c.setColors(kWhite);
    c.printText(left);
  }
  // Sets no colour of its own: it keeps the white of the left entry, or of the row before when
  // there is no left entry, as for item 33.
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
  // Sets the row outright, so the title does not depend on where the line above, 83 characters on
  // an 80-column screen, left the cursor.
  c.moveCursor(8, 1);
  c.setColors(kLightBlue);
  c.toColumn(33);
  c.printText("MAIN MENU.", Ending::LineEnd);
  c.blankLine();
  entryRow(c, "UNIT CONVERSIONS", 19, "1. Energy and Spectroscopy", 49, "  5. Solvent Mixture Composition");
  entryRow(c, nullptr, 19, "2. Other unit conversions", 0, nullptr);
  c.blankLine();
  entryRow(c, "EQUILIBRIUM.", 18, "10. Weak acid and strong base", 48, "  12. Thermodynamic parameters.");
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

// Item 32: the command interpreter, then the menu again.
void commandShell(ConsoleScreen& c) {
  // A result of 0 means no error; other values are compared with errno codes. Shortage of memory
  // or processes becomes OutOfMemory, and any other code IllegalFunctionCall, both caught in
  // runProgram.
  const int err = c.runShell();
  if (err == ENOMEM || err == EAGAIN) raise(Condition::OutOfMemory);
  if (err != 0) raise(Condition::IllegalFunctionCall);
}

}  // namespace

int showMainMenu(ConsoleScreen& console) {
  drawMenu(console);
  const float typed = console.inputNumber("Enter appropriate number:", QuestionMark::No);
  const int item = toInt16(typed);
  // Wider than the menu on purpose of the two kinds of refusal: 0 and 34 to 255 are returned and
  // get "Wrong number!" from runProgram, while -1 or 256 raises a condition.
  if (item < 0 || item > 255) raise(Condition::IllegalFunctionCall);
  return item;
}

void runProgram(ConsoleScreen& console) {
  for (;;) {
    // The try block sits inside the loop, so a condition ends only the current round and the menu
    // can be drawn again.
    try {
      const int item = showMainMenu(console);
      if (item == kExitItem) return;
      if (item == kShellItem) {
        commandShell(console);
      } else if (item >= 1 && item < kExitItem) {
        // The test above leaves 1 to 31 here, all inside the 34 entries of the table. A null entry
        // does nothing, and the loop goes on to the menu.
        if (ScreenFn screen = kDispatch[static_cast<std::size_t>(item)]) screen(console);
      } else {
        console.printText("Wrong number!", Ending::LineEnd);
      }
    } catch (const ConditionError& e) {
      if (runErrorTrap(console, e.condition) == TrapOutcome::EndProgram) return;
    } catch (const std::bad_alloc&) {
      // Failed allocations in the menu or a screen arrive as a standard exception, not as a
      // ConditionError, and are turned into the condition the trap knows.
      if (runErrorTrap(console, Condition::OutOfMemory) == TrapOutcome::EndProgram) return;
    }
  }
}

}  // namespace titralon
