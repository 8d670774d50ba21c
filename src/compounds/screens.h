// SPDX-License-Identifier: MIT
#pragma once

// The compounds file's entry points, called from the main menu.

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::compounds {

void compoundsFileScreen(ConsoleScreen& console);  // 30

// Where a file that was not found leads: data entry of the first compound of
// a new compounds file, then the compounds screens as from item 30.
void newCompoundsFileScreen(ConsoleScreen& console);

}  // namespace titralon::compounds
