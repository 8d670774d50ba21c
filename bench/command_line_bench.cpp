// SPDX-License-Identifier: MIT
// The command line's batches: 100,000 conversions and 25-point fits through
// the whole command, from input text to output text, in each output form.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace titralon::cli {
namespace {

// 100,000 lines of conversions of both unit screens, blank- and
// comma-separated, units with inner blanks among them; the same every run.
std::string conversionLines() {
  static const char* const kLines[] = {
      "1 kcal kJ",         "5, kcal, eV", "500 nm kcal",       "2 ft lb eV",
      "1 light yr parsec", "3.5 kW hr J", "1 atm Torr",        "12 sq in sq ft",
      "1E+03 Hz K",        "-4.5 lb kg",  "1, bbl(petr), gal", "7.25 lb/sq in bar",
  };
  std::string text;
  for (int i = 0; i < 100000; ++i) {
    text += kLines[(i * 7) % std::size(kLines)];
    text += '\n';
  }
  return text;
}

void convertBatch(benchmark::State& state, const char* format) {
  const std::string input = conversionLines();
  std::vector<std::string> args;
  if (*format) args.emplace_back(format);
  args.insert(args.end(), {"convert", "-"});
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out, err;
    benchmark::DoNotOptimize(runCommandLine(args, in, out, err));
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK_CAPTURE(convertBatch, plain, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBatch, tsv, "--tsv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBatch, json, "--json")->Unit(benchmark::kMillisecond);

// One fit of 25 pairs after a header line.
void fitOfPairs(benchmark::State& state) {
  std::string input = "x y\n";
  for (int i = 1; i <= 25; ++i)
    input += std::to_string(i) + " " + std::to_string(i * 1.5 + 0.1 * (i % 3)) + "\n";
  const std::vector<std::string> args{"--json", "fit", "-"};
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out, err;
    benchmark::DoNotOptimize(runCommandLine(args, in, out, err));
  }
}
BENCHMARK(fitOfPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titralon::cli
