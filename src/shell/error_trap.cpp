// SPDX-License-Identifier: MIT
// The error trap: the message of each condition and where the program goes after it.
#include "shell/error_trap.h"

#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon {

using namespace palette;

namespace {
// Foregrounds from 16 to 31 blink, so blinking is part of the colour number and not a separate
// attribute.
constexpr int kBlinkingLightRed = kLightRed + kBlink;
}  // namespace

// The foreground is still white on return and the key pressed is dropped, so a caller that needs
// another colour sets it again.
void showErrorMessage(ConsoleScreen& console, std::string_view message) {
  console.setColors(kBlinkingLightRed);
  console.printText(message, Ending::LineEnd);
  console.setColors(kWhite);
  console.printText("Press any key to continue", Ending::LineEnd);
  console.waitForKey();
}

// The five conditions listed keep their fixed handling even when the error carries a message: a
// FileNotFound that names its file still goes silently to the new compounds file. Any other
// condition shows the message it carries.
TrapOutcome runErrorTrap(ConsoleScreen& console, const ConditionError& error) {
  switch (error.condition) {
    case Condition::FileNotFound:
    case Condition::DivisionByZero:
    case Condition::IllegalFunctionCall:
    case Condition::InputPastEnd:
    case Condition::OutOfMemory:
      break;
    default:
      // Without a carried message the other overload supplies the number and a sentence, so that
      // no blank message is shown.
      if (error.message.empty()) break;
      showErrorMessage(console, error.message);
      return TrapOutcome::BackToMenu;
  }
  return runErrorTrap(console, error.condition);
}

// A condition given its own case here must also be listed in the overload above, or a carried
// message would replace the text chosen here.
TrapOutcome runErrorTrap(ConsoleScreen& console, Condition condition) {
  switch (condition) {
    case Condition::FileNotFound:
      return TrapOutcome::NewCompoundsFile;
    case Condition::DivisionByZero:
      showErrorMessage(console, "Division by zero. Check your data.");
      return TrapOutcome::BackToMenu;
    case Condition::IllegalFunctionCall:
      showErrorMessage(console, "Illegal function call (e.g. log(-1). Check your data.");
      return TrapOutcome::BackToMenu;
    case Condition::InputPastEnd:
      // Files are open only inside one load or save and are closed as it unwinds.
      showErrorMessage(console,
                       "Input past end of file (the program is looking for more data than are "
                       "present in your file).");
      return TrapOutcome::BackToMenu;
    case Condition::OutOfMemory:
      showErrorMessage(console, "Out of memory.");
      return TrapOutcome::BackToMenu;
    default:
      console.printText("Errorr number");
      console.printInteger(static_cast<std::int16_t>(static_cast<int>(condition)), Ending::LineEnd);
      showErrorMessage(console, conditionSentence(condition));
      return TrapOutcome::BackToMenu;
  }
}

// Each view points to a string literal, so it stays valid after the return. The conditions with a
// case of their own in runErrorTrap would get the default sentence here.
std::string_view conditionSentence(Condition condition) {
  switch (condition) {
    case Condition::Overflow:
      return "A number is beyond the range this calculation can hold. Check your data.";
    case Condition::TypeMismatch:
      return "A value in the file is not a number. Check your file.";
    case Condition::BadFileName:
      return "The file name is not one this system accepts. Check the name.";
    case Condition::DiskFull:
      return "The disk is full.";
    case Condition::PermissionDenied:
      return "Permission denied.";
    case Condition::PathFileAccessError:
      return "The file cannot be used (path/file access error).";
    case Condition::PathNotFound:
      return "The path was not found. Check the name.";
    default:
      return "The calculation could not be completed.";
  }
}

}  // namespace titralon
