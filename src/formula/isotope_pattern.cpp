#include "formula/isotope_pattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formula/isotope_table.h"
#include "shell/checked.h"
#include "shell/condition.h"

namespace titralon::formula {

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

bool coefficientPollsKeyboard(std::int64_t k) {
  return k >= 2 && k <= kLargestCounted;
}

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

  std::vector<float> coefficient;  // C(n, k)
  std::vector<double> lightPower;  // light abundance ^ (n - k)
  std::vector<double> heavyPower;  // heavy abundance ^ k
  std::vector<double> lightMass;   // (n - k) x light mass
  std::vector<double> heavyMass;   // k x heavy mass

 private:
  float count_;
  IsotopePair isotopes_;
  std::int64_t passes_;
};

// Nominal masses are sums of two 16-bit parts; each has its sum at a fixed
// place, found at once.
constexpr int kMassOffset = 65536;
constexpr std::size_t kMassRange = 2 * 65536 - 1;
// Up to this many (O, N, Cl, Br) combinations their mass part and
// probability part are kept for every pass of the C and H loops (at most
// some 12 MB).
constexpr double kRowTableLimit = 1 << 20;
// Combinations weighed between two askings for Esc (some microseconds).
constexpr std::int64_t kPollStride = 4096;

// The kept (N, Cl, Br) combinations of one oxygen pass, grouped by their mass
// part: group g adds p2[begin[g]] ... p2[begin[g + 1] - 1] (in enumeration
// order) to the mass part1 + part2[g]. Groups stand in the order their masses
// first appear, so a group's sum is built in a register and new masses are
// met in enumeration order.
struct OxygenBlock {
  std::vector<int> part2;
  std::vector<std::uint32_t> begin;
  std::vector<float> p2;
  int lowest = 0, highest = 0;  // the range of part2
  // The same combinations in enumeration order.
  std::vector<int> sequencePart2;
  std::vector<float> sequenceP2;
};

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
        sum_(kMassRange, 0.0f),
        placed_(kMassRange, 0) {}

  // False when Esc abandoned the run.
  bool run();
  PeakList result() const {
    PeakList list;
    list.slots.reserve(order_.size());
    for (int mass : order_) list.slots.push_back({static_cast<float>(mass), sumOf(mass)});
    list.freeSlotAbundance = freeSlot_;
    return list;
  }

 private:
  float sumOf(int mass) const { return sum_[static_cast<std::size_t>(mass + kMassOffset)]; }
  // At the head of a loop pass for k heavy atoms: whether Esc abandons.
  bool headAbandons(std::int64_t k) {
    ++done_;
    if (!coefficientPollsKeyboard(k)) return false;
    return pollDue() && poll();
  }
  bool pollDue() const { return !polled_ || done_ - lastPoll_ >= kPollStride; }
  bool poll() {
    polled_ = true;
    lastPoll_ = done_;
    return hooks_.escapePressed();
  }
  bool runBromineRow(std::int64_t o, std::int64_t m, std::int64_t l, int part1, float p1,
                     std::vector<int>* keptPart2, std::vector<float>* keptP2);
  bool runOxygenBlock(const OxygenBlock& block, int part1, float p1);
  static void groupBlock(OxygenBlock& block);
  // Adds one combination's probability to its mass, in enumeration order.
  void add(int mass, float p) {
    const auto i = static_cast<std::size_t>(mass + kMassOffset);
    if (!placed_[i]) [[unlikely]] {
      if (mass == 0) {
        // Only the free slot after the placed ones holds mass 0: it gathers the probability.
        freeSlot_ = toSingle(static_cast<double>(freeSlot_) + p);
        return;
      }
      place(mass);
    }
    const float sum = sum_[i] + p;
    if (!(sum <= std::numeric_limits<float>::max())) raiseCondition(Condition::Overflow);
    sum_[i] = sum;
  }
  // A new mass takes the free slot (and what it gathered is overwritten).
  void place(int mass) {
    placed_[static_cast<std::size_t>(mass + kMassOffset)] = 1;
    order_.push_back(mass);
    freeSlot_ = 0;
  }

  EnumerationHooks& hooks_;
  double rowTableLimit_;
  ElementTerms carbon_, hydrogen_, oxygen_, nitrogen_, chlorine_, bromine_;
  double fixedMass_[3];               // nI x I, nP x P, nF x F, added in this order
  std::vector<float> sum_;            // by mass
  std::vector<std::uint8_t> placed_;  // by mass
  std::vector<int> order_;            // the placed masses in the order they were met
  float freeSlot_ = 0;
  std::int64_t done_ = 0;  // loop heads and combinations so far
  std::int64_t lastPoll_ = 0;
  bool polled_ = false;
  std::vector<OxygenBlock> blocks_;  // kept per oxygen pass when they fit
};

// One pass of the bromine loop, working out each combination's (O, N, Cl,
// Br) parts as the combination is reached (and keeping them when asked).
bool Enumerator::runBromineRow(std::int64_t o, std::int64_t m, std::int64_t l, int part1, float p1,
                               std::vector<int>* keptPart2, std::vector<float>* keptP2) {
  ElementTerms& br = bromine_;
  const double massPrefix = oxygen_.heavyMass[o] + nitrogen_.lightMass[m] + nitrogen_.heavyMass[m] +
                            chlorine_.lightMass[l] + chlorine_.heavyMass[l];
  const double pPrefix = oxygen_.heavyPower[o] * nitrogen_.lightPower[m] * nitrogen_.heavyPower[m] *
                         chlorine_.lightPower[l] * chlorine_.heavyPower[l];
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
    if (keptPart2) {
      keptPart2->push_back(mass2);
      keptP2->push_back(p2);
    }
    add(part1 + mass2, p1 * p2);
  }
  return true;
}

