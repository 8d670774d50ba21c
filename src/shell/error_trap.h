// SPDX-License-Identifier: MIT
#pragma once

// The error trap: the message of each condition and where the program goes after it.

#include <string_view>

#include "shell/condition.h"

namespace titralon {

class ConsoleScreen;

// Where the program goes after the trap: the menu, or the data entry of a new
// compounds file (a file that was not found). No condition ends the program:
// a number a chemist typed is never worth the screen and the work behind it.
enum class TrapOutcome { BackToMenu, NewCompoundsFile };

// Shows the message in blinking light red where the cursor stands, then
// "Press any key to continue" in white, and waits for any key.
void showErrorMessage(ConsoleScreen& console, std::string_view message);

// The program-wide handler: a file that was not found continues, with no
// message, in the data entry of a new compounds file; the other known
// conditions show their message and lead back to the menu; any other prints
// "Errorr number" and the number, then, as a message, the sentence that says
// what happened (conditionSentence), and leads back to the menu too.
TrapOutcome runErrorTrap(ConsoleScreen& console, Condition condition);
// The sentence shown under "Errorr number" for a condition that has no
// message of its own: for an overflow, "A number is beyond the range this
// calculation can hold. Check your data."
std::string_view conditionSentence(Condition condition);
// The same for a raised condition; one that carries a message (a file that
// could not be read, naming the file and the reason) shows that message and
// leads back to the menu instead of ending the program with a bare number.
TrapOutcome runErrorTrap(ConsoleScreen& console, const ConditionError& error);

}  // namespace titralon
