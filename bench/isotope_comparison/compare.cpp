// SPDX-License-Identifier: MIT
// The fine structure against IsoSpec++ in one process: the same formulas
// (one a line from the file named), the same isotopes (this program's
// table handed to IsoSpec), the same threshold (every peak of at least R of
// the largest). For each formula both peak lists, sorted by mass, must agree
// peak for peak within 1E-6 u and 1E-6 of probability; the times are the sums
// over all formulas of each one's best of RUNS, each to the peaks sorted by
// mass (IsoSpec's own order, unsorted, timed too).
//   titralon_isotope_comparison FORMULAS [THRESHOLD [RUNS]]
// Exits 1 when a formula's peaks disagree.
#include <IsoSpec++/isoSpec++.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "formula/element_counts.h"
#include "formula/natural_isotope_pattern.h"

namespace {

using namespace titralon::formula;
using Clock = std::chrono::steady_clock;

struct Peak {
  double mass, probability;
};

std::vector<Peak> isoSpecPeaks(const std::vector<ElementCount>& counts, double threshold) {
  std::vector<int> isotopeNumbers, atomCounts;
  std::vector<std::vector<double>> masses, probabilities;
  for (const ElementCount& e : counts) {
    if (e.count == 0) continue;
    isotopeNumbers.push_back(static_cast<int>(e.isotopes.size()));
    atomCounts.push_back(static_cast<int>(e.count));
    masses.emplace_back();
    probabilities.emplace_back();
    for (const NaturalIsotope& i : e.isotopes) {
      masses.back().push_back(i.mass);
      probabilities.back().push_back(i.abundance);
    }
  }
  std::vector<const double*> m, p;
  for (std::size_t i = 0; i < masses.size(); ++i) {
    m.push_back(masses[i].data());
    p.push_back(probabilities[i].data());
  }
  IsoSpec::Iso iso(static_cast<int>(isotopeNumbers.size()), isotopeNumbers.data(),
                   atomCounts.data(), m.data(), p.data());
  IsoSpec::IsoThresholdGenerator generator(std::move(iso), threshold, false);
  std::vector<Peak> peaks;
  while (generator.advanceToNextConfiguration())
    peaks.push_back({generator.mass(), generator.prob()});
  return peaks;
}

template <class F>
double bestSeconds(int runs, F&& f) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FORMULAS [THRESHOLD [RUNS]]\n", argv[0]);
    return 2;
  }
  const double threshold = argc > 2 ? std::stod(argv[2]) : 1e-3;
  const int runs = argc > 3 ? std::stoi(argv[3]) : 3;
  std::ifstream in(argv[1]);
  std::string line;
  std::size_t formulas = 0, peaks = 0, disagreeing = 0, largestAtoms = 0;
  double ours = 0, theirs = 0, generating = 0, worstMass = 0, worstProbability = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto read = readElementCounts(line);
    if (!std::holds_alternative<std::vector<ElementCount>>(read)) {
      std::fprintf(stderr, "%s: %s\n", line.c_str(), std::get<FormulaError>(read).message.c_str());
      return 2;
    }
    const auto counts = std::get<std::vector<ElementCount>>(read);
    std::size_t atoms = 0;
    for (const ElementCount& e : counts) atoms += static_cast<std::size_t>(e.count);
    largestAtoms = std::max(largestAtoms, atoms);
    ++formulas;
    std::vector<FinePeak> mine;
    std::vector<Peak> reference;
    ours += bestSeconds(runs, [&] { mine = fineStructure(counts, {threshold, 0}); });
    generating += bestSeconds(runs, [&] { reference = isoSpecPeaks(counts, threshold); });
    // IsoSpec gives its peaks in no order: sorted by mass, as this program
    // gives them.
    theirs += bestSeconds(runs, [&] {
      reference = isoSpecPeaks(counts, threshold);
      std::sort(reference.begin(), reference.end(),
                [](const Peak& a, const Peak& b) { return a.mass < b.mass; });
    });
    peaks += mine.size();
    bool agrees = mine.size() == reference.size();
    for (std::size_t i = 0; agrees && i < mine.size(); ++i) {
      const double dm = std::fabs(mine[i].mass - reference[i].mass);
      const double dp = std::fabs(mine[i].probability - reference[i].probability);
      worstMass = std::max(worstMass, dm);
      worstProbability = std::max(worstProbability, dp);
      agrees = dm <= 1e-6 && dp <= 1e-6;
    }
    if (!agrees) {
      ++disagreeing;
      std::fprintf(stderr, "%s: %zu peaks, IsoSpec %zu\n", line.c_str(), mine.size(),
                   reference.size());
    }
  }
  std::printf("fine structure against IsoSpec++, in one process, threshold %g, best of %d:\n",
              threshold, runs);
  std::printf("  formulas             %zu (up to %zu atoms), %zu peaks\n", formulas, largestAtoms,
              peaks);
  std::printf(
      "  agreement            %zu formulas disagree; worst %.3g u, %.3g of probability"
      " (goal: 1E-6 each)  %s\n",
      disagreeing, worstMass, worstProbability, disagreeing == 0 ? "met" : "MISSED");
  std::printf("  titralon             %8.3f s\n", ours);
  std::printf("  IsoSpec++, sorted    %8.3f s\n", theirs);
  std::printf("  IsoSpec++ unsorted   %8.3f s    (its peaks as it finds them)\n", generating);
  std::printf(
      "  ratio                %8.2fx    (goal: no slower than IsoSpec++, both sorted)  %s\n",
      theirs / ours, ours <= theirs ? "met" : "MISSED");
  return disagreeing == 0 ? 0 : 1;
}
