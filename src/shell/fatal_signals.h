// SPDX-License-Identifier: MIT
#pragma once

// The signals that end the program, caught so that it cleans up first.

#include <csignal>

namespace titralon {

inline constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                        SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// Catches each fatal signal with the handler, except those that were ignored
// when the program started (SIGHUP under nohup), which stay ignored.
void catchFatalSignals(void (*handler)(int));

// Gives each fatal signal back the disposition it had when the program started.
void releaseFatalSignals();

// Whether the signal was ignored when the program started.
bool ignoredAtStart(int sig);

// A handler for catchFatalSignals: removes the temporary file being written,
// then ends the program by the same signal.
extern "C" void removeTemporaryAndDie(int sig);

}  // namespace titralon
