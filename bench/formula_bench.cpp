// The isotope enumeration in combinations per second, fast and literal, and
// how soon Esc ends a long calculation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "../tests/formula/literal_isotope_pattern.h"
#include "formula/isotope_pattern.h"
#include "formula/isotope_pattern_screen.h"
#include "shell/console_screen.h"
#include "terminals/scripted_terminal.h"

namespace titralon::formula {
namespace {

// C60 H100 O20 N10 Cl4 Br4: 61 x 101 x 21 x 11 x 5 x 5 = 35,581,275 combinations.
constexpr IsotopeCounts kMolecule{60, 100, 20, 10, 4, 4};
constexpr double kCombinations = 61.0 * 101 * 21 * 11 * 5 * 5;

class QuietHooks : public EnumerationHooks {
 public:
  bool escapePressed() override { return false; }
  void carbonPass(std::int64_t) override {}
};

void BM_EnumerationFast(benchmark::State& state) {
  for (auto _ : state) {
    QuietHooks hooks;
    std::optional<PeakList> peaks = enumeratePeaks(kMolecule, hooks);
    benchmark::DoNotOptimize(peaks);
  }
  state.counters["combinations/s"] =
      benchmark::Counter(kCombinations, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EnumerationFast)->Unit(benchmark::kMillisecond);

// Working the (O, N, Cl, Br) parts out again in every pass, as for molecules
// with too many of them to keep.
void BM_EnumerationFastUnkeptRows(benchmark::State& state) {
  for (auto _ : state) {
    QuietHooks hooks;
    std::optional<PeakList> peaks = detail::enumeratePeaks(kMolecule, hooks, 0);
    benchmark::DoNotOptimize(peaks);
  }
  state.counters["combinations/s"] =
      benchmark::Counter(kCombinations, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EnumerationFastUnkeptRows)->Unit(benchmark::kMillisecond);

void BM_EnumerationLiteral(benchmark::State& state) {
  for (auto _ : state) {
    QuietHooks hooks;
    std::optional<PeakList> peaks = literal::enumeratePeaks(kMolecule, hooks);
    benchmark::DoNotOptimize(peaks);
  }
  state.counters["combinations/s"] =
      benchmark::Counter(kCombinations, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EnumerationLiteral)->Unit(benchmark::kSecond)->Iterations(1);

// The whole screen on a console: prompts, enumeration with the keyboard
// polls and the progress display, sorting and output.
void BM_IsotopeScreen(benchmark::State& state) {
  for (auto _ : state) {
    ScriptedTerminal terminal("60\r100\r20\r10\r4\r4\r\r\r\r");
    ConsoleScreen console(terminal);
    try {
      isotopePatternScreen(console, systemTimeOfDay);
    } catch (const ScriptEnded&) {  // at the key question after the results
    }
  }
  state.counters["combinations/s"] =
      benchmark::Counter(kCombinations, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_IsotopeScreen)->Unit(benchmark::kMillisecond);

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
// The time measured is the whole run up to Esc (two polls, some 10 ms).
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
BENCHMARK_CAPTURE(BM_EscLatency, C60H100O20N10Cl4Br4, "60\r100\r20\r10\r4\r4\r\r\r\r")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EscLatency, C200H200O10N10Br10, "200\r200\r10\r10\r\r10\r\r\r\r")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace titralon::formula
