// SPDX-License-Identifier: MIT
// A folder the table does not list.
#include "shell/grid.h"
