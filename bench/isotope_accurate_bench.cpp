// SPDX-License-Identifier: MIT
// The isotope pattern as the screen and the command line show it, for
// molecules whose single-precision steps hold and for ones whose steps
// overflow or underflow: the second kind may take at most twice C150's time.
#include <benchmark/benchmark.h>

#include <optional>

#include "formula/isotope_accurate.h"
#include "shell/condition.h"

namespace titralon::formula {
namespace {

class Unattended : public EnumerationHooks {
 public:
  bool escapePressed() override { return false; }
  void carbonPass(std::int64_t) override {}
};

void BM_ShownPattern(benchmark::State& state, IsotopeCounts n) {
  for (auto _ : state) {
    Unattended hooks;
    std::optional<ShownPattern> shown = shownIsotopePattern(n, hooks);
    benchmark::DoNotOptimize(shown);
  }
}
// C, H, O, N, Cl, Br
BENCHMARK_CAPTURE(BM_ShownPattern, C150, IsotopeCounts{150})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownPattern, C150H150O30N30Cl30Br30, IsotopeCounts{150, 150, 30, 30, 30, 30})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownPattern, C300, IsotopeCounts{300})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownPattern, H2000, IsotopeCounts{0, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownPattern, C4500H7000O1300N1200, IsotopeCounts{4500, 7000, 1300, 1200})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownPattern, Br153, IsotopeCounts{0, 0, 0, 0, 0, 153})
    ->Unit(benchmark::kMicrosecond);

// The double-precision engine alone.
void BM_AccurateEngine(benchmark::State& state, IsotopeCounts n) {
  for (auto _ : state) {
    auto peaks = accurateLowestPeaks(n);
    benchmark::DoNotOptimize(peaks);
  }
}
BENCHMARK_CAPTURE(BM_AccurateEngine, C150, IsotopeCounts{150})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AccurateEngine, C4500H7000O1300N1200, IsotopeCounts{4500, 7000, 1300, 1200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titralon::formula
