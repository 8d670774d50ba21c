#include "formula/isotope_pattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formula/isotope_table.h"
#include "shell/checked.h"
#include "shell/condition.h"

namespace titralon {

namespace {

// The largest k whose k! is at most 1e36 (32! is about 2.6e35, 33! about 8.7e36).
constexpr std::int64_t largestCountedHeavyAtoms() {
  double factorial = 1;
  std::int64_t k = 0;
  while (factorial * static_cast<double>(k + 1) <= 1e36) factorial *= static_cast<double>(++k);
  return k;
}
constexpr std::int64_t kLargestCounted = largestCountedHeavyAtoms();
static_assert(kLargestCounted == 32);

}  // namespace

float binomialCoefficient(float n, std::int64_t k) {
  if (k == 0) return 1;
  if (k == 1) return n;
  if (k > kLargestCounted) return 0;
  double result = 1;
  for (std::int64_t i = 1; i <= k; ++i) {
    // i is at least 1: the division cannot fail.
    result *= (static_cast<double>(n) - static_cast<double>(k) + static_cast<double>(i)) /
              static_cast<double>(i);
  }
  return toSingle(result);
}

bool coefficientPollsKeyboard(std::int64_t k) { return k >= 2 && k <= kLargestCounted; }

float exactMass(const IsotopeCounts& n) {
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

void sortPeaks(PeakList& peaks) {
  std::sort(peaks.slots.begin(), peaks.slots.end(),
            [](const Peak& a, const Peak& b) { return a.mass < b.mass; });
}

namespace {

// The number of passes of a loop from 0 in steps of 1 while not greater than
// the count: none for a negative count, floor + 1 otherwise (capped far
// beyond anything a run can reach).
std::int64_t passesFor(float count) {
  if (!(count >= 0)) return 0;
  constexpr double kCap = 4.0e18;
  const double f = std::floor(static_cast<double>(count));
  return f >= kCap ? static_cast<std::int64_t>(kCap) : static_cast<std::int64_t>(f) + 1;
}

// Everything about one element that depends only on its number k of heavy
// atoms: computed once per value, the first time the loop reaches it, exactly
// as each combination would compute it.
class ElementTerms {
 public:
  ElementTerms(float count, const IsotopePair& isotopes)
      : count_(count), isotopes_(isotopes), passes_(passesFor(count)) {}

  std::int64_t passes() const { return passes_; }
  float count() const { return count_; }
  // Fills the terms for k; the loop reaches its values in rising order.
  void reach(std::int64_t k) {
    if (k < static_cast<std::int64_t>(coefficient.size())) return;
    const double light = static_cast<double>(count_) - static_cast<double>(k);
    const double heavy = static_cast<double>(k);
    coefficient.push_back(binomialCoefficient(count_, k));
    lightPower.push_back(checkedPower(isotopes_.lightAbundance, light));
    heavyPower.push_back(checkedPower(isotopes_.heavyAbundance, heavy));
    lightMass.push_back(light * isotopes_.lightMass);
    heavyMass.push_back(heavy * isotopes_.heavyMass);
  }

  std::vector<float> coefficient;   // C(n, k)
  std::vector<double> lightPower;   // light abundance ^ (n - k)
  std::vector<double> heavyPower;   // heavy abundance ^ k
  std::vector<double> lightMass;    // (n - k) x light mass
  std::vector<double> heavyMass;    // k x heavy mass

 private:
  float count_;
  IsotopePair isotopes_;
  std::int64_t passes_;
};

// Nominal masses are sums of two 16-bit parts; a direct table finds a mass's
// slot at once.
constexpr int kMassOffset = 65536;
constexpr std::size_t kMassRange = 2 * 65536 - 1;
// Up to this many (O, N, Cl, Br) combinations their mass part and
// probability part are kept for every pass of the C and H loops (some 12 MB).
constexpr double kRowTableLimit = 1 << 21;
// Combinations weighed between two askings for Esc (some microseconds).
constexpr std::int64_t kPollStride = 4096;

class Enumerator {
 public:
  Enumerator(const IsotopeCounts& n, EnumerationHooks& hooks, double rowTableLimit)
      : hooks_(hooks),
        rowTableLimit_(rowTableLimit),
        carbon_(n.carbon, kCarbon),
        hydrogen_(n.hydrogen, kHydrogen),
        oxygen_(n.oxygen, kOxygen),
        nitrogen_(n.nitrogen, kNitrogen),
        chlorine_(n.chlorine, kChlorine),
        bromine_(n.bromine, kBromine),
        fixedMass_{static_cast<double>(n.iodine) * kIodine.lightMass,
                   static_cast<double>(n.phosphorus) * kPhosphorus.lightMass,
                   static_cast<double>(n.fluorine) * kFluorine.lightMass},
        slotOf_(kMassRange, -1) {}

  // False when Esc abandoned the run.
  bool run();
  PeakList result() {
    PeakList list;
    list.slots.reserve(masses_.size());
    for (std::size_t i = 0; i < masses_.size(); ++i) list.slots.push_back({masses_[i], abundances_[i]});
    list.freeSlotAbundance = freeSlot_;
    return list;
  }

 private:
  // At the head of a loop pass for k heavy atoms: whether Esc abandons.
  bool headAbandons(std::int64_t k) {
    ++done_;
    if (!coefficientPollsKeyboard(k)) return false;
    if (polled_ && done_ - lastPoll_ < kPollStride) return false;
    polled_ = true;
    lastPoll_ = done_;
    return hooks_.escapePressed();
  }
  bool runBromineRow(std::int64_t o, std::int64_t m, std::int64_t l, int part1, float p1, bool fill,
                     std::int16_t* rowMass, float* rowP2);
  bool runStoredRow(int part1, float p1, const std::int16_t* rowMass, const float* rowP2);
  void add(int mass, float p) {
    const std::int32_t slot = slotOf_[static_cast<std::size_t>(mass + kMassOffset)];
    if (slot >= 0) [[likely]] {
      const float sum = abundances_[static_cast<std::size_t>(slot)] + p;
      if (!(sum <= std::numeric_limits<float>::max())) raise(Condition::Overflow);
      abundances_[static_cast<std::size_t>(slot)] = sum;
      return;
    }
    place(mass, p);
  }
  void place(int mass, float p);

  EnumerationHooks& hooks_;
  double rowTableLimit_;
  ElementTerms carbon_, hydrogen_, oxygen_, nitrogen_, chlorine_, bromine_;
  double fixedMass_[3];  // nI x I, nP x P, nF x F, added in this order
  std::vector<std::int32_t> slotOf_;
  std::vector<float> masses_;
  std::vector<float> abundances_;
  float freeSlot_ = 0;  // the free slot after the placed ones, gathering mass 0
  std::int64_t done_ = 0;  // loop heads and combinations so far
  std::int64_t lastPoll_ = 0;
  bool polled_ = false;
  // The (O, N, Cl, Br) parts, kept when they fit.
  bool storeRows_ = false;
  std::vector<std::int16_t> part2Table_;
  std::vector<float> p2Table_;
};

void Enumerator::place(int mass, float p) {
  if (!(p <= std::numeric_limits<float>::max())) raise(Condition::Overflow);
  if (mass == 0) {
    // Only the free slot holds mass 0: it gathers the probability.
    freeSlot_ = toSingle(static_cast<double>(freeSlot_) + p);
    return;
  }
  slotOf_[static_cast<std::size_t>(mass + kMassOffset)] = static_cast<std::int32_t>(masses_.size());
  masses_.push_back(static_cast<float>(mass));
  abundances_.push_back(p);
  freeSlot_ = 0;
}

// One pass of the bromine loop, working out each combination's (O, N, Cl,
// Br) parts as the combination is reached (and keeping them when `fill`).
bool Enumerator::runBromineRow(std::int64_t o, std::int64_t m, std::int64_t l, int part1, float p1,
                               bool fill, std::int16_t* rowMass, float* rowP2) {
  ElementTerms& br = bromine_;
  const double massPrefix = oxygen_.heavyMass[o] + nitrogen_.lightMass[m] +
                            nitrogen_.heavyMass[m] + chlorine_.lightMass[l] +
                            chlorine_.heavyMass[l];
  const double pPrefix = oxygen_.heavyPower[o] * nitrogen_.lightPower[m] *
                         nitrogen_.heavyPower[m] * chlorine_.lightPower[l] *
                         chlorine_.heavyPower[l];
  const double bO = oxygen_.coefficient[o], bN = nitrogen_.coefficient[m],
               bCl = chlorine_.coefficient[l];
  for (std::int64_t b = 0; b < br.passes(); ++b) {
    br.reach(b);
    if (headAbandons(b)) return false;
    const double part2 = massPrefix + br.lightMass[b] + br.heavyMass[b] + fixedMass_[0] +
                         fixedMass_[1] + fixedMass_[2];
    const std::int16_t mass2 = toInt16(part2);
    const float p2 = toSingle(pPrefix * br.lightPower[b] * br.heavyPower[b] * bO * bN * bCl *
                              static_cast<double>(br.coefficient[b]));
    if (fill) {
      rowMass[b] = mass2;
      rowP2[b] = p2;
    }
    add(part1 + mass2, p1 * p2);
  }
  return true;
}

// One pass of the bromine loop from kept parts: the work per combination is
// a sum, a product, the slot and its sum.
bool Enumerator::runStoredRow(int part1, float p1, const std::int16_t* rowMass, const float* rowP2) {
  const std::int64_t passes = bromine_.passes();
  const std::int64_t start = done_;
  for (std::int64_t b = 0; b < passes; ++b) {
    if (coefficientPollsKeyboard(b) && (!polled_ || start + b + 1 - lastPoll_ >= kPollStride)) {
      done_ = start + b;
      if (headAbandons(b)) return false;
    }
    add(part1 + rowMass[b], p1 * rowP2[b]);
  }
  done_ = start + passes;
  return true;
}

bool Enumerator::run() {
  ElementTerms &c = carbon_, &h = hydrogen_, &o = oxygen_, &n = nitrogen_, &cl = chlorine_,
               &br = bromine_;
  const bool innerCombinations = n.passes() > 0 && cl.passes() > 0 && br.passes() > 0;
  const double rows = static_cast<double>(o.passes()) * static_cast<double>(n.passes()) *
                      static_cast<double>(cl.passes());
  storeRows_ = innerCombinations && rows * static_cast<double>(br.passes()) <= rowTableLimit_;
  if (storeRows_) {
    const auto size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(br.passes());
    part2Table_.resize(size);
    p2Table_.resize(size);
  }

  for (std::int64_t ci = 0; ci < c.passes(); ++ci) {
    // The carbon terms are used by one pass only: no need to keep them.
    const float bC = binomialCoefficient(c.count(), ci);
    if (headAbandons(ci)) return false;
    hooks_.carbonPass(ci);
    const double lightC = static_cast<double>(c.count()) - static_cast<double>(ci);
    const double massC = lightC * kCarbon.lightMass + static_cast<double>(ci) * kCarbon.heavyMass;
    const double pC = checkedPower(kCarbon.lightAbundance, lightC) *
                      checkedPower(kCarbon.heavyAbundance, static_cast<double>(ci));
    for (std::int64_t hi = 0; hi < h.passes(); ++hi) {
      h.reach(hi);
      if (headAbandons(hi)) return false;
      const double massCH = massC + h.lightMass[hi] + h.heavyMass[hi];
      const double pCH = pC * h.lightPower[hi] * h.heavyPower[hi];
      const double bH = h.coefficient[hi];
      const bool firstPass = ci == 0 && hi == 0;
      std::size_t row = 0;
      for (std::int64_t oi = 0; oi < o.passes(); ++oi) {
        o.reach(oi);
        if (headAbandons(oi)) return false;
        int part1 = 0;
        float p1 = 0;
        if (innerCombinations) {
          part1 = toInt16(massCH + o.lightMass[oi]);
          p1 = toSingle(pCH * o.lightPower[oi] * static_cast<double>(bC) * bH);
        }
        for (std::int64_t mi = 0; mi < n.passes(); ++mi) {
          n.reach(mi);
          if (headAbandons(mi)) return false;
          for (std::int64_t li = 0; li < cl.passes(); ++li) {
            cl.reach(li);
            if (headAbandons(li)) return false;
            if (!innerCombinations) continue;
            bool carriedOn;
            if (!storeRows_) {
              carriedOn = runBromineRow(oi, mi, li, part1, p1, false, nullptr, nullptr);
            } else if (firstPass) {
              carriedOn = runBromineRow(oi, mi, li, part1, p1, true, &part2Table_[row],
                                        &p2Table_[row]);
            } else {
              carriedOn = runStoredRow(part1, p1, &part2Table_[row], &p2Table_[row]);
            }
            if (!carriedOn) return false;
            row += static_cast<std::size_t>(br.passes());
          }
        }
      }
    }
  }
  return true;
}

}  // namespace

std::optional<PeakList> detail::enumeratePeaks(const IsotopeCounts& counts,
                                               EnumerationHooks& hooks, double rowTableLimit) {
  Enumerator enumerator(counts, hooks, rowTableLimit);
  if (!enumerator.run()) return std::nullopt;
  return enumerator.result();
}

std::optional<PeakList> enumeratePeaks(const IsotopeCounts& counts, EnumerationHooks& hooks) {
  return detail::enumeratePeaks(counts, hooks, kRowTableLimit);
}

}  // namespace titralon