void Enumerator::groupBlock(OxygenBlock& block) {
  const std::vector<int>& part2 = block.sequencePart2;
  const std::vector<float>& p2 = block.sequenceP2;
  if (part2.empty()) return;
  block.lowest = *std::min_element(part2.begin(), part2.end());
  block.highest = *std::max_element(part2.begin(), part2.end());
  std::vector<int> groupOf(static_cast<std::size_t>(block.highest - block.lowest + 1), -1);
  std::vector<std::uint32_t> sizes;
  for (int v : part2) {
    int& g = groupOf[static_cast<std::size_t>(v - block.lowest)];
    if (g < 0) {
      g = static_cast<int>(block.part2.size());
      block.part2.push_back(v);
      sizes.push_back(0);
    }
    ++sizes[static_cast<std::size_t>(g)];
  }
  block.begin.assign(1, 0);
  for (std::uint32_t size : sizes) block.begin.push_back(block.begin.back() + size);
  block.p2.resize(p2.size());
  std::vector<std::uint32_t> next(block.begin.begin(), block.begin.end() - 1);
  for (std::size_t j = 0; j < part2.size(); ++j) {
    const int g = groupOf[static_cast<std::size_t>(part2[j] - block.lowest)];
    block.p2[next[static_cast<std::size_t>(g)]++] = p2[j];
  }
}

// One oxygen pass from its kept block. Each mass's additions keep their
// order, and masses are placed in the order they are first met, so the sums
// are those of the combination-by-combination order.
bool Enumerator::runOxygenBlock(const OxygenBlock& block, int part1, float p1) {
  const auto combinations = static_cast<std::int64_t>(block.p2.size());
  // The block holds heads that look for Esc when some count of N, Cl or Br
  // reaches 2; it is asked once for the block, at its first such head.
  const bool blockPolls = nitrogen_.passes() > 2 || chlorine_.passes() > 2 || bromine_.passes() > 2;
  if (blockPolls && pollDue() && poll()) return false;
  done_ += combinations;
  if (part1 + block.lowest <= 0 && part1 + block.highest >= 0) {
    // Mass 0 may come up, and the free slot needs the exact order: one by one.
    for (std::size_t j = 0; j < block.sequencePart2.size(); ++j)
      add(part1 + block.sequencePart2[j], p1 * block.sequenceP2[j]);
    return true;
  }
  float* const sums = sum_.data() + kMassOffset + part1;
  const std::uint32_t* begin = block.begin.data();
  const float* p2 = block.p2.data();
  const std::size_t groups = block.part2.size();
  for (std::size_t g = 0; g < groups; ++g) {
    const int part2 = block.part2[g];
    if (!placed_[static_cast<std::size_t>(part1 + part2 + kMassOffset)]) [[unlikely]]
      place(part1 + part2);
    float sum = sums[part2];
    for (std::uint32_t k = begin[g]; k < begin[g + 1]; ++k) sum += p1 * p2[k];
    if (!(sum <= std::numeric_limits<float>::max())) raiseCondition(Condition::Overflow);
    sums[part2] = sum;
  }
  return true;
}

bool Enumerator::run() {
  ElementTerms &c = carbon_, &h = hydrogen_, &o = oxygen_, &n = nitrogen_, &cl = chlorine_,
               &br = bromine_;
  const bool innerCombinations = n.passes() > 0 && cl.passes() > 0 && br.passes() > 0;
  const double kept = static_cast<double>(o.passes()) * static_cast<double>(n.passes()) *
                      static_cast<double>(cl.passes()) * static_cast<double>(br.passes());
  const bool keepBlocks = innerCombinations && kept <= rowTableLimit_;
  if (keepBlocks) blocks_.resize(static_cast<std::size_t>(o.passes()));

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
      for (std::int64_t oi = 0; oi < o.passes(); ++oi) {
        o.reach(oi);
        if (headAbandons(oi)) return false;
        int part1 = 0;
        float p1 = 0;
        if (innerCombinations) {
          part1 = toInt16(massCH + o.lightMass[oi]);
          p1 = toSingle(pCH * o.lightPower[oi] * static_cast<double>(bC) * bH);
        }
        OxygenBlock* block = keepBlocks ? &blocks_[static_cast<std::size_t>(oi)] : nullptr;
        if (block && !firstPass) {
          if (!runOxygenBlock(*block, part1, p1)) return false;
          continue;
        }
        for (std::int64_t mi = 0; mi < n.passes(); ++mi) {
          n.reach(mi);
          if (headAbandons(mi)) return false;
          for (std::int64_t li = 0; li < cl.passes(); ++li) {
            cl.reach(li);
            if (headAbandons(li)) return false;
            if (!innerCombinations) continue;
            if (!runBromineRow(oi, mi, li, part1, p1, block ? &block->sequencePart2 : nullptr,
                               block ? &block->sequenceP2 : nullptr))
              return false;
          }
        }
        if (block) groupBlock(*block);
      }
    }
  }
  return true;
}

}  // namespace

std::optional<PeakList> detail::enumeratePeaks(const IsotopeCounts& counts, EnumerationHooks& hooks,
                                               double rowTableLimit) {
  Enumerator enumerator(counts, hooks, rowTableLimit);
  if (!enumerator.run()) return std::nullopt;
  return enumerator.result();
}

std::optional<PeakList> enumeratePeaks(const IsotopeCounts& counts, EnumerationHooks& hooks) {
  return detail::enumeratePeaks(counts, hooks, kRowTableLimit);
}

}  // namespace titralon::formula
