// SPDX-License-Identifier: MIT
#pragma once

// The whole isotope pattern of a molecular ion, every nominal mass of it,
// worked out by combining the elements' isotope distributions.

#include <vector>

#include "formula/isotope_pattern.h"

namespace titralon::formula {

// One nominal mass of the whole pattern: the sum of the mass numbers of its
// isotopes, its abundance relative to the largest (which is 100) and the mean
// exact mass of the combinations that make it up.
struct PatternMass {
  int nominalMass = 0;
  double abundance = 0;
  double meanMass = 0;
};

// Every nominal mass whose abundance is at least threshold x the largest, in
// rising order, from the isotopes of the isotope calculator's table (so
// oxygen has 16O and 18O only). Each element's distribution is the binomial
// one of its count; the distributions are then combined in double precision,
// one element at a time: no combination of atoms is enumerated. The counts
// must be whole and not negative. Abundances below the double range (some
// 1e-300 of the largest) count as 0.
std::vector<PatternMass> wholeIsotopePattern(const IsotopeCounts& n, double threshold);

}  // namespace titralon::formula
