// SPDX-License-Identifier: MIT
// A screen names a terminal header between angle brackets.
#include <terminals/scripted_terminal.h>
