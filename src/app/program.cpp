// SPDX-License-Identifier: MIT
// The program loop: the main menu, the dispatch table of menu items, and the error trap around
// every step.
#include "app/program.h"

#include <array>
#include <cerrno>
#include <new>

#include "app/main_menu.h"
#include "compounds/screens.h"
#include "equilibrium/screens.h"
#include "formula/screens.h"
#include "kinetics/screens.h"
#include "math/screens.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "shell/error_trap.h"
#include "units/screens.h"

namespace titralon {

namespace {

constexpr int kExitItem = 33;
constexpr int kShellItem = 32;

using ScreenFn = void (*)(ConsoleScreen&);

// Items 1-33; an empty entry draws the menu again with no message.
constexpr std::array<ScreenFn, 34> kDispatch = [] {
  std::array<ScreenFn, 34> t{};
  t[1] = units::energyUnitsScreen;
  t[2] = units::otherUnitsScreen;
  t[5] = units::solventMixtureScreen;
  t[10] = equilibrium::weakAcidStrongBaseScreen;
  t[11] = equilibrium::weakAcidWeakBaseScreen;
  t[12] = equilibrium::thermodynamicParametersScreen;
  t[13] = equilibrium::boilingPointScreen;
  t[15] = kinetics::rateConstantsScreen;
  t[16] = kinetics::activationParametersScreen;
  t[17] = kinetics::enzymeKineticsScreen;
  t[18] = math::quadraticEquationScreen;
  t[19] = math::leastSquaresLineScreen;
  t[25] = formula::formulaWeightScreen;
  t[26] = formula::isotopePatternScreen;
  t[30] = compounds::compoundsFileScreen;
  return t;
}();

// Item 32: the command interpreter, then the menu again.
void commandShell(ConsoleScreen& c) {
  const int err = c.runShell();
  if (err == ENOMEM || err == EAGAIN) raiseCondition(Condition::OutOfMemory);
  if (err != 0) raiseCondition(Condition::IllegalFunctionCall);
}

}  // namespace

void runProgram(ConsoleScreen& console) {
  // After a file that was not found the program goes on in the compounds
  // file's data entry instead of the menu.
  bool newCompoundsFile = false;
  for (;;) {
    try {
      if (newCompoundsFile) {
        newCompoundsFile = false;
        compounds::newCompoundsFileScreen(console);
        continue;
      }
      const int item = showMainMenu(console);
      if (item == kExitItem) return;
      if (item == kShellItem) {
        commandShell(console);
      } else if (item >= 1 && item < kExitItem) {
        if (ScreenFn screen = kDispatch[static_cast<std::size_t>(item)]) screen(console);
      } else {
        console.printText("Wrong number!", Ending::LineEnd);
      }
    } catch (const ConditionError& e) {
      newCompoundsFile = runErrorTrap(console, e) == TrapOutcome::NewCompoundsFile;
    } catch (const std::bad_alloc&) {
      runErrorTrap(console, Condition::OutOfMemory);
    }
  }
}

}  // namespace titralon
