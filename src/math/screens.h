// SPDX-License-Identifier: MIT
#pragma once

// The math calculators' entry points, called from the main menu.

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::math {

void quadraticEquationScreen(ConsoleScreen& console);  // 18
void leastSquaresLineScreen(ConsoleScreen& console);   // 19

}  // namespace titralon::math
