// SPDX-License-Identifier: MIT
// A screen names a terminal header through a macro.
#define SCRIPTED_TERMINAL "terminals/scripted_terminal.h"
#include SCRIPTED_TERMINAL
