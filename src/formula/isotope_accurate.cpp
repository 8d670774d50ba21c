// SPDX-License-Identifier: MIT
// The isotope pattern in double precision, and the one pattern that the
// screen and the command line show.
#include "formula/isotope_accurate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formula/isotope_table.h"
#include "formula/isotope_terms.h"
#include "shell/checked.h"
#include "shell/condition.h"

namespace titralon::formula {

namespace {

// Beyond this count the walk below would not be quick, and the masses of a
// molecule leave what a chemist types long before.
constexpr double kLargestCount = 1e6;

// One element with two isotopes: its count, and the logarithm of the
// probability of k heavy atoms, ln C(n, k) + (n - k) ln light + k ln heavy,
// worked out as the loops first reach each k.
class ElementLogs {
 public:
  ElementLogs(float count, const IsotopePair& isotopes)
      : n_(count),
        passes_(static_cast<std::int64_t>(std::floor(static_cast<double>(count))) + 1),
        lnLight_(std::log(static_cast<double>(isotopes.lightAbundance))),
        lnHeavy_(std::log(static_cast<double>(isotopes.heavyAbundance))) {}

  std::int64_t passes() const { return passes_; }
  double n() const { return n_; }
  // ln of the probability of k heavy atoms; k rises from 0 by 1 at a time.
  double at(std::int64_t k) {
    while (static_cast<std::int64_t>(logs_.size()) <= k) {
      const auto j = static_cast<std::int64_t>(logs_.size());
      // C(n, j) = C(n, j - 1) (n - j + 1) / j, also for a count that is not whole.
      if (j > 0)
        lnCoefficient_ += std::log((n_ - static_cast<double>(j) + 1.0) / static_cast<double>(j));
      logs_.push_back(lnCoefficient_ + (n_ - static_cast<double>(j)) * lnLight_ +
                      static_cast<double>(j) * lnHeavy_);
    }
    return logs_[static_cast<std::size_t>(k)];
  }

 private:
  double n_;
  std::int64_t passes_;
  double lnLight_, lnHeavy_;
  double lnCoefficient_ = 0;
  std::vector<double> logs_;
};

// Each part rounded to the nearest whole number, halves to even.
std::int64_t rounded(double part) {
  return static_cast<std::int64_t>(std::nearbyint(part));
}

// The combinations up to a mass bound. A heavy isotope never lowers the
// nominal mass (13C, 2H, 37Cl and 81Br raise their part by more than 1, 15N by
// 0.997, and 18O takes 15.995 out of part 1 and puts 17.999 into part 2), so
// every loop stops at its first pass whose lightest combination, the inner
// variables at 0, lies above the bound.
class AccurateWalk {
 public:
  explicit AccurateWalk(const IsotopeCounts& n)
      : parts_(n), elements_{ElementLogs(n.carbon, kCarbon),     ElementLogs(n.hydrogen, kHydrogen),
                             ElementLogs(n.oxygen, kOxygen),     ElementLogs(n.nitrogen, kNitrogen),
                             ElementLogs(n.chlorine, kChlorine), ElementLogs(n.bromine, kBromine)} {
    lightest_ = rounded(parts_.first(0, 0, 0)) + rounded(parts_.second(0, 0, 0, 0));
    const auto last = [&](int e) { return elements_[static_cast<std::size_t>(e)].passes() - 1; };
    heaviest_ = rounded(parts_.first(last(0), last(1), last(2))) +
                rounded(parts_.second(last(2), last(3), last(4), last(5)));
    for (ElementLogs& e : elements_) lightestLog_ += e.at(0);
  }

  std::int64_t lightest() const { return lightest_; }
  std::int64_t heaviest() const { return heaviest_; }

  // Every combination of mass up to the bound; returns how many masses it met.
  std::size_t weigh(std::int64_t bound) {
    bound_ = bound;
    const auto span = static_cast<std::size_t>(bound - lightest_ + 1);
    sums_.assign(span, 0.0);
    placed_.assign(span, 0);
    masses_ = 0;
    auto& [C, H, O, N, Cl, Br] = elements_;
    for (std::int64_t c = 0; c < C.passes(); ++c) {
      bool anyH = false;
      for (std::int64_t h = 0; h < H.passes(); ++h) {
        bool anyO = false;
        for (std::int64_t o = 0; o < O.passes(); ++o) {
          const std::int64_t part1 = rounded(parts_.first(c, h, o));
          const double log1 = C.at(c) + H.at(h) + O.at(o) - lightestLog_;
          bool anyN = false;
          for (std::int64_t m = 0; m < N.passes(); ++m) {
            bool anyCl = false;
            for (std::int64_t l = 0; l < Cl.passes(); ++l) {
              bool anyBr = false;
              const double log2 = log1 + N.at(m) + Cl.at(l);
              for (std::int64_t b = 0; b < Br.passes(); ++b) {
                const std::int64_t mass = part1 + rounded(parts_.second(o, m, l, b));
                if (mass > bound_) break;
                if (mass < lightest_) continue;  // cannot happen for counts this walk takes
                anyBr = true;
                add(mass, std::exp(log2 + Br.at(b)));
              }
              if (!anyBr) break;
              anyCl = true;
            }
            if (!anyCl) break;
            anyN = true;
          }
          if (!anyN) break;
          anyO = true;
        }
        if (!anyO) break;
        anyH = true;
      }
      if (!anyH) break;
    }
    return masses_;
  }

