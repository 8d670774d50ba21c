// SPDX-License-Identifier: MIT
// A screen reaches a terminal by climbing out of its folder.

#include "../terminals/scripted_terminal.h"
#include "shell/console_screen.h"
