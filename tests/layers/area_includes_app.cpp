// SPDX-License-Identifier: MIT
// An area may not see the application: this must not compile.
#include "app/program.h"
