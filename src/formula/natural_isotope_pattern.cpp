// SPDX-License-Identifier: MIT
// Isotope patterns of any formula, in double precision.
#include "formula/natural_isotope_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

namespace titralon::formula {

namespace {

// ---- The lowest masses -------------------------------------------------

// A polynomial in x (x^k: k above the lightest nominal mass), cut after a
// degree.
using Series = std::vector<double>;

Series multiply(const Series& a, const Series& b, std::size_t degrees) {
  Series r(std::min(degrees, a.size() + b.size() - 1), 0.0);
  for (std::size_t i = 0; i < a.size() && i < r.size(); ++i) {
    if (a[i] == 0) continue;
    for (std::size_t j = 0; j < b.size() && i + j < r.size(); ++j) r[i + j] += a[i] * b[j];
  }
  return r;
}

Series power(Series base, std::int64_t n, std::size_t degrees) {
  Series r{1.0};
  while (n > 0) {
    if (n & 1) r = multiply(r, base, degrees);
    n >>= 1;
    if (n > 0) base = multiply(base, base, degrees);
  }
  return r;
}

// ---- The pattern by nominal mass -----------------------------------------

// The probabilities of nominal masses lowest, lowest + 1, ..., scaled so that
// the largest is 1, each with its probability times the mean exact mass.
struct Distribution {
  std::int64_t lowest = 0;
  std::vector<double> p;
  std::vector<double> pm;
};

// Scales the largest to 1 and drops the bins below `negligible` at both ends.
void normalise(Distribution& d, double negligible) {
  const double largest = *std::max_element(d.p.begin(), d.p.end());
  for (std::size_t i = 0; i < d.p.size(); ++i) {
    d.p[i] /= largest;
    d.pm[i] /= largest;
  }
  std::size_t first = 0, end = d.p.size();
  while (first < end && d.p[first] < negligible) ++first;
  while (end > first && d.p[end - 1] < negligible) --end;
  d.lowest += static_cast<std::int64_t>(first);
  d.p = std::vector<double>(d.p.begin() + static_cast<std::ptrdiff_t>(first),
                            d.p.begin() + static_cast<std::ptrdiff_t>(end));
  d.pm = std::vector<double>(d.pm.begin() + static_cast<std::ptrdiff_t>(first),
                             d.pm.begin() + static_cast<std::ptrdiff_t>(end));
}

// The distribution of the sum of two independent parts: probabilities
// multiply, masses add.
Distribution combine(const Distribution& x, const Distribution& y, double negligible) {
  Distribution r;
  r.lowest = x.lowest + y.lowest;
  r.p.assign(x.p.size() + y.p.size() - 1, 0.0);
  r.pm.assign(r.p.size(), 0.0);
  for (std::size_t i = 0; i < x.p.size(); ++i) {
    const double xp = x.p[i], xpm = x.pm[i];
    if (xp == 0) continue;
    double* p = r.p.data() + i;
    double* pm = r.pm.data() + i;
    for (std::size_t j = 0; j < y.p.size(); ++j) {
      p[j] += xp * y.p[j];
      pm[j] += xpm * y.p[j] + xp * y.pm[j];
    }
  }
  normalise(r, negligible);
  return r;
}

Distribution oneAtom(std::span<const NaturalIsotope> isotopes) {
  Distribution d;
  d.lowest = isotopes.front().massNumber;
  const auto width =
      static_cast<std::size_t>(isotopes.back().massNumber - isotopes.front().massNumber + 1);
  d.p.assign(width, 0.0);
  d.pm.assign(width, 0.0);
  for (const NaturalIsotope& i : isotopes) {
    const auto at = static_cast<std::size_t>(i.massNumber - isotopes.front().massNumber);
    d.p[at] += i.abundance;
    d.pm[at] += i.abundance * i.mass;
  }
  normalise(d, 0);
  return d;
}

Distribution elementDistribution(std::span<const NaturalIsotope> isotopes, std::int64_t n,
                                 double negligible) {
  Distribution r{0, {1.0}, {0.0}};
  Distribution base = oneAtom(isotopes);
  while (n > 0) {
    if (n & 1) r = combine(r, base, negligible);
    n >>= 1;
    if (n > 0) base = combine(base, base, negligible);
  }
  return r;
}

// ---- The fine structure ------------------------------------------------

// One isotope composition of one element's atoms: the log of its
// probability and its exact mass.
struct Configuration {
  double logProbability;
  double mass;
  double probability;  // exp(logProbability)
};

// The isotope compositions of n atoms of an element whose log probability
// is at least cutoff below the most probable one's, most probable first,
// found by spreading from the most probable composition one atom's change of
// isotope at a time (the set of compositions above a cutoff is connected
// this way, the multinomial being log-concave).
struct Marginal {
  std::vector<Configuration> configurations;  // most probable first
  double logMode = 0;
};

// The most compositions of one element found before giving up: as many
// peaks at least, so TooManyPeaks.
constexpr std::size_t kMostCompositions = 1'000'000;

Marginal marginalOf(std::span<const NaturalIsotope> isotopes, std::int64_t n, double logCut) {
  const std::size_t k = isotopes.size();
  std::vector<double> logA(k), mass(k);
  for (std::size_t i = 0; i < k; ++i) {
    logA[i] = std::log(isotopes[i].abundance);
    mass[i] = isotopes[i].mass;
  }
  // The most probable composition: the expected counts rounded down, the
  // rest given one by one where it gains most, then single moves uphill.
  std::vector<std::int64_t> mode(k);
  std::int64_t left = n;
  for (std::size_t i = 0; i < k; ++i) {
    mode[i] = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * isotopes[i].abundance));
    left -= mode[i];
  }
  const auto gainOfAdding = [&](std::size_t i) {
    return logA[i] - std::log(static_cast<double>(mode[i] + 1));
  };
  for (; left > 0; --left) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < k; ++i)
      if (gainOfAdding(i) > gainOfAdding(best)) best = i;
    ++mode[best];
  }
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = 0; i < k; ++i) {
      for (std::size_t j = 0; j < k; ++j) {
        if (i == j || mode[i] == 0) continue;
        const double gain = std::log(static_cast<double>(mode[i])) -
                            std::log(static_cast<double>(mode[j] + 1)) + logA[j] - logA[i];
        if (gain > 1e-12) {
          --mode[i];
          ++mode[j];
          moved = true;
        }
      }
    }
  }
  double logMode = std::lgamma(static_cast<double>(n) + 1);
  for (std::size_t i = 0; i < k; ++i)
    logMode +=
        static_cast<double>(mode[i]) * logA[i] - std::lgamma(static_cast<double>(mode[i]) + 1);

  Marginal m;
  m.logMode = logMode;
  const double cutoff = logMode + logCut;
  // The compositions found so far, by their counts.
  std::unordered_map<std::string, bool> seen;
  const auto keyOf = [k](const std::vector<std::int64_t>& counts) {
    return std::string(reinterpret_cast<const char*>(counts.data()), k * sizeof(std::int64_t));
  };
  struct Pending {
    std::vector<std::int64_t> counts;
    double logProbability;
  };
  std::vector<Pending> queue{{mode, logMode}};
  seen.emplace(keyOf(mode), true);
  while (!queue.empty()) {
    Pending at = std::move(queue.back());
    queue.pop_back();
    double massOf = 0;
    for (std::size_t i = 0; i < k; ++i) massOf += static_cast<double>(at.counts[i]) * mass[i];
    m.configurations.push_back({at.logProbability, massOf, std::exp(at.logProbability)});
    for (std::size_t i = 0; i < k; ++i) {
      if (at.counts[i] == 0) continue;
      for (std::size_t j = 0; j < k; ++j) {
        if (i == j) continue;
        const double lp = at.logProbability + std::log(static_cast<double>(at.counts[i])) -
                          std::log(static_cast<double>(at.counts[j] + 1)) + logA[j] - logA[i];
        if (lp < cutoff) continue;
        std::vector<std::int64_t> next = at.counts;
        --next[i];
        ++next[j];
        if (!seen.emplace(keyOf(next), true).second) continue;
        if (seen.size() > kMostCompositions) throw TooManyPeaks{kMostCompositions};
        queue.push_back({std::move(next), lp});
      }
    }
  }
  std::sort(m.configurations.begin(), m.configurations.end(),
            [](const Configuration& a, const Configuration& b) {
              return a.logProbability > b.logProbability;
            });
  return m;
}

