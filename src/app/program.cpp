// SPDX-License-Identifier: MIT
// The program loop: the main menu, the dispatch of its items (app/menu_items.h), and the error
// trap around every step.
#include "app/program.h"

#include <new>

#include "app/main_menu.h"
#include "app/menu_items.h"
#include "compounds/screens.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "shell/error_trap.h"

namespace titralon {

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
      const int number = showMainMenu(console);
      if (const MenuItem* item = findMenuItem(number)) {
        if (!item->screen) return;  // the end of the program
        item->screen(console);
      } else if (number < 1 || number > kLastMenuNumber) {
        console.printText("Wrong number!", Ending::LineEnd);
      }  // a number of the menu's without an item: the menu again, with no message
    } catch (const ConditionError& e) {
      newCompoundsFile = runErrorTrap(console, e) == TrapOutcome::NewCompoundsFile;
    } catch (const std::bad_alloc&) {
      runErrorTrap(console, Condition::OutOfMemory);
    }
  }
}

}  // namespace titralon
