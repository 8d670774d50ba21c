// SPDX-License-Identifier: MIT
// An area includes the application above every area.
#include "app/program.h"