// The products of the elements' compositions, element by element, each
// element's most probable first: a branch ends where even the most probable
// compositions of the elements after it can no longer reach the cutoff.
struct Walk {
  const std::vector<Marginal>& marginals;
  const std::vector<double>& rest;  // the most the elements from d on add
  double cutoff;
  std::vector<FinePeak> peaks;

  void from(std::size_t d, double logP, double p, double mass) {
    const std::vector<Configuration>& here = marginals[d].configurations;
    if (d + 1 == marginals.size()) {
      for (const Configuration& c : here) {
        if (logP + c.logProbability < cutoff) break;
        if (peaks.size() == kMostFinePeaks) throw TooManyPeaks{kMostFinePeaks};
        peaks.push_back({mass + c.mass, p * c.probability});
      }
      return;
    }
    for (const Configuration& c : here) {
      const double lp = logP + c.logProbability;
      if (lp + rest[d + 1] < cutoff) break;
      from(d + 1, lp, p * c.probability, mass + c.mass);
    }
  }
};

// Every peak whose log probability is at least logCut below the largest.
std::vector<FinePeak> peaksAbove(std::span<const ElementCount> formula, double logCut) {
  double fixedMass = 0;
  std::vector<Marginal> marginals;
  for (const ElementCount& e : formula) {
    if (e.count == 0) continue;
    if (e.isotopes.size() == 1) {
      fixedMass += static_cast<double>(e.count) * e.isotopes.front().mass;
      continue;
    }
    marginals.push_back(marginalOf(e.isotopes, e.count, logCut));
  }
  // The elements with the fewest compositions innermost.
  std::sort(marginals.begin(), marginals.end(), [](const Marginal& a, const Marginal& b) {
    return a.configurations.size() > b.configurations.size();
  });
  // The most the elements from d on can add: their modes.
  std::vector<double> rest(marginals.size() + 1, 0.0);
  for (std::size_t d = marginals.size(); d-- > 0;) rest[d] = rest[d + 1] + marginals[d].logMode;
  const double cutoff = rest[0] + logCut;
  if (marginals.empty()) return {{fixedMass, 1.0}};

  Walk walk{marginals, rest, cutoff, {}};
  walk.from(0, 0.0, 1.0, fixedMass);
  return std::move(walk.peaks);
}

