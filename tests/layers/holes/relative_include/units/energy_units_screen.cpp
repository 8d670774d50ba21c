// A screen reaches a terminal by climbing out of its folder.

#include "shell/console_screen.h"
#include "../terminals/scripted_terminal.h"
