// SPDX-License-Identifier: MIT
// The walk from file to file of the chain, and the notes it shares.
#include <string>
#include <utility>

#include "compounds/compound_screens.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

// "<name>: <n> lines after the last whole compound are not read; saves keep them."
std::string untakenNote(const CompoundsFile& file) {
  const int n = file.untakenLines();
  return file.name() + ": " + std::to_string(n) +
         (n == 1 ? " line after the last whole compound is not read; saves keep it."
                 : " lines after the last whole compound are not read; saves keep them.");
}

}  // namespace

void noteUntakenLines(ConsoleScreen& console, const CompoundsFile& file, bool wait) {
  if (file.untakenLines() == 0) return;
  console.setColors(kLightRed);
  console.printText(untakenNote(file), Ending::LineEnd);
  if (!wait) return;
  console.setColors(kWhite);
  console.printText("Press any key to continue", Ending::LineEnd);
  console.waitForKey();
}

void printNotFound(ConsoleScreen& console, const std::string& text) {
  console.printText(text);
  console.printText(" not found.", Ending::LineEnd);
}

WalkEnd walkChain(ConsoleScreen& console, Chain& chain, const std::function<bool()>& visit,
                  const std::function<void()>& leave) {
  bool first = true;  // the file the walk starts in was noted when it was loaded
  const WalkEnd end = chain.walk(
      [&](const CompoundsFile& file) {
        if (!std::exchange(first, false)) noteUntakenLines(console, file, true);
        return visit();
      },
      [&](const CompoundsFile&) {
        if (leave) leave();
      });
  if (end == WalkEnd::EmptyFile) raiseCondition(Condition::InputPastEnd);
  return end;
}

}  // namespace titralon::compounds
