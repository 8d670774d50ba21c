// SPDX-License-Identifier: MIT
#pragma once

// Inside the isotope pattern: the terms each element adds to a combination,
// shared by the whole enumeration and the lightest-only walk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formula/isotope_pattern.h"
#include "formula/isotope_table.h"
#include "shell/checked.h"

namespace titralon::formula::detail {

// The largest k whose k! is at most 1e36 (32! is about 2.6e35, 33! about 8.7e36).
constexpr std::int64_t largestCountedHeavyAtoms() {
  double factorial = 1;
  std::int64_t k = 0;
  while (factorial * static_cast<double>(k + 1) <= 1e36) factorial *= static_cast<double>(++k);
  return k;
}
inline constexpr std::int64_t kLargestCounted = largestCountedHeavyAtoms();
static_assert(kLargestCounted == 32);

// Whether the coefficient for k heavy atoms looks for the Esc key (as
// coefficientPollsKeyboard, here where the loops can inline it).
constexpr bool pollsKeyboard(std::int64_t k) {
  return k >= 2 && k <= kLargestCounted;
}

// The product of (n - k + i) / i for i = 1..k at double precision.
double coefficientProduct(float n, std::int64_t k);

// The number of passes of a loop from 0 in steps of 1 while not greater than
// the count: none for a negative count, floor + 1 otherwise (capped far
// beyond anything a run can reach).
std::int64_t passesFor(float count);

// Everything about one element that depends only on its number k of heavy
// atoms, as each combination computes it.
struct HeavyTerms {
  float coefficient;  // C(n, k)
  double lightPower;  // light abundance ^ (n - k)
  double heavyPower;  // heavy abundance ^ k
  double lightMass;   // (n - k) x light mass
  double heavyMass;   // k x heavy mass
};

// The terms of one element, computed once per value of k, the first time the
// loop reaches it.
class ElementTerms {
 public:
  ElementTerms(float count, const IsotopePair& isotopes)
      : count_(count), isotopes_(isotopes), passes_(passesFor(count)) {
    terms_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(passes_, 16)));
  }

  std::int64_t passes() const { return passes_; }
  float count() const { return count_; }
  // The terms for k; the loop reaches its values in rising order from 0.
  // The loops call this for every pass: the terms already worked out come
  // back at once, the first reaching of a k works them out.
  const HeavyTerms& reach(std::int64_t k) {
    if (k == static_cast<std::int64_t>(terms_.size())) [[unlikely]]
      workOut(k);
    return terms_[static_cast<std::size_t>(k)];
  }
  // Terms already reached.
  const HeavyTerms& operator[](std::int64_t k) const { return terms_[static_cast<std::size_t>(k)]; }

 private:
  void workOut(std::int64_t k);

  float count_;
  IsotopePair isotopes_;
  std::int64_t passes_;
  std::vector<HeavyTerms> terms_;
};

// The terms of the six elements with two isotopes, and the masses the
// elements with one isotope add.
struct MoleculeTerms {
  explicit MoleculeTerms(const IsotopeCounts& n)
      : carbon_(n.carbon, kCarbon),
        hydrogen_(n.hydrogen, kHydrogen),
        oxygen_(n.oxygen, kOxygen),
        nitrogen_(n.nitrogen, kNitrogen),
        chlorine_(n.chlorine, kChlorine),
        bromine_(n.bromine, kBromine),
        fixedMass_{static_cast<double>(n.iodine) * kIodine.lightMass,
                   static_cast<double>(n.phosphorus) * kPhosphorus.lightMass,
                   static_cast<double>(n.fluorine) * kFluorine.lightMass} {}

  ElementTerms carbon_, hydrogen_, oxygen_, nitrogen_, chlorine_, bromine_;
  double fixedMass_[3];  // nI x I, nP x P, nF x F, added in this order
};

// The two parts of the nominal mass of one combination before rounding,
// summed term by term in the order the single-precision enumeration sums
// them, so that the walks and the double-precision pattern round alike.
class MassParts {
 public:
  explicit MassParts(const IsotopeCounts& n)
      : nC_(n.carbon),
        nH_(n.hydrogen),
        nO_(n.oxygen),
        nN_(n.nitrogen),
        nCl_(n.chlorine),
        nBr_(n.bromine),
        nI_(n.iodine),
        nP_(n.phosphorus),
        nF_(n.fluorine) {}

  double first(std::int64_t c, std::int64_t h, std::int64_t o) const {
    const double dc = static_cast<double>(c), dh = static_cast<double>(h),
                 dO = static_cast<double>(o);
    return (nC_ - dc) * kCarbon.lightMass + dc * kCarbon.heavyMass +
           (nH_ - dh) * kHydrogen.lightMass + dh * kHydrogen.heavyMass +
           (nO_ - dO) * kOxygen.lightMass;
  }
  double second(std::int64_t o, std::int64_t m, std::int64_t l, std::int64_t b) const {
    const double dO = static_cast<double>(o), dm = static_cast<double>(m),
                 dl = static_cast<double>(l), db = static_cast<double>(b);
    return dO * kOxygen.heavyMass + (nN_ - dm) * kNitrogen.lightMass + dm * kNitrogen.heavyMass +
           (nCl_ - dl) * kChlorine.lightMass + dl * kChlorine.heavyMass +
           (nBr_ - db) * kBromine.lightMass + db * kBromine.heavyMass + nI_ * kIodine.lightMass +
           nP_ * kPhosphorus.lightMass + nF_ * kFluorine.lightMass;
  }

 private:
  double nC_, nH_, nO_, nN_, nCl_, nBr_, nI_, nP_, nF_;
};

}  // namespace titralon::formula::detail
