// SPDX-License-Identifier: MIT
// The isotope pattern: weighing only the lightest combinations against
// weighing all of them (and the literal enumeration), the whole screen and
// the whole headless program, and how soon Esc ends a long calculation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "../tests/formula/literal_isotope_pattern.h"
#include "app/program.h"
#include "formula/isotope_pattern.h"
#include "formula/isotope_pattern_screen.h"
#include "formula/isotope_walks.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "shell/grid.h"
#include "terminals/scripted_terminal.h"
#include "terminals/stream_terminal.h"

namespace titralon::formula {
namespace {

class QuietHooks : public EnumerationHooks {
 public:
  bool escapePressed() override { return false; }
  void carbonPass(std::int64_t) override {}
};

double combinationsOf(const IsotopeCounts& n) {
  return (n.carbon + 1.0) * (n.hydrogen + 1.0) * (n.oxygen + 1.0) * (n.nitrogen + 1.0) *
         (n.chlorine + 1.0) * (n.bromine + 1.0);
}

// C60 H100 O20 N10 Cl4 Br4: 61 x 101 x 21 x 11 x 5 x 5 = 35,581,275 combinations.
constexpr IsotopeCounts kEthanol{2, 6, 1};
constexpr IsotopeCounts kC60{60, 100, 20, 10, 4, 4};
constexpr IsotopeCounts kC150{150, 150, 30, 30, 30, 30};  // 2.0E+10 combinations
constexpr IsotopeCounts kC200{200, 400, 50, 50, 20, 20};  // C(400, 25) overflows
constexpr IsotopeCounts kC100{100, 200, 40, 40, 10, 10};  // 4.1E+9 combinations

// The keys of one calculation from the main menu.
std::string keysFor(const IsotopeCounts& n) {
  std::string keys = "26\r";
  for (float count : {n.carbon, n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine, n.iodine,
                      n.fluorine, n.phosphorus})
    keys += std::to_string(static_cast<int>(count)) + "\r";
  return keys;
}

// False when the molecule overflows.
template <class Enumerate>
bool runEnumeration(benchmark::State& state, const IsotopeCounts& n, Enumerate enumerate) {
  bool completes = true;
  for (auto _ : state) {
    QuietHooks hooks;
    try {
      std::optional<PeakList> peaks = enumerate(n, hooks);
      benchmark::DoNotOptimize(peaks);
    } catch (const ConditionError&) {
      completes = false;
    }
  }
  return completes;
}

// Only the combinations the ten lowest masses come from.
void BM_LowestMasses(benchmark::State& state, IsotopeCounts n) {
  runEnumeration(state, n,
                 [](const IsotopeCounts& c, EnumerationHooks& h) { return enumeratePeaks(c, h); });
}
BENCHMARK_CAPTURE(BM_LowestMasses, C2H6O1, kEthanol)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LowestMasses, C60H100O20N10Cl4Br4, kC60)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LowestMasses, C150H150O30N30Cl30Br30, kC150)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LowestMasses, C200H400O50N50Cl20Br20, kC200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LowestMasses, C100H200O40N40Cl10Br10, kC100)->Unit(benchmark::kMicrosecond);

