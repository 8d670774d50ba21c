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

struct StartDispositions {
  std::array<bool, kSignalSlots> ignored{};
  StartDispositions() {
    std::vector<int> all = fatalSignals();
    all.push_back(SIGXFSZ);
    for (int sig : all) {
      struct sigaction old {};
      if (sig > 0 && sig < kSignalSlots)
        ignored[static_cast<std::size_t>(sig)] =
            ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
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
  return sig > 0 && sig < kSignalSlots && atStart().ignored[static_cast<std::size_t>(sig)];
}

void catchFatalSignals(void (*handler)(int)) {
  (void)atStart();
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int sig : fatalSignals())
    if (!ignoredAtStart(sig)) ::sigaction(sig, &sa, nullptr);
  ::signal(SIGXFSZ, SIG_IGN);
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
