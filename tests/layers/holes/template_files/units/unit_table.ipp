// SPDX-License-Identifier: MIT
// A file of a header's templates includes a terminal.
#include "terminals/scripted_terminal.h"
