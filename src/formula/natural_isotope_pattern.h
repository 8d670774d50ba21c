// SPDX-License-Identifier: MIT
#pragma once

// Isotope patterns of any formula from the natural isotopes of its elements,
// worked out in double precision: the pattern by nominal mass, the fine
// structure of every isotopologue, and its centroids at a resolving power.

#include <cstddef>
#include <span>
#include <vector>

#include "formula/element_counts.h"

namespace titralon::formula {

// The lowest nominal masses of a pattern, from the lightest isotopes up: the
// molecular ion as the isotope screen lays it out, with today's isotopes.
struct LowestMasses {
  // The nominal mass (the sum of the isotopes' mass numbers) and its
  // abundance relative to the lowest (which is 100), from the lowest up.
  struct Row {
    int nominalMass = 0;
    double relative = 0;
  };
  std::vector<Row> rows;
  // The exact mass of the molecule of lightest isotopes only.
  double lightestMass = 0;
};

// The `shown` lowest nominal masses of the formula (fewer when the pattern
// has fewer), each element's abundances taken relative to its lightest
// isotope's so that nothing under- or overflows for any size within the
// formula's limits; no combination of atoms is enumerated.
LowestMasses lowestMasses(std::span<const ElementCount> formula, std::size_t shown);

// One nominal mass of the whole pattern: its abundance relative to the
// largest (which is 100) and the mean exact mass of the isotopologues that
// make it up.
struct NominalMass {
  int nominalMass = 0;
  double abundance = 0;
  double meanMass = 0;
};

// Every nominal mass whose abundance is at least threshold x the largest, in
// rising order. Each element's distribution over its nominal masses is its
// single atom's raised to the count (by squaring), then the elements'
// distributions are combined, all in double; at every step the masses below
// 1E-30 x threshold (at most 1E-200) of the step's largest are dropped from
// the ends, so that a formula of 100,000 atoms takes a few thousand bins.
// Threshold at least 0.
std::vector<NominalMass> nominalPattern(std::span<const ElementCount> formula, double threshold);

// One isotopologue peak: its exact mass and its probability (of all the
// molecules, the share that has this isotope composition).
struct FinePeak {
  double mass = 0;
  double probability = 0;
};

// How far the fine structure goes: down to a share of the largest peak, or
// until the peaks, most probable first, make up a total probability.
struct FineLimit {
  double threshold = 1e-3;  // used when coverage is 0
  double coverage = 0;      // 0 < coverage < 1
};

// Too many peaks to list: the limit reaches too far for the formula (more
// than `limit` peaks, or as many compositions of one element).
struct TooManyPeaks {
  std::size_t limit;
};

// The most peaks fineStructure gives before it stops with TooManyPeaks.
inline constexpr std::size_t kMostFinePeaks = 5'000'000;

// Every isotopologue peak of the formula within the limit, sorted by mass.
// With a threshold: every peak whose probability is at least threshold x the
// largest peak's. With a coverage: the fewest most probable peaks whose
// probabilities add up to at least the coverage. Each element's isotope
// compositions are found from its most probable one outwards, down to what
// can still reach the limit; the whole molecule's peaks are their products,
// the elements taken in turn, most probable first, stopping where the rest
// can no longer reach the limit. Throws TooManyPeaks past kMostFinePeaks
// peaks, or a million compositions of one element.
std::vector<FinePeak> fineStructure(std::span<const ElementCount> formula, const FineLimit& limit);

// The peaks as an instrument of resolving power R reports them: peaks
// (sorted by mass) closer than m / R to their neighbour merge into one, at
// their probability-weighted mean mass with their summed probability.
std::vector<FinePeak> centroids(std::span<const FinePeak> peaks, double resolvingPower);

}  // namespace titralon::formula
