// SPDX-License-Identifier: MIT
#pragma once

// The program loop the executable and the tests run on a console.

namespace titralon {

class ConsoleScreen;

// The program: the menu, the chosen calculator, the menu again, with the
// error trap around every step. Returns when the program ends (item 33 or a
// condition the trap does not handle); the last screen is left as it is.
void runProgram(ConsoleScreen& console);

}  // namespace titralon
