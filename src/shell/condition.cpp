#include "shell/condition.h"

namespace titralon {

void raise(Condition c) { throw ConditionError{c}; }

}  // namespace titralon
