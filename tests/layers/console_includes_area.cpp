// SPDX-License-Identifier: MIT
// The console may not see an area: this must not compile.
#include "units/screens.h"
