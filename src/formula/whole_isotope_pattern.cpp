// SPDX-License-Identifier: MIT
// The whole isotope pattern, by combining the elements' distributions.
#include "formula/whole_isotope_pattern.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "formula/isotope_table.h"

namespace titralon::formula {

namespace {

// One nominal mass of a distribution: its probability (scaled so that the
// largest is 1) and that probability times the mean exact mass.
struct Bin {
  double p = 0;
  double pm = 0;
};

// Bins for the nominal masses lowest, lowest + 1, ...
struct Distribution {
  int lowest = 0;
  std::vector<Bin> bins;
};

// An isotope's mass number is its mass rounded: 13.003355 is 13, 126.90447 is 127.
int massNumber(float mass) {
  return static_cast<int>(std::lround(mass));
}

// The binomial distribution of n atoms over the light and the heavy isotope:
// k heavy atoms with weight C(n, k) a^(n - k) b^k, worked out from the most
// likely k outwards by the ratio of neighbours, so that nothing overflows and
// only the far tails underflow.
Distribution elementDistribution(std::int64_t n, const IsotopePair& isotopes) {
  const int light = massNumber(isotopes.lightMass);
  Distribution d;
  d.lowest = static_cast<int>(n) * light;
  if (isotopes.heavyAbundance == 0 || n == 0) {
    d.bins.push_back({1.0, static_cast<double>(n) * isotopes.lightMass});
    return d;
  }
  const int step = massNumber(isotopes.heavyMass) - light;
  const double a = isotopes.lightAbundance, b = isotopes.heavyAbundance;
  const double lightMass = isotopes.lightMass, heavyMass = isotopes.heavyMass;
  std::vector<double> weight(static_cast<std::size_t>(n) + 1, 0.0);
  const auto mode = std::min<std::int64_t>(
      n, static_cast<std::int64_t>(std::floor(static_cast<double>(n + 1) * b / (a + b))));
  weight[static_cast<std::size_t>(mode)] = 1.0;
  for (std::int64_t k = mode; k < n; ++k)  // w(k + 1) = w(k) (n - k) / (k + 1) b / a
    weight[static_cast<std::size_t>(k + 1)] = weight[static_cast<std::size_t>(k)] *
                                              (static_cast<double>(n - k) * b) /
                                              (static_cast<double>(k + 1) * a);
  for (std::int64_t k = mode; k > 0; --k)  // w(k - 1) = w(k) k / (n - k + 1) a / b
    weight[static_cast<std::size_t>(k - 1)] = weight[static_cast<std::size_t>(k)] *
                                              (static_cast<double>(k) * a) /
                                              (static_cast<double>(n - k + 1) * b);
  d.bins.assign(static_cast<std::size_t>(n * step + 1), Bin{});
  for (std::int64_t k = 0; k <= n; ++k) {
    const double w = weight[static_cast<std::size_t>(k)];
    const double mass = static_cast<double>(n - k) * lightMass + static_cast<double>(k) * heavyMass;
    d.bins[static_cast<std::size_t>(k * step)] = {w, w * mass};
  }
  return d;
}

// The distribution of the sum of two independent parts: probabilities
// multiply, masses add. Scaled again so that the largest probability is 1.
Distribution combine(const Distribution& x, const Distribution& y) {
  Distribution r;
  r.lowest = x.lowest + y.lowest;
  r.bins.assign(x.bins.size() + y.bins.size() - 1, Bin{});
  for (std::size_t i = 0; i < x.bins.size(); ++i) {
    const Bin& u = x.bins[i];
    if (u.p == 0) continue;
    for (std::size_t j = 0; j < y.bins.size(); ++j) {
      const Bin& v = y.bins[j];
      if (v.p == 0) continue;
      Bin& t = r.bins[i + j];
      t.p += u.p * v.p;
      t.pm += u.pm * v.p + u.p * v.pm;
    }
  }
  double largest = 0;
  for (const Bin& t : r.bins) largest = std::max(largest, t.p);
  for (Bin& t : r.bins) {
    t.p /= largest;
    t.pm /= largest;
  }
  return r;
}

// A count the formula gave: whole and not negative.
std::int64_t wholeCount(float count) {
  assert(count >= 0 && count == std::floor(count));
  return static_cast<std::int64_t>(count);
}

}  // namespace

std::vector<PatternMass> wholeIsotopePattern(const IsotopeCounts& n, double threshold) {
  const std::pair<float, const IsotopePair*> elements[] = {
      {n.carbon, &kCarbon},     {n.hydrogen, &kHydrogen}, {n.oxygen, &kOxygen},
      {n.nitrogen, &kNitrogen}, {n.chlorine, &kChlorine}, {n.bromine, &kBromine},
      {n.iodine, &kIodine},     {n.fluorine, &kFluorine}, {n.phosphorus, &kPhosphorus}};
  Distribution whole;
  whole.bins.push_back({1.0, 0.0});
  for (const auto& [count, isotopes] : elements)
    if (count != 0) whole = combine(whole, elementDistribution(wholeCount(count), *isotopes));

  std::vector<PatternMass> pattern;
  for (std::size_t i = 0; i < whole.bins.size(); ++i) {
    const Bin& b = whole.bins[i];
    if (b.p == 0 || b.p < threshold) continue;  // the largest is 1
    pattern.push_back({whole.lowest + static_cast<int>(i), b.p * 100.0, b.pm / b.p});
  }
  return pattern;
}

}  // namespace titralon::formula
