// SPDX-License-Identifier: MIT
// The signals that end the program, caught so that it cleans up first.
#include "shell/fatal_signals.h"

#include <signal.h>

#include <array>
#include <cstddef>
#include <vector>

#include "shell/text_file.h"

namespace titralon {

namespace {

// Every signal that ends the program by default: the named ones, then the
// real-time ones (whose numbers are known only at run time).
std::vector<int> fatalSignals() {
  std::vector<int> all(std::begin(kFatalSignals), std::end(kFatalSignals));
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
#endif
  return all;
}

constexpr int kSignalSlots = 128;  // above every signal number

// The signals ignored when the program started, learnt before the program
// changes any of them: by the first catchFatalSignals, from the dispositions
// it replaces (one call a signal), or by asking when something wants to know
// first.
struct StartDispositions {
  std::array<bool, kSignalSlots> ignored{};
  bool known = false;
};
StartDispositions gStart;

bool inSlots(int sig) {
  return sig > 0 && sig < kSignalSlots;
}

void noteIgnored(int sig, const struct sigaction& old) {
  if (inSlots(sig)) gStart.ignored[static_cast<std::size_t>(sig)] = old.sa_handler == SIG_IGN;
}

const StartDispositions& atStart() {
  if (!gStart.known) {
    std::vector<int> all = fatalSignals();
    all.push_back(SIGXFSZ);
    for (int sig : all) {
      struct sigaction old {};
      if (inSlots(sig) && ::sigaction(sig, nullptr, &old) == 0) noteIgnored(sig, old);
    }
    gStart.known = true;
  }
  return gStart;
}

}  // namespace

bool ignoredAtStart(int sig) {
  return inSlots(sig) && atStart().ignored[static_cast<std::size_t>(sig)];
}

void catchFatalSignals(void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Blocked meanwhile: a signal that comes while the handler stands briefly
  // in place of a start's SIG_IGN stays pending, and putting SIG_IGN back
  // discards it, as the start's disposition would have.
  const SignalsHeld held;
  const bool learning = !gStart.known;
  for (int sig : fatalSignals()) {
    if (!learning && ignoredAtStart(sig)) continue;
    struct sigaction old {};
    if (::sigaction(sig, &sa, &old) != 0 || !learning) continue;
    noteIgnored(sig, old);
    if (old.sa_handler == SIG_IGN) ::sigaction(sig, &old, nullptr);
  }
  struct sigaction oldXfsz {};
  if (::sigaction(SIGXFSZ, &ignore, &oldXfsz) == 0 && learning) noteIgnored(SIGXFSZ, oldXfsz);
  gStart.known = true;
}

void releaseFatalSignals() {
  for (int sig : fatalSignals()) ::signal(sig, ignoredAtStart(sig) ? SIG_IGN : SIG_DFL);
  ::signal(SIGXFSZ, ignoredAtStart(SIGXFSZ) ? SIG_IGN : SIG_DFL);
}

extern "C" void removeTemporaryAndDie(int sig) {
  removeLiveTemporaryFile();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace titralon
