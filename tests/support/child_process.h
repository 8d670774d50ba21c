// SPDX-License-Identifier: MIT
#pragma once

// Whether the tests can start a child process: the WebAssembly runtime
// cannot, so a test that needs one is reported as skipped there.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace titralon::test {

inline constexpr char kNeedsChildProcess[] =
    "needs a child process, which this runtime cannot start";

// Starts a child that exits at once and waits for it.
inline bool childProcessesWork() {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) ::_exit(0);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace titralon::test
