#pragma once

namespace titralon {

class ConsoleScreen;

// Draws the main menu, reads the item number and rounds it (halves to even).
// Returns the item, 0 to 255; below 0 or above 255 raises
// IllegalFunctionCall, beyond the 16-bit range Overflow.
int showMainMenu(ConsoleScreen& console);

// The program: the menu, the chosen calculator, the menu again, with the
// error trap around every step. Returns when the program ends (item 33 or a
// condition the trap does not handle); the last screen is left as it is.
void runProgram(ConsoleScreen& console);

}  // namespace titralon
