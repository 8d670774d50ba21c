// SPDX-License-Identifier: MIT
// An area sees only the areas it links: this must not compile.
#include "equilibrium/screens.h"
