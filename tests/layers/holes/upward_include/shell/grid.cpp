// SPDX-License-Identifier: MIT
// The console includes an area above it.
#include <array>

#include "units/screens.h"