// Sorts by mass in linear time: a radix sort (three passes of 11 bits) of
// the peaks' places between the lowest and the highest mass, 32 bits of it,
// then insertion for the few peaks that share a place.
void sortByMass(std::vector<FinePeak>& peaks) {
  const auto byMass = [](const FinePeak& a, const FinePeak& b) { return a.mass < b.mass; };
  if (peaks.size() < 512 || peaks.size() > 0xffffffffu) {
    std::sort(peaks.begin(), peaks.end(), byMass);
    return;
  }
  double low = peaks.front().mass, high = low;
  for (const FinePeak& p : peaks) {
    low = std::min(low, p.mass);
    high = std::max(high, p.mass);
  }
  if (!(high > low)) return;
  const double scale = 4294967295.0 / (high - low);
  // Each item: the place in the high 32 bits, the peak's index in the low.
  std::vector<std::uint64_t> a(peaks.size()), b(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i)
    a[i] = static_cast<std::uint64_t>((peaks[i].mass - low) * scale) << 32 | i;
  for (const int shift : {32, 43, 54}) {
    std::size_t start[2049] = {};
    for (const std::uint64_t k : a) ++start[((k >> shift) & 0x7ff) + 1];
    for (std::size_t i = 1; i < 2049; ++i) start[i] += start[i - 1];
    for (const std::uint64_t k : a) b[start[(k >> shift) & 0x7ff]++] = k;
    a.swap(b);
  }
  std::vector<FinePeak> sorted(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i) sorted[i] = peaks[a[i] & 0xffffffffu];
  // Peaks that share a place may still be out of order.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const FinePeak p = sorted[i];
    std::size_t j = i;
    for (; j > 0 && p.mass < sorted[j - 1].mass; --j) sorted[j] = sorted[j - 1];
    sorted[j] = p;
  }
  peaks.swap(sorted);
}

}  // namespace

