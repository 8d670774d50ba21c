// SPDX-License-Identifier: MIT
// The whole enumeration: every combination of isotopes weighed into its
// nominal mass, in the order of the six nested loops.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formula/isotope_pattern.h"
#include "formula/isotope_table.h"
#include "formula/isotope_terms.h"
#include "formula/isotope_walks.h"
#include "shell/checked.h"

namespace titralon::formula::detail {

namespace {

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

class Enumerator : MoleculeTerms {
 public:
  Enumerator(const IsotopeCounts& n, EnumerationHooks& hooks, double rowTableLimit)
      : MoleculeTerms(n),
        hooks_(hooks),
        rowTableLimit_(rowTableLimit),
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
    if (!pollsKeyboard(k)) return false;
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
    sum_[i] = toSingle(sum_[i] + p);
  }
  // A new mass takes the free slot (and what it gathered is overwritten).
  void place(int mass) {
    placed_[static_cast<std::size_t>(mass + kMassOffset)] = 1;
    order_.push_back(mass);
    freeSlot_ = 0;
  }

  EnumerationHooks& hooks_;
  double rowTableLimit_;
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
  const double massPrefix = oxygen_[o].heavyMass + nitrogen_[m].lightMass + nitrogen_[m].heavyMass +
                            chlorine_[l].lightMass + chlorine_[l].heavyMass;
  const double pPrefix = oxygen_[o].heavyPower * nitrogen_[m].lightPower * nitrogen_[m].heavyPower *
                         chlorine_[l].lightPower * chlorine_[l].heavyPower;
  const double bO = oxygen_[o].coefficient, bN = nitrogen_[m].coefficient,
               bCl = chlorine_[l].coefficient;
  for (std::int64_t b = 0; b < br.passes(); ++b) {
    const HeavyTerms& t = br.reach(b);
    if (headAbandons(b)) return false;
    const double part2 =
        massPrefix + t.lightMass + t.heavyMass + fixedMass_[0] + fixedMass_[1] + fixedMass_[2];
    const std::int16_t mass2 = toInt16(part2);
    const float p2 = toSingle(pPrefix * t.lightPower * t.heavyPower * bO * bN * bCl *
                              static_cast<double>(t.coefficient));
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
    sums[part2] = toSingle(sum);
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
      const HeavyTerms th = h.reach(hi);
      if (headAbandons(hi)) return false;
      const double massCH = massC + th.lightMass + th.heavyMass;
      const double pCH = pC * th.lightPower * th.heavyPower;
      const double bH = th.coefficient;
      const bool firstPass = ci == 0 && hi == 0;
      for (std::int64_t oi = 0; oi < o.passes(); ++oi) {
        const HeavyTerms to = o.reach(oi);
        if (headAbandons(oi)) return false;
        int part1 = 0;
        float p1 = 0;
        if (innerCombinations) {
          part1 = toInt16(massCH + to.lightMass);
          p1 = toSingle(pCH * to.lightPower * static_cast<double>(bC) * bH);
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

std::optional<PeakList> enumerateAllPeaks(const IsotopeCounts& counts, EnumerationHooks& hooks,
                                          double rowTableLimit) {
  Enumerator enumerator(counts, hooks, rowTableLimit);
  if (!enumerator.run()) return std::nullopt;
  return enumerator.result();
}

std::optional<PeakList> enumerateAllPeaks(const IsotopeCounts& counts, EnumerationHooks& hooks) {
  return enumerateAllPeaks(counts, hooks, kRowTableLimit);
}

}  // namespace titralon::formula::detail
