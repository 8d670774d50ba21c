// SPDX-License-Identifier: MIT
#pragma once

// Running the user's command interpreter for menu item 32.

namespace titralon {

// Starts the user's command interpreter ($SHELL, else /bin/sh) interactively
// with no command, on the current standard streams, and waits for it to end.
// Returns 0, or the errno value with which it could not be started.
int runCommandShell();

}  // namespace titralon