LowestMasses lowestMasses(std::span<const ElementCount> formula, std::size_t shown) {
  LowestMasses result;
  std::int64_t lowest = 0, widest = 0;
  for (const ElementCount& e : formula) {
    lowest += e.count * e.isotopes.front().massNumber;
    widest += e.count * (e.isotopes.back().massNumber - e.isotopes.front().massNumber);
    result.lightestMass += static_cast<double>(e.count) * e.isotopes.front().mass;
  }
  // Masses inside the pattern can be missing (a lone S has none at M+3):
  // widen the cut until it holds `shown` masses or the whole pattern.
  for (std::size_t degrees = shown;; degrees *= 2) {
    const auto cut = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(degrees), widest + 1));
    Series whole{1.0};
    for (const ElementCount& e : formula) {
      if (e.count == 0) continue;
      const double lightest = e.isotopes.front().abundance;
      Series atom(static_cast<std::size_t>(e.isotopes.back().massNumber -
                                           e.isotopes.front().massNumber + 1),
                  0.0);
      for (const NaturalIsotope& i : e.isotopes)
        atom[static_cast<std::size_t>(i.massNumber - e.isotopes.front().massNumber)] +=
            i.abundance / lightest;
      whole = multiply(whole, power(atom, e.count, cut), cut);
    }
    result.rows.clear();
    for (std::size_t i = 0; i < whole.size() && result.rows.size() < shown; ++i)
      if (whole[i] != 0)
        result.rows.push_back(
            {static_cast<int>(lowest + static_cast<std::int64_t>(i)), whole[i] * 100.0});
    if (result.rows.size() >= shown || static_cast<std::int64_t>(cut) > widest) return result;
  }
}

std::vector<NominalMass> nominalPattern(std::span<const ElementCount> formula, double threshold) {
  // What is dropped at the ends is far below the threshold (1E-30 of it).
  const double negligible = std::max(1e-200, threshold * 1e-30);
  Distribution whole{0, {1.0}, {0.0}};
  for (const ElementCount& e : formula)
    if (e.count != 0)
      whole = combine(whole, elementDistribution(e.isotopes, e.count, negligible), negligible);
  std::vector<NominalMass> pattern;
  for (std::size_t i = 0; i < whole.p.size(); ++i) {
    const double p = whole.p[i];
    if (p == 0 || p < threshold) continue;  // the largest is 1
    pattern.push_back({static_cast<int>(whole.lowest + static_cast<std::int64_t>(i)), p * 100.0,
                       whole.pm[i] / p});
  }
  return pattern;
}

std::vector<FinePeak> fineStructure(std::span<const ElementCount> formula, const FineLimit& limit) {
  if (limit.coverage <= 0) {
    std::vector<FinePeak> peaks = peaksAbove(formula, std::log(limit.threshold));
    sortByMass(peaks);
    return peaks;
  }
  // Ever lower thresholds until the peaks above one cover enough; then the
  // most probable of them, as few as cover it.
  std::vector<FinePeak> peaks;
  for (double logCut = std::log(1e-2);; logCut += std::log(1e-2)) {
    peaks = peaksAbove(formula, logCut);
    double total = 0;
    for (const FinePeak& p : peaks) total += p.probability;
    if (total >= limit.coverage || logCut < std::log(1e-300)) break;
  }
  std::sort(peaks.begin(), peaks.end(),
            [](const FinePeak& a, const FinePeak& b) { return a.probability > b.probability; });
  double total = 0;
  std::size_t keep = 0;
  while (keep < peaks.size() && total < limit.coverage) total += peaks[keep++].probability;
  peaks.resize(keep);
  sortByMass(peaks);
  return peaks;
}

std::vector<FinePeak> centroids(std::span<const FinePeak> peaks, double resolvingPower) {
  std::vector<FinePeak> merged;
  double weighted = 0;
  double previous = 0;
  for (const FinePeak& p : peaks) {
    if (!merged.empty() && p.mass - previous < previous / resolvingPower) {
      merged.back().probability += p.probability;
      weighted += p.probability * p.mass;
    } else {
      if (!merged.empty()) merged.back().mass = weighted / merged.back().probability;
      merged.push_back(p);
      weighted = p.probability * p.mass;
    }
    previous = p.mass;
  }
  if (!merged.empty()) merged.back().mass = weighted / merged.back().probability;
  return merged;
}

}  // namespace titralon::formula
