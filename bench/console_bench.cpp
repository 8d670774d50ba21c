// SPDX-License-Identifier: MIT
// Benchmarks of the standard number format and the main menu's drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "app/main_menu.h"
#include "app/program.h"
#include "shell/console_screen.h"
#include "shell/number_format.h"
#include "terminals/scripted_terminal.h"

namespace {

using namespace titralon;

// Floats of every magnitude, from random bit patterns.
std::vector<float> sampleFloats() {
  std::mt19937 rng(12345);
  std::vector<float> values;
  while (values.size() < 4096) {
    const std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  return values;
}

void BM_FormatNumber(benchmark::State& state) {
  const std::vector<float> values = sampleFloats();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatNumber(values[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber);

void BM_FormatSmallNumber(benchmark::State& state) {
  float v = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatNumber(v));
    v += 0.25f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatSmallNumber);

// The whole main menu drawn and answered with 33, through the scripted terminal.
void BM_MainMenuDrawing(benchmark::State& state) {
  for (auto _ : state) {
    ScriptedTerminal terminal("33\r");
    ConsoleScreen console(terminal);
    runProgram(console);
    benchmark::DoNotOptimize(console.grid());
  }
}
BENCHMARK(BM_MainMenuDrawing);

}  // namespace
