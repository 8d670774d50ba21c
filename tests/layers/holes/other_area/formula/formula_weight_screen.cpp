// SPDX-License-Identifier: MIT
// An area includes an area it does not use.
#include "equilibrium/screens.h"
