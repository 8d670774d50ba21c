#include "shell/condition.h"

namespace titralon {

void raiseCondition(Condition c) {
  throw ConditionError{c};
}

}  // namespace titralon
