// SPDX-License-Identifier: MIT
// At the start: the writes a kill or a crash cut short, completed from their
// journals, said before the menu.
#include "app/completed_writes.h"

#include "shell/console_screen.h"
#include "shell/palette.h"
#include "shell/redo_journal.h"

namespace titralon {

using namespace palette;

std::vector<std::string> completeWritesLeftAtStart() {
  return completeLeftWrites(".");
}

void showCompletedWrites(ConsoleScreen& console, const std::vector<std::string>& names) {
  if (names.empty()) return;
  console.clearScreen();
  console.setColors(kWhite, kBlack);
  for (const std::string& name : names)
    console.printText("The save of " + name + " that was cut short has been completed.",
                      Ending::LineEnd);
  console.printText("Press any key to continue", Ending::LineEnd);
  console.waitForKey();
}

}  // namespace titralon
