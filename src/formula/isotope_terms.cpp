// SPDX-License-Identifier: MIT
// The isotope pattern's terms: the binomial coefficients and the loop passes.
#include "formula/isotope_terms.h"

#include <cmath>

namespace titralon::formula {

// Works out what one element contributes to a combination when k of its atoms are heavy.
// ElementTerms takes its loop length from passesFor, and its workOut gets the coefficient from
// binomialCoefficient, which uses this product for k from 2 to kLargestCounted. Terms are
// appended, so k must arrive in rising order from 0.
double detail::coefficientProduct(float n, std::int64_t k) {
  double result = 1;
  for (std::int64_t i = 1; i <= k; ++i) {
    // i is at least 1: the division cannot fail.
    result *= (static_cast<double>(n) - static_cast<double>(k) + static_cast<double>(i)) /
              static_cast<double>(i);
  }
  return result;
}

std::int64_t detail::passesFor(float count) {
  // Written as a negation so that a NaN count also gives no passes.
  if (!(count >= 0)) return 0;
  constexpr double kCap = 4.0e18;
  const double f = std::floor(static_cast<double>(count));
  // A count of 2.7 gives 3 passes: k = 0, 1 and 2.
  return f >= kCap ? static_cast<std::int64_t>(kCap) : static_cast<std::int64_t>(f) + 1;
}

void detail::ElementTerms::workOut(std::int64_t k) {
  const double light = static_cast<double>(count_) - static_cast<double>(k);
  const double heavy = static_cast<double>(k);
  terms_.push_back({binomialCoefficient(count_, k), checkedPower(isotopes_.lightAbundance, light),
                    checkedPower(isotopes_.heavyAbundance, heavy), light * isotopes_.lightMass,
                    heavy * isotopes_.heavyMass});
}

float binomialCoefficient(float n, std::int64_t k) {
  if (k == 0) return 1;
  if (k == 1) return n;
  if (k > detail::kLargestCounted) return 0;
  return toSingle(detail::coefficientProduct(n, k));
}

bool coefficientPollsKeyboard(std::int64_t k) {
  return detail::pollsKeyboard(k);
}

}  // namespace titralon::formula
