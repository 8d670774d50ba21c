// SPDX-License-Identifier: MIT
// Raising a numbered condition.
#include "shell/condition.h"

#include <utility>

namespace titralon {

// Builds a ConditionError and throws it by value; the shorter forms leave the errno at 0 and the
// message empty.
void raiseCondition(Condition c) {
  throw ConditionError{c, 0, {}};
}

void raiseCondition(Condition c, int systemError) {
  throw ConditionError{c, systemError, {}};
}

void raiseCondition(Condition c, int systemError, std::string message) {
  throw ConditionError{c, systemError, std::move(message)};
}

}  // namespace titralon
