// SPDX-License-Identifier: MIT
#pragma once

// The formula calculators' entry points, called from the main menu.

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::formula {

void formulaWeightScreen(ConsoleScreen& console);   // 25
void isotopePatternScreen(ConsoleScreen& console);  // 26

}  // namespace titralon::formula