// Every combination weighed, every mass kept.
void BM_AllMasses(benchmark::State& state, IsotopeCounts n) {
  const bool completes = runEnumeration(state, n, [](const IsotopeCounts& c, EnumerationHooks& h) {
    return detail::enumerateAllPeaks(c, h);
  });
  if (completes)
    state.counters["combinations/s"] =
        benchmark::Counter(combinationsOf(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_AllMasses, C2H6O1, kEthanol)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AllMasses, C60H100O20N10Cl4Br4, kC60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllMasses, C150H150O30N30Cl30Br30, kC150)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Up to the overflow at h = 25 in the first carbon pass.
BENCHMARK_CAPTURE(BM_AllMasses, C200H400O50N50Cl20Br20, kC200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AllMasses, C100H200O40N40Cl10Br10, kC100)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Working the (O, N, Cl, Br) parts out again in every pass, as for molecules
// with too many of them to keep.
void BM_AllMassesUnkeptRows(benchmark::State& state) {
  runEnumeration(state, kC60, [](const IsotopeCounts& c, EnumerationHooks& h) {
    return detail::enumerateAllPeaks(c, h, 0);
  });
  state.counters["combinations/s"] =
      benchmark::Counter(combinationsOf(kC60), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AllMassesUnkeptRows)->Unit(benchmark::kMillisecond);

void BM_EnumerationLiteral(benchmark::State& state) {
  runEnumeration(state, kC60, [](const IsotopeCounts& c, EnumerationHooks& h) {
    return literal::enumeratePeaks(c, h);
  });
  state.counters["combinations/s"] =
      benchmark::Counter(combinationsOf(kC60), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EnumerationLiteral)->Unit(benchmark::kSecond)->Iterations(1);

// The whole screen on a console: prompts, enumeration with the keyboard
// polls and the progress display, sorting and output.
void BM_IsotopeScreen(benchmark::State& state, IsotopeCounts n) {
  const std::string keys = keysFor(n).substr(3);  // the counts only
  for (auto _ : state) {
    ScriptedTerminal terminal(keys);
    ConsoleScreen console(terminal);
    try {
      isotopePatternScreen(console, systemTimeOfDay);
    } catch (const ScriptEnded&) {  // at the key question after the results
    } catch (const ConditionError&) {
    }
  }
}
BENCHMARK_CAPTURE(BM_IsotopeScreen, C60H100O20N10Cl4Br4, kC60)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IsotopeScreen, C150H150O30N30Cl30Br30, kC150)->Unit(benchmark::kMicrosecond);

// The headless program as main runs it, keys from a pipe, up to the screen's
// text: all of a headless process but its start.
void BM_HeadlessProgram(benchmark::State& state, IsotopeCounts n) {
  const std::string keys = keysFor(n);
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0 ||
        write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      state.SkipWithError("no pipe");
      break;
    }
    close(fds[1]);
    StreamTerminal terminal(fds[0]);
    ConsoleScreen console(terminal);
    try {
      runProgram(console);
    } catch (const ScriptEnded&) {
    }
    std::string text = gridText(console.grid());
    benchmark::DoNotOptimize(text);
    close(fds[0]);
  }
}
BENCHMARK_CAPTURE(BM_HeadlessProgram, C150H150O30N30Cl30Br30, kC150)->Unit(benchmark::kMicrosecond);

// Hands Esc to the given poll of the calculation and notes when.
class EscAtPoll : public ScriptedTerminal {
 public:
  EscAtPoll(std::string_view keys, int poll) : ScriptedTerminal(keys), poll_(poll) {}
  std::optional<std::string> readKey(bool wait) override {
    if (wait) return ScriptedTerminal::readKey(true);
    if (++polls_ != poll_) return std::nullopt;
    handedOut = std::chrono::steady_clock::now();
    return keys::kEscape;
  }
  std::chrono::steady_clock::time_point handedOut;

 private:
  int poll_;
  int polls_ = 0;
};

// From the moment Esc can be read to the screen's return, in milliseconds
// (the screen asks the terminal at most every 10 ms).
// The time measured is the whole run up to Esc (two polls, some 10 ms). The
// negative iodine counts put every mass below 0, so every combination is
// weighed and the run is long.
void BM_EscLatency(benchmark::State& state, const char* keys) {
  double worst = 0, sum = 0;
  for (auto _ : state) {
    EscAtPoll terminal(keys, 2);
    ConsoleScreen console(terminal);
    try {
      isotopePatternScreen(console, systemTimeOfDay);
    } catch (const ScriptEnded&) {
      state.SkipWithError("the calculation ended before Esc came");
      break;
    }
    const auto back = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(back - terminal.handedOut).count();
    worst = std::max(worst, ms);
    sum += ms;
  }
  state.counters["esc_worst_ms"] = worst;
  state.counters["esc_mean_ms"] = sum / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_EscLatency, C60H100O20N10Cl4Br4I_30, "60\r100\r20\r10\r4\r4\r-30\r\r\r")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EscLatency, C200H200O10N10Br10I_40, "200\r200\r10\r10\r\r10\r-40\r\r\r")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace titralon::formula
