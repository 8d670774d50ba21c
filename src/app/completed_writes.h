// SPDX-License-Identifier: MIT
#pragma once

// At the start: the writes a kill or a crash cut short, completed from their
// journals, said before the menu.

#include <string>
#include <vector>

namespace titralon {

class ConsoleScreen;

// Completes the writes left in the current folder and returns the files'
// names.
std::vector<std::string> completeWritesLeftAtStart();

// When any write was completed: one line per file, then a key to go on.
void showCompletedWrites(ConsoleScreen& console, const std::vector<std::string>& names);

}  // namespace titralon
