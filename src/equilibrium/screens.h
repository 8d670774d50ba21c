// SPDX-License-Identifier: MIT
#pragma once

// The equilibrium calculators' entry points, called from the main menu.

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::equilibrium {

void weakAcidStrongBaseScreen(ConsoleScreen& console);       // 10
void weakAcidWeakBaseScreen(ConsoleScreen& console);         // 11
void thermodynamicParametersScreen(ConsoleScreen& console);  // 12
void boilingPointScreen(ConsoleScreen& console);             // 13

}  // namespace titralon::equilibrium
