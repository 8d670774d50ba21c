// SPDX-License-Identifier: MIT
// The isotope pattern: the one way in, which picks the walk, and the
// arithmetic of what the screen shows.
#include "formula/isotope_pattern.h"

#include <algorithm>

#include "formula/isotope_table.h"
#include "formula/isotope_walks.h"
#include "shell/checked.h"

namespace titralon::formula {

std::optional<PeakList> enumeratePeaks(const IsotopeCounts& counts, EnumerationHooks& hooks) {
  // The full walk is taken when a count exceeds 1e9 in magnitude or the lightest nominal mass is 0
  // or less, as with all counts 0.
  if (!detail::weighsLightestOnly(counts)) return detail::enumerateAllPeaks(counts, hooks);
  return detail::enumerateLightestPeaks(counts, hooks);
}

void sortPeaks(PeakList& peaks) {
  // Only the slots move; freeSlotAbundance stays as it is. std::sort may reorder equal masses, so
  // the result is fully determined only while no mass has two slots.
  std::sort(peaks.slots.begin(), peaks.slots.end(),
            [](const Peak& a, const Peak& b) { return a.mass < b.mass; });
}

float exactMass(const IsotopeCounts& n) {
  // Summed in double precision and rounded once at the end, so rounding errors of single-precision
  // steps don't build up.
  const double sum = static_cast<double>(n.carbon) * kCarbon.lightMass +
                     static_cast<double>(n.hydrogen) * kHydrogen.lightMass +
                     static_cast<double>(n.nitrogen) * kNitrogen.lightMass +
                     static_cast<double>(n.oxygen) * kOxygen.lightMass +
                     static_cast<double>(n.fluorine) * kFluorine.lightMass +
                     static_cast<double>(n.phosphorus) * kPhosphorus.lightMass +
                     static_cast<double>(n.chlorine) * kChlorine.lightMass +
                     static_cast<double>(n.bromine) * kBromine.lightMass +
                     static_cast<double>(n.iodine) * kIodine.lightMass;
  return toSingle(sum);
}

float relativeAbundance(const Peak& peak, const Peak& lowest) {
  // The divisor belongs to the lowest mass, not the smallest abundance, so results can pass 100:
  // 0.5 against 0.25 gives 200.
  return toSingle(checkedDivide(static_cast<double>(peak.abundance) * 100.0, lowest.abundance));
}

float remainingMinutes(float start, float now, float carbon, std::int64_t c) {
  const double elapsed = static_cast<double>(now) - start;
  // Pass c has not run yet at its head, hence the + 1: with 10 carbons at c = 4, passes 4 to 10
  // make 7 left.
  const double passesLeft = static_cast<double>(carbon) - static_cast<double>(c) + 1;
  return toSingle(checkedDivide(elapsed * passesLeft, 60.0 * static_cast<double>(c)));
}

}  // namespace titralon::formula
