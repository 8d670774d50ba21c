// SPDX-License-Identifier: MIT
#pragma once

// The main menu.

namespace titralon {

class ConsoleScreen;

// Draws the main menu, reads the item number and rounds it (halves to even).
// Returns the item, 0 to 255; below 0 or above 255 raises
// IllegalFunctionCall, beyond the 16-bit range Overflow.
int showMainMenu(ConsoleScreen& console);

}  // namespace titralon
