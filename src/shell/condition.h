// SPDX-License-Identifier: MIT
#pragma once

// The numbered failure conditions and how they are raised.

#include <optional>
#include <string>

namespace titralon {

// The numbered failure conditions. Other numbers (from file operations) may
// be carried as well; the error trap treats every unknown number alike.
enum class Condition : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,  // a value read from a file is not a number
  BadFileName = 52,
  FileNotFound = 53,
  DiskFull = 61,
  InputPastEnd = 62,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// What `raiseCondition` throws; the program's loop catches it and runs the error trap.
struct ConditionError {
  Condition condition;
  int systemError = 0;  // for a file condition: the errno value behind it, when known
  // For a file that could not be read: the sentence that names the file and
  // the reason ("Cannot read 1.cpd: Is a directory."), shown instead of the
  // bare number.
  std::string message;
  int number() const { return static_cast<int>(condition); }
};

// Every failing operation ends here; control never returns to the caller.
[[noreturn]] void raiseCondition(Condition c);
// A file condition, with the errno value of the system call that failed.
[[noreturn]] void raiseCondition(Condition c, int systemError);
// A file condition with the sentence that names the file and the reason.
[[noreturn]] void raiseCondition(Condition c, int systemError, std::string message);

}  // namespace titralon
