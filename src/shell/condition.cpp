// Raising a numbered condition.
#include "shell/condition.h"

namespace titralon {

void raiseCondition(Condition c) {
  throw ConditionError{c};
}

void raiseCondition(Condition c, int systemError) {
  throw ConditionError{c, systemError};
}

}  // namespace titralon
