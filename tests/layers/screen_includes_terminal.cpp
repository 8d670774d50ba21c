// SPDX-License-Identifier: MIT
// A screen may not see a terminal: this must not compile.
#include "terminals/scripted_terminal.h"
