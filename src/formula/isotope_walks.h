// SPDX-License-Identifier: MIT
#pragma once

// Inside the isotope pattern: the two walks behind enumeratePeaks, which
// picks one. Tests compare them with each other and with the literal
// enumeration.

#include <optional>

#include "formula/isotope_pattern.h"

namespace titralon::formula::detail {

// Every combination weighed, every nominal mass kept.
std::optional<PeakList> enumerateAllPeaks(const IsotopeCounts& counts, EnumerationHooks& hooks);
// The same, keeping the (O, N, Cl, Br) parts of the combinations for reuse
// only while there are at most rowTableLimit of them (else they are worked
// out again in every pass); both ways give the same result.
std::optional<PeakList> enumerateAllPeaks(const IsotopeCounts& counts, EnumerationHooks& hooks,
                                          double rowTableLimit);

// Whether only the lightest combinations need weighing for these counts
// (else every one of them does).
bool weighsLightestOnly(const IsotopeCounts& counts);
// Only the combinations of the lowest masses, for counts where
// weighsLightestOnly holds: the hooks are asked and the conditions raised as
// the whole enumeration would, and the masses come in rising order.
std::optional<PeakList> enumerateLightestPeaks(const IsotopeCounts& counts,
                                               EnumerationHooks& hooks);

}  // namespace titralon::formula::detail
