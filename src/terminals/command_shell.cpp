// SPDX-License-Identifier: MIT
// Running the user's command interpreter for menu item 32.
#include "terminals/command_shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "shell/fatal_signals.h"

extern char** environ;

namespace titralon {

int runCommandShell() {
  const char* env = std::getenv("SHELL");
  const std::string shell = (env && *env) ? env : "/bin/sh";

  // While the child runs, the keyboard's signals belong to it, as with system().
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  // A signal ignored when the program started (SIGHUP under nohup) stays ignored in the child.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE, SIGCHLD, SIGXFSZ})
    if (!ignoredAtStart(sig)) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::string arg0 = shell;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, shell.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (err == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return err;
}

}  // namespace titralon
