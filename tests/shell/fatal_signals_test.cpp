// SPDX-License-Identifier: MIT
#include "shell/fatal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"

namespace titralon {
namespace {

using test::childProcessesWork;
using test::kNeedsChildProcess;

volatile sig_atomic_t gNoted = 0;
extern "C" void noteSignal(int sig) {
  gNoted = sig;
}

void (*handlerOf(int sig))(int) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

// Runs the checks in a child, whose dispositions are its own and learnt
// afresh: its exit status is the number of the first check that failed, 0
// when all held.
template <class F>
int checksInChild(F&& checks) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(checks());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// What a program started under nohup (SIGHUP ignored) or with SIGUSR1
// ignored expects: those stay ignored through catching and releasing, the
// others are caught and then given back their default, and a signal ignored
// at the start that comes while the handlers are put in place is not taken.
TEST(FatalSignalsTest, SignalsIgnoredAtTheStartStayIgnored) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  const int failed = checksInChild([] {
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGUSR1, SIG_IGN);
    ::signal(SIGTERM, SIG_DFL);
    // Pending while the handlers go in: blocked first, then let through.
    sigset_t hup;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &hup, nullptr);
    ::raise(SIGHUP);
    catchFatalSignals(noteSignal);
    ::sigprocmask(SIG_UNBLOCK, &hup, nullptr);
    if (gNoted != 0) return 11;  // the ignored SIGHUP was taken
    if (handlerOf(SIGHUP) != SIG_IGN) return 1;
    if (handlerOf(SIGUSR1) != SIG_IGN) return 2;
    if (handlerOf(SIGTERM) != noteSignal) return 3;
    if (handlerOf(SIGXFSZ) != SIG_IGN) return 4;
#if defined(SIGRTMIN)
    if (handlerOf(SIGRTMIN) != noteSignal) return 5;
#endif
    if (!ignoredAtStart(SIGHUP) || !ignoredAtStart(SIGUSR1)) return 6;
    if (ignoredAtStart(SIGTERM) || ignoredAtStart(SIGXFSZ)) return 7;
    releaseFatalSignals();
    if (handlerOf(SIGHUP) != SIG_IGN || handlerOf(SIGUSR1) != SIG_IGN) return 8;
    if (handlerOf(SIGTERM) != SIG_DFL || handlerOf(SIGXFSZ) != SIG_DFL) return 9;
    // Caught again (after a shell escape, say): the same as the first time.
    catchFatalSignals(noteSignal);
    if (handlerOf(SIGHUP) != SIG_IGN || handlerOf(SIGTERM) != noteSignal) return 10;
    return 0;
  });
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace titralon