  std::vector<AccuratePeak> result() const {
    std::vector<AccuratePeak> peaks;
    for (std::size_t i = 0; i < sums_.size(); ++i)
      if (placed_[i]) peaks.push_back({lightest_ + static_cast<std::int64_t>(i), sums_[i]});
    return peaks;
  }

 private:
  void add(std::int64_t mass, double weight) {
    const auto i = static_cast<std::size_t>(mass - lightest_);
    if (!placed_[i]) {
      placed_[i] = 1;
      ++masses_;
    }
    sums_[i] += weight;
  }

  detail::MassParts parts_;
  std::array<ElementLogs, 6> elements_;
  std::int64_t lightest_ = 0, heaviest_ = 0, bound_ = 0;
  double lightestLog_ = 0;
  std::vector<double> sums_;
  std::vector<std::uint8_t> placed_;
  std::size_t masses_ = 0;
};

bool takesCounts(const IsotopeCounts& n) {
  for (float count : {n.carbon, n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine})
    if (!(count >= 0 && count <= kLargestCount)) return false;
  for (float count : {n.iodine, n.fluorine, n.phosphorus})
    if (!(std::fabs(count) <= kLargestCount)) return false;
  return true;
}

// The rows the single-precision enumeration gives, as the screen works them
// out: from the heaviest shown down, so that the same condition comes first.
ShownPattern singlePrecisionRows(const PeakList& peaks) {
  ShownPattern shown;
  if (peaks.slots.empty()) {
    shown.rows.push_back({0.0f, 100.0f});  // no placed mass: the free slot, of mass 0
    return shown;
  }
  const std::size_t count = std::min(peaks.slots.size(), kShownMasses);
  shown.rows.assign(count, {});
  for (std::size_t s = count; s >= 2; --s)
    shown.rows[s - 1] = {peaks.slots[s - 1].mass,
                         relativeAbundance(peaks.slots[s - 1], peaks.slots[0])};
  shown.rows[0] = {peaks.slots[0].mass, 100.0f};
  return shown;
}

// Whether the single-precision enumeration kept a relative abundance: within
// 1E-5 of the accurate value, what its own roundings leave (some 1E-6 at
// most in every molecule of the tests), so that every right result stays as
// it was, bit for bit. Past that it lost the result: for Br153 it gives 7600
// where 14883 is right.
bool keepsTheResult(float value, double exact) {
  return std::fabs(value - exact) <= 1e-5 * std::fabs(exact);
}

bool isArithmetic(const ConditionError& e) {
  return e.condition == Condition::Overflow || e.condition == Condition::DivisionByZero;
}

}  // namespace

std::optional<std::vector<AccuratePeak>> accurateLowestPeaks(const IsotopeCounts& counts) {
  if (!takesCounts(counts)) return std::nullopt;
  AccurateWalk walk(counts);
  if (walk.lightest() <= 0) return std::nullopt;
  // The lowest ten masses lie at or below the lightest + 9 when each of them
  // is there; else the bound is widened until ten are in or all are.
  std::int64_t bound = walk.lightest() + static_cast<std::int64_t>(kShownMasses) - 1;
  for (;;) {
    const std::size_t met = walk.weigh(bound);
    if (met >= kShownMasses || bound >= walk.heaviest()) break;
    bound = walk.lightest() + 2 * (bound - walk.lightest()) + 1;
  }
  return walk.result();
}

std::optional<ShownPattern> shownIsotopePattern(const IsotopeCounts& counts,
                                                EnumerationHooks& hooks) {
  std::optional<ShownPattern> single;
  std::optional<ConditionError> failure;
  try {
    std::optional<PeakList> peaks = enumeratePeaks(counts, hooks);
    if (!peaks) return std::nullopt;
    sortPeaks(*peaks);
    single = singlePrecisionRows(*peaks);
  } catch (const ConditionError& e) {
    if (!isArithmetic(e)) throw;
    failure = e;
  }
  const std::optional<std::vector<AccuratePeak>> accurate = accurateLowestPeaks(counts);
  if (!accurate) {
    if (failure) throw *failure;
    return single;
  }
  const std::size_t count = std::min(accurate->size(), kShownMasses);
  const double lowest = (*accurate)[0].weight;
  const auto ratio = [&](std::size_t s) { return (*accurate)[s].weight * 100.0 / lowest; };
  bool sameMasses = single && single->rows.size() == count;
  for (std::size_t s = 0; sameMasses && s < count; ++s)
    sameMasses = single->rows[s].mass == static_cast<float>((*accurate)[s].mass);
  ShownPattern shown;
  shown.rows.assign(count, {});
  for (std::size_t s = count; s >= 1; --s) {
    const float mass = static_cast<float>((*accurate)[s - 1].mass);
    if (s == 1) {
      shown.rows[0] = {mass, 100.0f};
    } else if (sameMasses) {
      const float kept = single->rows[s - 1].abundance;
      const double exact = ratio(s - 1);
      const float value = keepsTheResult(kept, exact) ? kept : toSingle(exact);
      shown.rows[s - 1] = {mass, value};
      if (value != single->rows[s - 1].abundance) ++shown.accurateRows;
    } else {
      shown.rows[s - 1] = {mass, toSingle(ratio(s - 1))};
      ++shown.accurateRows;
    }
  }
  return shown;
}

}  // namespace titralon::formula
