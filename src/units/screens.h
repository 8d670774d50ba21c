// SPDX-License-Identifier: MIT
#pragma once

// The unit-conversion calculators' entry points, called from the main menu.

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::units {

void energyUnitsScreen(ConsoleScreen& console);     // 1
void otherUnitsScreen(ConsoleScreen& console);      // 2
void solventMixtureScreen(ConsoleScreen& console);  // 5

}  // namespace titralon::units
