// The isotope pattern: the combinations of isotopes weighed into nominal masses, the lightest
// ones first.
#include "formula/isotope_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <limits>
#include <tuple>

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

// The product of (n - k + i) / i for i = 1..k at double precision.
double coefficientProduct(float n, std::int64_t k) {
  double result = 1;
  for (std::int64_t i = 1; i <= k; ++i) {
    // i is at least 1: the division cannot fail.
    result *= (static_cast<double>(n) - static_cast<double>(k) + static_cast<double>(i)) /
              static_cast<double>(i);
  }
  return result;
}

}  // namespace

float binomialCoefficient(float n, std::int64_t k) {
  if (k == 0) return 1;
  if (k == 1) return n;
  if (k > kLargestCounted) return 0;
  return toSingle(coefficientProduct(n, k));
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
  const HeavyTerms& reach(std::int64_t k) {
    if (k == static_cast<std::int64_t>(terms_.size())) {
      const double light = static_cast<double>(count_) - static_cast<double>(k);
      const double heavy = static_cast<double>(k);
      terms_.push_back({binomialCoefficient(count_, k),
                        checkedPower(isotopes_.lightAbundance, light),
                        checkedPower(isotopes_.heavyAbundance, heavy), light * isotopes_.lightMass,
                        heavy * isotopes_.heavyMass});
    }
    return terms_[static_cast<std::size_t>(k)];
  }
  // Terms already reached.
  const HeavyTerms& operator[](std::int64_t k) const { return terms_[static_cast<std::size_t>(k)]; }

 private:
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

// Only the lightest combinations.
//
// A heavy isotope never lowers the nominal mass: 13C, 2H, 37Cl and 81Br
// raise their part by more than 1, 15N by 0.997, and 18O takes 15.995 out of
// part 1 (which rounds at most 16 lower) and puts 17.999 into part 2 (which
// rounds at least 17 higher). So the mass never falls as any loop variable
// grows, the lightest combination of a loop pass is the one with the inner
// variables at 0, and the combinations up to a mass bound are those a walk
// through the same loops reaches when it stops every loop at its first pass
// whose lightest combination is above the bound. Each mass up to the bound
// then gets the same probabilities in the same order as in the whole
// enumeration, and so the same single-precision sums; the heavier masses are
// never printed when at least ten lighter ones exist.

constexpr int kLoops = 6;  // C, H, O, N, Cl, Br, outermost first
constexpr int kCarbonLoop = 0;
constexpr std::size_t kShownMasses = 10;
// Up to this count (in magnitude) the mass parts are exact enough for the
// argument above: their terms stay below some 1.3e11, where the rounding of a
// sum is some 1e-4, far inside the 0.0034 by which 13C (the narrowest step)
// clears 1. Larger I, F or P counts can cancel to a part in range that is
// rounded in coarse steps (of 32 near 1e15), where one more 18O can lower the
// mass.
constexpr double kExactCountLimit = 1e9;
// No coefficient of a count up to this overflows: C(n, k) grows with n, and
// for k up to 32 it is at most C(220, 32), about 3.22e38 (C(221, 32) is
// about 3.76e38, past the largest single, 3.40e38).
constexpr float kCountWithoutOverflow = 220;
// The first k whose coefficient overflows, among those a loop of this many
// passes reaches; 0 when none does.
std::int64_t firstOverflowingCoefficient(float count, std::int64_t passes) {
  if (count <= kCountWithoutOverflow) return 0;
  const std::int64_t last = std::min(passes - 1, kLargestCounted);
  for (std::int64_t k = 2; k <= last; ++k)
    if (!fitsSingle(coefficientProduct(count, k))) return k;
  return 0;
}

// The smallest x below passes for which the predicate (false, then true as x
// grows) holds; it holds at passes - 1.
template <class Predicate>
std::int64_t firstWhere(std::int64_t passes, Predicate holds) {
  std::int64_t low = 0, high = passes - 1;
  while (low < high) {
    const std::int64_t mid = low + (high - low) / 2;
    if (holds(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// A place in the order of the whole enumeration: the loop variables (-1 for
// a loop not yet started) and whether it is a combination, which comes after
// the heads of its loop passes. At a head the coefficient comes first, then
// the asking for Esc, then (in the carbon loop) the progress display.
struct Place {
  std::array<std::int64_t, kLoops> at{-1, -1, -1, -1, -1, -1};
  bool combination = false;

  // Member by member, as a defaulted <=> would order them (spelled out: some
  // C++ libraries have no <=> for std::array yet).
  friend bool operator<(const Place& a, const Place& b) {
    return std::tie(a.at, a.combination) < std::tie(b.at, b.combination);
  }
  friend bool operator==(const Place&, const Place&) = default;

  // The head of pass k of a loop the first time the loop runs (every loop
  // outside it in its first pass).
  static Place head(int loop, std::int64_t k) {
    Place p;
    for (int i = 0; i < loop; ++i) p.at[static_cast<std::size_t>(i)] = 0;
    p.at[static_cast<std::size_t>(loop)] = k;
    return p;
  }
  static Place combinationAt(std::array<std::int64_t, kLoops> at) { return {at, true}; }
  // The loop whose head this is.
  int loop() const {
    int i = kLoops - 1;
    while (at[static_cast<std::size_t>(i)] < 0) --i;
    return i;
  }
};

// The two parts of the nominal mass of one combination before rounding,
// summed term by term in the order the walks sum them.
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

// What the whole enumeration does that can be seen from outside, worked out
// without running it: how deep its loops reach, where it first asks for Esc,
// where it first overflows, and its lightest and heaviest nominal masses.
class RunShape {
 public:
  explicit RunShape(const IsotopeCounts& n);

  // Where the argument for the lightest combinations does not hold.
  bool needsWholeRun() const { return wholeRun_; }
  bool hasCombinations() const { return reached_ == kLoops; }
  std::int64_t carbonPasses() const { return passes_[kCarbonLoop]; }
  const std::optional<Place>& firstAsking() const { return asking_; }
  const std::optional<Place>& firstOverflow() const { return overflow_; }
  int lightestMass() const { return lightest_; }
  int heaviestMass() const { return heaviest_; }
  // Carries out the operation that fails at the first overflow, which raises.
  void failAt(const Place& place) const;

 private:
  void overflowAt(const Place& place) {
    if (!overflow_ || place < *overflow_) overflow_ = place;
  }

  MassParts parts_;
  std::array<float, kLoops> loopCounts_;
  std::array<std::int64_t, kLoops> passes_;
  int reached_ = 0;  // loops 0 .. reached_ - 1 have passes; the ones inside are never run
  bool wholeRun_ = false;
  std::optional<Place> asking_, overflow_;
  int lightest_ = 0, heaviest_ = 0;
};

RunShape::RunShape(const IsotopeCounts& n)
    : parts_(n), loopCounts_{n.carbon, n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine} {
  for (int i = 0; i < kLoops; ++i)
    passes_[static_cast<std::size_t>(i)] = passesFor(loopCounts_[static_cast<std::size_t>(i)]);
  while (reached_ < kLoops && passes_[static_cast<std::size_t>(reached_)] > 0) ++reached_;

  // A loop's first run holds every value it reaches, and it runs inside the
  // first pass of every loop outside it: the deepest loop that reaches k = 2
  // asks first, and the deepest one with an overflowing coefficient
  // overflows first among the coefficients.
  for (int i = reached_ - 1; i >= 0; --i) {
    if (passes_[static_cast<std::size_t>(i)] > 2) {
      asking_ = Place::head(i, 2);
      break;
    }
  }
  for (int i = reached_ - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    if (const std::int64_t bad = firstOverflowingCoefficient(loopCounts_[k], passes_[k])) {
      overflowAt(Place::head(i, bad));
      break;
    }
  }
  if (!hasCombinations()) return;

  for (float count : {n.carbon, n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine, n.iodine,
                      n.fluorine, n.phosphorus}) {
    if (!(std::fabs(count) <= kExactCountLimit)) {
      wholeRun_ = true;
      return;
    }
  }
  const std::int64_t lc = passes_[0] - 1, lh = passes_[1] - 1, lo = passes_[2] - 1,
                     lm = passes_[3] - 1, ll = passes_[4] - 1, lb = passes_[5] - 1;
  const double first = parts_.first(0, 0, 0), second = parts_.second(0, 0, 0, 0);
  if (!fitsInt16(first) || !fitsInt16(second)) {
    overflowAt(Place::combinationAt({0, 0, 0, 0, 0, 0}));
    return;
  }
  lightest_ = static_cast<int>(std::nearbyint(first) + std::nearbyint(second));
  // At or below mass 0 a combination adds to the free slot, which the next
  // new mass overwrites: what is left there depends on every combination.
  if (lightest_ <= 0) {
    wholeRun_ = true;
    return;
  }
  // Part 2 depends on (o, m, l, b) only and grows with each; its smallest
  // value fits, so it leaves the range only upwards, and first in the passes
  // c = h = 0. Part 1 is at least 0; it grows with c and h and falls with o,
  // so it leaves the range first at o = 0, after those passes.
  const auto secondOverflows = [&](std::int64_t o, std::int64_t m, std::int64_t l, std::int64_t b) {
    return !fitsInt16(parts_.second(o, m, l, b));
  };
  const auto firstOverflows = [&](std::int64_t c, std::int64_t h) {
    return !fitsInt16(parts_.first(c, h, 0));
  };
  if (secondOverflows(lo, lm, ll, lb)) {
    const std::int64_t o =
        firstWhere(lo + 1, [&](auto x) { return secondOverflows(x, lm, ll, lb); });
    const std::int64_t m =
        firstWhere(lm + 1, [&](auto x) { return secondOverflows(o, x, ll, lb); });
    const std::int64_t l = firstWhere(ll + 1, [&](auto x) { return secondOverflows(o, m, x, lb); });
    const std::int64_t b = firstWhere(lb + 1, [&](auto x) { return secondOverflows(o, m, l, x); });
    overflowAt(Place::combinationAt({0, 0, o, m, l, b}));
  } else if (firstOverflows(lc, lh)) {
    const std::int64_t c = firstWhere(lc + 1, [&](auto x) { return firstOverflows(x, lh); });
    const std::int64_t h = firstWhere(lh + 1, [&](auto x) { return firstOverflows(c, x); });
    overflowAt(Place::combinationAt({c, h, 0, 0, 0, 0}));
  } else {
    heaviest_ = static_cast<int>(std::nearbyint(parts_.first(lc, lh, lo)) +
                                 std::nearbyint(parts_.second(lo, lm, ll, lb)));
  }
}

void RunShape::failAt(const Place& place) const {
  if (place.combination) {
    const auto& v = place.at;
    toInt16(parts_.first(v[0], v[1], v[2]));
    toInt16(parts_.second(v[2], v[3], v[4], v[5]));
  } else {
    const int loop = place.loop();
    binomialCoefficient(loopCounts_[static_cast<std::size_t>(loop)],
                        place.at[static_cast<std::size_t>(loop)]);
  }
}

// Asks the hooks what the whole run asks, in its order, up to its first
// overflow, which is then raised. The arithmetic in between raises nothing,
// so its order against these callbacks cannot be seen. False when Esc
// abandoned the run.
bool replayHooks(const RunShape& shape, EnumerationHooks& hooks) {
  const std::optional<Place>& asking = shape.firstAsking();
  const std::optional<Place>& overflow = shape.firstOverflow();
  // The asking counts only where the run gets to it.
  const bool asks = asking && (!overflow || *asking < *overflow);
  for (std::int64_t c = 0; c < shape.carbonPasses(); ++c) {
    const Place head = Place::head(kCarbonLoop, c);
    if (overflow && *overflow == head) shape.failAt(head);
    if (asks && *asking == head && hooks.escapePressed()) return false;
    hooks.carbonPass(c);
    // Inside this pass: the asking comes before the overflow.
    if (asks && asking->at[kCarbonLoop] == c && *asking != head && hooks.escapePressed())
      return false;
    if (overflow && overflow->at[kCarbonLoop] == c) shape.failAt(*overflow);
  }
  return true;
}

// The combinations up to a mass bound, weighed in enumeration order for each
// mass.
class LightestCombinations : MoleculeTerms {
 public:
  LightestCombinations(const IsotopeCounts& n, int lightest)
      : MoleculeTerms(n), lightest_(lightest) {
    passPart2_.reserve(256);
    passP2_.reserve(256);
    p2_.reserve(256);
  }

  // Every combination of mass up to the bound; what an earlier call weighed is dropped.
  void weigh(int bound);
  std::size_t massCount() const { return masses_; }
  // The masses met, in rising order.
  PeakList result() const {
    PeakList list;
    list.slots.reserve(masses_);
    for (std::size_t i = 0; i < placed_.size(); ++i)
      if (placed_[i])
        list.slots.push_back({static_cast<float>(lightest_ + static_cast<int>(i)), sums_[i]});
    return list;
  }

 private:
  bool weighFirstInner(const HeavyTerms& o, int part1, float p1);
  void weighKeptInner(std::uint32_t o, int part1, float p1);
  void place(std::size_t i) {
    if (!placed_[i]) [[unlikely]] {
      placed_[i] = 1;
      ++masses_;
    }
  }

  int lightest_;
  int bound_ = 0;
  // By mass from the lightest. Single-precision addition rounds as the sum
  // at double precision rounded once does, and the sums cannot leave the
  // single range: each probability is at most some units, and there are at
  // most some 1e14 combinations.
  std::vector<float> sums_;
  std::vector<std::uint8_t> placed_;
  std::size_t masses_ = 0;
  // The (N, Cl, Br) combinations of one oxygen pass in the first C and H
  // pass, in enumeration order: their part 2 (rounded) and p2.
  std::vector<int> passPart2_;
  std::vector<float> passP2_;
  // The same for every oxygen pass kept, grouped by part 2 in rising order:
  // group g adds p2_[groupStart_[g]] ... p2_[groupStart_[g + 1] - 1], in
  // enumeration order, to mass part1 + groupPart2_[g]; oxygen pass o holds
  // groups oxygenStart_[o] ... oxygenStart_[o + 1] - 1. In the first C and H
  // pass part 1 is lowest, so the most of them fit: a later pass takes the
  // groups up to the room its part 1 leaves.
  std::vector<int> groupPart2_;
  std::vector<std::uint32_t> groupStart_, oxygenStart_;
  std::vector<float> p2_;
  std::vector<std::uint32_t> sizes_;  // scratch for the grouping
};

void LightestCombinations::weigh(int bound) {
  bound_ = bound;
  const auto span = static_cast<std::size_t>(bound - lightest_ + 1);
  sums_.assign(span, 0.0f);
  placed_.assign(span, 0);
  masses_ = 0;
  groupPart2_.clear();
  p2_.clear();
  groupStart_.assign(1, 0);
  oxygenStart_.assign(1, 0);
  const auto p1Of = [](double pCH, const HeavyTerms& o, const HeavyTerms& c, const HeavyTerms& h) {
    return toSingle(pCH * o.lightPower * static_cast<double>(c.coefficient) *
                    static_cast<double>(h.coefficient));
  };
  // The first pass of C and H (it holds the lightest combination, which fits).
  {
    const HeavyTerms& c = carbon_.reach(0);
    const HeavyTerms& h = hydrogen_.reach(0);
    const double massCH = c.lightMass + c.heavyMass + h.lightMass + h.heavyMass;
    const double pCH = c.lightPower * c.heavyPower * h.lightPower * h.heavyPower;
    for (std::int64_t oi = 0; oi < oxygen_.passes(); ++oi) {
      const HeavyTerms& o = oxygen_.reach(oi);
      if (!weighFirstInner(o, toInt16(massCH + o.lightMass), p1Of(pCH, o, c, h))) break;
    }
  }
  const auto keptOxygen = static_cast<std::uint32_t>(oxygenStart_.size() - 1);
  for (std::int64_t ci = 0; ci < carbon_.passes(); ++ci) {
    const HeavyTerms& c = carbon_.reach(ci);
    const double massC = c.lightMass + c.heavyMass;
    const double pC = c.lightPower * c.heavyPower;
    bool keptInC = ci == 0;
    for (std::int64_t hi = ci == 0 ? 1 : 0; hi < hydrogen_.passes(); ++hi) {
      const HeavyTerms& h = hydrogen_.reach(hi);
      const double massCH = massC + h.lightMass + h.heavyMass;
      const double pCH = pC * h.lightPower * h.heavyPower;
      std::uint32_t oi = 0;
      for (; oi < keptOxygen; ++oi) {
        const HeavyTerms& o = oxygen_[oi];
        const int part1 = toInt16(massCH + o.lightMass);
        // Its lightest (N, Cl, Br) combination comes first.
        if (part1 + groupPart2_[oxygenStart_[oi]] > bound) break;
        weighKeptInner(oi, part1, p1Of(pCH, o, c, h));
      }
      if (oi == 0) break;
      keptInC = true;
    }
    if (!keptInC) break;
  }
}

// One oxygen pass of the first C and H pass, working out each (N, Cl, Br)
// combination's terms and weighing those that fit, which are kept for the
// later passes. False when none fits.
bool LightestCombinations::weighFirstInner(const HeavyTerms& o, int part1, float p1) {
  const int room = bound_ - part1;  // for part 2
  passPart2_.clear();
  passP2_.clear();
  for (std::int64_t mi = 0; mi < nitrogen_.passes(); ++mi) {
    const HeavyTerms& n = nitrogen_.reach(mi);
    const std::size_t beforeN = passPart2_.size();
    for (std::int64_t li = 0; li < chlorine_.passes(); ++li) {
      const HeavyTerms& cl = chlorine_.reach(li);
      const double massPrefix =
          o.heavyMass + n.lightMass + n.heavyMass + cl.lightMass + cl.heavyMass;
      const double pPrefix =
          o.heavyPower * n.lightPower * n.heavyPower * cl.lightPower * cl.heavyPower;
      const double bO = o.coefficient, bN = n.coefficient, bCl = cl.coefficient;
      const std::size_t beforeCl = passPart2_.size();
      for (std::int64_t bi = 0; bi < bromine_.passes(); ++bi) {
        const HeavyTerms& br = bromine_.reach(bi);
        const int part2 = toInt16(massPrefix + br.lightMass + br.heavyMass + fixedMass_[0] +
                                  fixedMass_[1] + fixedMass_[2]);
        if (part2 > room) break;
        const float p2 = toSingle(pPrefix * br.lightPower * br.heavyPower * bO * bN * bCl *
                                  static_cast<double>(br.coefficient));
        passPart2_.push_back(part2);
        passP2_.push_back(p2);
        const auto i = static_cast<std::size_t>(part1 + part2 - lightest_);
        place(i);
        sums_[i] += p1 * p2;
      }
      if (passPart2_.size() == beforeCl) break;
    }
    if (passPart2_.size() == beforeN) break;
  }
  if (passPart2_.empty()) return false;

  // The lightest comes first; the heaviest is at most the room.
  const int lowest = passPart2_.front();
  sizes_.assign(static_cast<std::size_t>(room - lowest + 1), 0);
  for (int v : passPart2_) ++sizes_[static_cast<std::size_t>(v - lowest)];
  const std::size_t firstEntry = p2_.size();
  for (std::size_t v = 0; v < sizes_.size(); ++v) {
    if (sizes_[v] == 0) continue;
    groupPart2_.push_back(lowest + static_cast<int>(v));
    const auto start = static_cast<std::uint32_t>(groupStart_.back());
    groupStart_.push_back(start + sizes_[v]);
    sizes_[v] = start;  // where the next entry of this part 2 goes
  }
  p2_.resize(firstEntry + passP2_.size());
  for (std::size_t j = 0; j < passP2_.size(); ++j)
    p2_[sizes_[static_cast<std::size_t>(passPart2_[j] - lowest)]++] = passP2_[j];
  oxygenStart_.push_back(static_cast<std::uint32_t>(groupPart2_.size()));
  return true;
}

// One oxygen pass of a later C and H pass whose lightest combination fits:
// part 1 is no lower than in the first, so what fits is a prefix of the
// groups kept there. Each mass gets its probabilities in enumeration order.
void LightestCombinations::weighKeptInner(std::uint32_t o, int part1, float p1) {
  const int room = bound_ - part1;
  const int* part2 = groupPart2_.data();
  const std::uint32_t* start = groupStart_.data();
  const float* p2 = p2_.data();
  float* sums = sums_.data();
  const std::uint32_t last = oxygenStart_[o + 1];
  for (std::uint32_t g = oxygenStart_[o]; g < last && part2[g] <= room; ++g) {
    const auto i = static_cast<std::size_t>(part1 + part2[g] - lightest_);
    place(i);
    float sum = sums[i];
    for (std::uint32_t j = start[g]; j < start[g + 1]; ++j) sum += p1 * p2[j];
    sums[i] = sum;
  }
}

}  // namespace

std::optional<PeakList> detail::enumerateAllPeaks(const IsotopeCounts& counts,
                                                  EnumerationHooks& hooks, double rowTableLimit) {
  Enumerator enumerator(counts, hooks, rowTableLimit);
  if (!enumerator.run()) return std::nullopt;
  return enumerator.result();
}

std::optional<PeakList> detail::enumerateAllPeaks(const IsotopeCounts& counts,
                                                  EnumerationHooks& hooks) {
  return enumerateAllPeaks(counts, hooks, kRowTableLimit);
}

bool detail::weighsLightestOnly(const IsotopeCounts& counts) {
  return !RunShape(counts).needsWholeRun();
}

std::optional<PeakList> enumeratePeaks(const IsotopeCounts& counts, EnumerationHooks& hooks) {
  const RunShape shape(counts);
  if (shape.needsWholeRun()) return detail::enumerateAllPeaks(counts, hooks);
  if (!replayHooks(shape, hooks)) return std::nullopt;
  if (!shape.hasCombinations()) return PeakList{};
  // The lowest ten masses lie at or below the lightest + 9 when each of them
  // is there; else the bound is widened until ten are in or all are.
  LightestCombinations walk(counts, shape.lightestMass());
  int bound = shape.lightestMass() + static_cast<int>(kShownMasses) - 1;
  for (;;) {
    walk.weigh(bound);
    if (walk.massCount() >= kShownMasses || bound >= shape.heaviestMass()) break;
    bound = shape.lightestMass() + 2 * (bound - shape.lightestMass()) + 1;
  }
  return walk.result();
}

}  // namespace titralon::formula
