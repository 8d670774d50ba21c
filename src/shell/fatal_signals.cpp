// SPDX-License-Identifier: MIT
// The signals that end the program, caught so that it cleans up first.
#include "shell/fatal_signals.h"

#include <signal.h>

#include <cstddef>
#include <iterator>

#include "shell/text_file.h"

namespace titralon {

namespace {

struct StartDispositions {
  bool ignored[std::size(kFatalSignals)] = {};
  StartDispositions() {
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
      struct sigaction old {};
      ignored[i] = ::sigaction(kFatalSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
  }
};

// Read once, before the program changes any of them.
const StartDispositions& atStart() {
  static const StartDispositions d;
  return d;
}

}  // namespace

bool ignoredAtStart(int sig) {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == sig) return atStart().ignored[i];
  return false;
}

void catchFatalSignals(void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int sig : kFatalSignals)
    if (!ignoredAtStart(sig)) ::sigaction(sig, &sa, nullptr);
}

void releaseFatalSignals() {
  for (int sig : kFatalSignals) ::signal(sig, ignoredAtStart(sig) ? SIG_IGN : SIG_DFL);
}

extern "C" void removeTemporaryAndDie(int sig) {
  removeLiveTemporaryFile();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace titralon
