// SPDX-License-Identifier: MIT
// The lightest-only walk: the combinations of the lowest nominal masses, and
// what the whole enumeration would show besides, worked out without running it.
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "formula/isotope_pattern.h"
#include "formula/isotope_table.h"
#include "formula/isotope_terms.h"
#include "formula/isotope_walks.h"
#include "shell/checked.h"

namespace titralon::formula::detail {

namespace {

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

bool weighsLightestOnly(const IsotopeCounts& counts) {
  return !RunShape(counts).needsWholeRun();
}

std::optional<PeakList> enumerateLightestPeaks(const IsotopeCounts& counts,
                                               EnumerationHooks& hooks) {
  const RunShape shape(counts);
  assert(!shape.needsWholeRun());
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

}  // namespace titralon::formula::detail
