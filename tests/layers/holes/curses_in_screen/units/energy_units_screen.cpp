// SPDX-License-Identifier: MIT
// A screen draws through curses itself.
#include <ncurses.h>
