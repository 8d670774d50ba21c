// SPDX-License-Identifier: MIT
// A screen includes a header of its folder without naming the layer.
#include "screens.h"
