// SPDX-License-Identifier: MIT
#pragma once

// The kinetics calculators' entry points, called from the main menu.

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::kinetics {

void rateConstantsScreen(ConsoleScreen& console);         // 15
void activationParametersScreen(ConsoleScreen& console);  // 16
void enzymeKineticsScreen(ConsoleScreen& console);        // 17

}  // namespace titralon::kinetics
