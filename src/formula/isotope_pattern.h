// SPDX-License-Identifier: MIT
#pragma once

// The isotope pattern of a molecular ion: the probabilities of its nominal masses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace titralon::formula {

// How many atoms of each element the molecule holds, as typed: nothing
// checks that a count is whole or not negative.
struct IsotopeCounts {
  float carbon = 0;
  float hydrogen = 0;
  float oxygen = 0;
  float nitrogen = 0;
  float chlorine = 0;
  float bromine = 0;
  float iodine = 0;
  float fluorine = 0;
  float phosphorus = 0;
};

// One nominal mass of the molecular ion and its summed probability.
struct Peak {
  float mass = 0;
  float abundance = 0;
};

// The nominal masses in the order they were first met (slots 1 to n), and
// the probability gathered in the free slot after them by combinations of
// mass 0; that slot is overwritten by the next new mass, so it only matters
// while no mass has been placed (all counts 0 puts the whole probability
// there).
struct PeakList {
  std::vector<Peak> slots;
  float freeSlotAbundance = 0;
};

// The number of ways of choosing k heavy atoms out of n: 1 for k = 0, n for
// k = 1; else the product of (n - k + i) / i for i = 1..k at double
// precision, rounded to single precision once (overflow raises), or 0 when
// k! exceeds 1e36 (k of 33 or more).
float binomialCoefficient(float n, std::int64_t k);

// Whether the coefficient for k heavy atoms is where the calculation looks
// for the Esc key: k of 2 or more with k! at most 1e36 (k = 2 to 32).
bool coefficientPollsKeyboard(std::int64_t k);

// What the enumeration asks of the screen that runs it.
class EnumerationHooks {
 public:
  virtual ~EnumerationHooks() = default;
  // Whether Esc was pressed. Asked only at the head of a loop pass whose
  // coefficient polls the keyboard: the first asking is at the first such
  // head of the run; later ones come once enough combinations have been
  // weighed since the last asking (a run that weighs only the lightest
  // combinations is over before that). True abandons the calculation.
  virtual bool escapePressed() = 0;
  // At the head of every pass of the carbon loop, after its coefficient.
  virtual void carbonPass(std::int64_t c) = 0;
};

// The isotope pattern as weighing every combination of light and heavy
// isotopes of C, H, O, N, Cl and Br gives it (loops outermost first; a loop
// runs its variable from 0 in steps of 1 while it is not greater than the
// count), summing the probabilities of each nominal mass in enumeration
// order; but only the masses up to a bound are kept: at least the ten lowest,
// or all of them when there are fewer. Those come out bit for bit as the
// whole enumeration gives them, and so does every condition it raises (a part
// of the nominal mass outside the 16-bit range, a coefficient past single
// precision), the first asking for Esc and every carbon pass. The masses
// come in rising order. Nothing when Esc abandoned it.
std::optional<PeakList> enumeratePeaks(const IsotopeCounts& counts, EnumerationHooks& hooks);

// Sorts the placed slots by rising mass (the masses are all different).
void sortPeaks(PeakList& peaks);

// How many of the lowest masses the table shows.
inline constexpr std::size_t kShownMasses = 10;

// A mass's abundance relative to the lowest mass's, as the table shows it:
// abundance x 100 / lowest abundance at double precision, rounded once. A
// lowest abundance of 0 raises DivisionByZero (Overflow for 0 over 0).
float relativeAbundance(const Peak& peak, const Peak& lowest);

// The minutes the calculation still needs, estimated at the head of carbon
// pass c (1 or more) from the time of day at pass 0 and now, in seconds:
// the time so far x the passes left (nC - c + 1) / (60 x the passes done).
// An estimate past single precision raises Overflow. For example 15 s after
// the start of C10, at c = 1: 15 x 10 / 60 = 2.5 minutes.
float remainingMinutes(float start, float now, float carbon, std::int64_t c);

// The monoisotopic mass of the molecular ion, light isotopes only.
float exactMass(const IsotopeCounts& n);

}  // namespace titralon::formula
