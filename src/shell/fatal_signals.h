// SPDX-License-Identifier: MIT
#pragma once

// The signals that end the program, caught so that it cleans up first.

#include <pthread.h>
#include <signal.h>

#include <csignal>

namespace titralon {

// The signals whose default action ends the process, besides the real-time
// ones (SIGRTMIN to SIGRTMAX), which end it too. SIGKILL cannot be caught;
// SIGXFSZ is not among them: it is ignored, so that a write past the file
// size limit fails (EFBIG) and the save says so.
inline constexpr int kFatalSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
    SIGUSR1,   SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGSYS, SIGTRAP,
#if defined(SIGIO)
    SIGIO,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
};

// Catches each signal that ends the program (those above and the real-time
// ones) with the handler, except those that were ignored when the program
// started (SIGHUP under nohup), which stay ignored; ignores SIGXFSZ.
void catchFatalSignals(void (*handler)(int));

// Gives each of them, and SIGXFSZ, back the disposition it had when the
// program started.
void releaseFatalSignals();

// Whether the signal was ignored when the program started.
bool ignoredAtStart(int sig);

// Blocks every signal for as long as it lives (a signal that comes meanwhile
// is taken when it ends), so that a step is never cut in the middle: a file
// written in place, the terminal given back, a handler put in place.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// A handler for catchFatalSignals: removes the temporary file being written,
// then ends the program by the same signal.
extern "C" void removeTemporaryAndDie(int sig);

}  // namespace titralon
