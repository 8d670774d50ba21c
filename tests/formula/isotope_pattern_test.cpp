// SPDX-License-Identifier: MIT
// Tests of the isotope pattern's enumeration.
#include "formula/isotope_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "formula/isotope_walks.h"
#include "literal_isotope_pattern.h"
#include "recorded_isotope_screens.h"
#include "shell/checked.h"
#include "shell/grid.h"
#include "shell/number_format.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

// Presses Esc at the given asking (never with 0) and notes what the
// enumeration asks: "c<n>" for carbon pass n, "?" for an asking.
class RecordingHooks : public EnumerationHooks {
 public:
  explicit RecordingHooks(int escapeAtAsking = 0) : escapeAt_(escapeAtAsking) {}
  bool escapePressed() override {
    events.push_back("?");
    return ++askings == escapeAt_;
  }
  void carbonPass(std::int64_t c) override {
    carbonPasses.push_back(c);
    events.push_back("c" + std::to_string(c));
  }
  int askings = 0;
  std::vector<std::int64_t> carbonPasses;
  std::vector<std::string> events;

 private:
  int escapeAt_;
};

std::string describe(const IsotopeCounts& n) {
  char text[300];
  std::snprintf(text, sizeof text,
                "C %.9g H %.9g O %.9g N %.9g Cl %.9g Br %.9g I %.9g F %.9g P %.9g", n.carbon,
                n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine, n.iodine, n.fluorine,
                n.phosphorus);
  return text;
}

void expectSameBits(const PeakList& fast, const PeakList& literal) {
  ASSERT_EQ(fast.slots.size(), literal.slots.size());
  for (std::size_t s = 0; s < fast.slots.size(); ++s) {
    SCOPED_TRACE("slot " + std::to_string(s + 1));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast.slots[s].mass),
              std::bit_cast<std::uint32_t>(literal.slots[s].mass));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast.slots[s].abundance),
              std::bit_cast<std::uint32_t>(literal.slots[s].abundance));
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(fast.freeSlotAbundance),
            std::bit_cast<std::uint32_t>(literal.freeSlotAbundance));
}

TEST(BinomialCoefficient, ChoosesKOutOfN) {
  EXPECT_EQ(binomialCoefficient(5, 0), 1.0f);
  EXPECT_EQ(binomialCoefficient(5, 1), 5.0f);
  EXPECT_EQ(binomialCoefficient(5, 2), 10.0f);
  EXPECT_EQ(binomialCoefficient(4, 4), 1.0f);
  EXPECT_EQ(binomialCoefficient(60, 30), static_cast<float>(118264581564861424.0));
  EXPECT_EQ(binomialCoefficient(2.5f, 2), 1.875f);  // (1.5 / 1) x (2.5 / 2)
  EXPECT_EQ(binomialCoefficient(0.5f, 1), 0.5f);
  // Up to 32 heavy atoms; from 33 on (33! > 1e36) the coefficient is 0.
  EXPECT_EQ(binomialCoefficient(200, 32), static_cast<float>(1.1865075993231585e37));
  EXPECT_EQ(binomialCoefficient(40, 33), 0.0f);
  EXPECT_EQ(binomialCoefficient(40, 40), 0.0f);
  // Past the single-precision range: C(220, 32) is about 3.22e38, C(220.5, 32) 3.48e38.
  EXPECT_EQ(binomialCoefficient(220, 32), static_cast<float>(3.2197590030630141e38));
  EXPECT_EQ(conditionOf([] { binomialCoefficient(220.5f, 32); }), Condition::Overflow);
  EXPECT_EQ(conditionOf([] { binomialCoefficient(400, 32); }), Condition::Overflow);
  EXPECT_FALSE(coefficientPollsKeyboard(0));
  EXPECT_FALSE(coefficientPollsKeyboard(1));
  EXPECT_TRUE(coefficientPollsKeyboard(2));
  EXPECT_TRUE(coefficientPollsKeyboard(32));
  EXPECT_FALSE(coefficientPollsKeyboard(33));
}

TEST(IsotopePatternArithmetic, RatiosAndTimeEstimates) {
  // Ratios to the lowest mass: x 100 at double precision, rounded once.
  EXPECT_EQ(relativeAbundance({47, 0.5f}, {46, 0.25f}), 200.0f);
  EXPECT_EQ(relativeAbundance({47, 0.1f}, {46, 0.3f}),
            static_cast<float>(static_cast<double>(0.1f) * 100.0 / static_cast<double>(0.3f)));
  EXPECT_EQ(conditionOf([] {
              relativeAbundance({47, 1e-30f}, {46, 0});
            }),
            Condition::DivisionByZero);
  EXPECT_EQ(conditionOf([] { relativeAbundance({47, 0}, {46, 0}); }), Condition::Overflow);
  // Minutes left: seconds so far x passes left / (60 x passes done).
  struct Case {
    float start, now, carbon;
    std::int64_t c;
    double minutes;
  };
  const Case cases[] = {
      {1000, 1015, 10, 1, 2.5},             // 15 x 10 / 60
      {1000, 1017, 10, 4, 17.0 * 7 / 240},  // below half a minute
      {1000, 1000, 10, 3, 0},
      {86000, 10, 10, 2, (10.0 - 86000) * 9 / 120},  // past midnight: negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(remainingMinutes(c.start, c.now, c.carbon, c.c), static_cast<float>(c.minutes));
  }
  EXPECT_EQ(conditionOf([] { remainingMinutes(0, 3e38f, 1000, 1); }), Condition::Overflow);
}

// Molecules for comparing the whole enumeration with the literal one.
const IsotopeCounts kMolecules[] = {
    {2, 6, 1},                                                // ethanol
    {1, 4},                                                   // methane
    {1, 1, 0, 0, 0, 3},                                       // CHBr3
    {1, 0, 0, 0, 4},                                          // CCl4
    {},                                                       // all zero: the free slot keeps it
    {-1, 4, 1},                                               // no combination at all
    {3, 4, -1, 2},                                            // an empty inner loop
    {2, 2, 0, 0, -2, 1},                                      // the same, deeper
    {2.5f, 5.7f, 1.5f, 0.5f, 1.3f, 2.9f, 0.4f, 1.2f, -0.7f},  // fractional and negative
    {0, 0, 0, 0, 0, 0, 2, 3, 1},                              // I, F and P only
    {2, 0, 0, 0, 12, 10},                                     // Cl and Br rich
    {1, 0, 0, 0, 36},                                         // more Cl than counted heavy atoms
    {0, 0, 0, 0, 0, 40},                                      // Br beyond 32 heavy atoms
    {0, 0, 0, 0, 0, 1, -0.6219f},  // a combination of mass 0, then a placed mass
    {0, 1, 0, 0, 0, 1, -0.6376f},  // mass 0 in a later hydrogen pass
    {2, 1, 1, 0, 0, 1, -0.6376f},
    {200},  // 201 nominal masses
    {12, 20, 4, 3, 2, 2, 1, 3, 1},
    {10, 30, 5, 4, 3, 3, 1, 2, 1},  // long enough for Esc to be looked for again
};

TEST(IsotopeEnumeration, WeighingEveryCombinationGivesTheLiteralResultBitForBit) {
  for (const IsotopeCounts& n : kMolecules) {
    SCOPED_TRACE(describe(n));
    RecordingHooks literalHooks;
    std::optional<PeakList> literal = literal::enumeratePeaks(n, literalHooks);
    ASSERT_TRUE(literal);
    for (double rowTableLimit : {1e9, 0.0}) {  // keeping the O-N-Cl-Br parts, or not
      SCOPED_TRACE("row table limit " + std::to_string(rowTableLimit));
      RecordingHooks hooks;
      std::optional<PeakList> fast = detail::enumerateAllPeaks(n, hooks, rowTableLimit);
      ASSERT_TRUE(fast);
      expectSameBits(*fast, *literal);
      EXPECT_EQ(hooks.carbonPasses, literalHooks.carbonPasses);
      // Esc is looked for only where the literal run looks, and at its first such place.
      EXPECT_LE(hooks.askings, literalHooks.askings);
      EXPECT_EQ(hooks.askings > 0, literalHooks.askings > 0);
      PeakList sortedFast = *fast, sortedLiteral = *literal;
      sortPeaks(sortedFast);
      literal::sortPeaks(sortedLiteral);
      expectSameBits(sortedFast, sortedLiteral);
    }
  }
}

// What a run shows: how it ends, the ten lowest masses with their abundances,
// the table as the screen prints it, and the callbacks (every carbon pass,
// and where the first asking for Esc comes among them).
struct Outcome {
  std::string end;                  // "peaks", "abandoned" or "condition <number>"
  std::vector<std::uint32_t> bits;  // mass, abundance, ... of the ten lowest, lowest first
  std::string table;                // mass and ratio per row, heaviest first, or the condition
  std::vector<std::string> events;
  bool operator==(const Outcome&) const = default;
};

// The ratios as the screen prints them.
std::string printedTable(const PeakList& sorted) {
  std::string text;
  const std::size_t shown = std::min(sorted.slots.size(), kShownMasses);
  const std::optional<Condition> raised = conditionOf([&] {
    for (std::size_t s = shown; s >= 2; --s) {
      text += formatNumber(sorted.slots[s - 1].mass) +
              formatNumber(relativeAbundance(sorted.slots[s - 1], sorted.slots[0])) + "\n";
    }
  });
  if (raised) text += "condition " + std::to_string(static_cast<int>(*raised));
  return text;
}

template <class Enumerate, class Sort>
Outcome outcomeOf(const IsotopeCounts& n, bool escTypedAhead, Enumerate enumerate, Sort sort) {
  Outcome outcome;
  RecordingHooks hooks(escTypedAhead ? 1 : 0);
  std::optional<PeakList> peaks;
  const std::optional<Condition> raised = conditionOf([&] { peaks = enumerate(n, hooks); });
  if (raised) {
    outcome.end = "condition " + std::to_string(static_cast<int>(*raised));
  } else if (!peaks) {
    outcome.end = "abandoned";
  } else {
    outcome.end = "peaks";
    sort(*peaks);
    for (std::size_t s = 0; s < std::min<std::size_t>(peaks->slots.size(), 10); ++s) {
      outcome.bits.push_back(std::bit_cast<std::uint32_t>(peaks->slots[s].mass));
      outcome.bits.push_back(std::bit_cast<std::uint32_t>(peaks->slots[s].abundance));
    }
    outcome.table = printedTable(*peaks);
  }
  // Later askings may come elsewhere: only the first one is kept.
  bool asked = false;
  for (const std::string& e : hooks.events) {
    if (e == "?" && std::exchange(asked, true)) continue;
    outcome.events.push_back(e);
  }
  return outcome;
}

Outcome literalOutcome(const IsotopeCounts& n, bool escTypedAhead) {
  return outcomeOf(
      n, escTypedAhead,
      [](const IsotopeCounts& c, EnumerationHooks& h) { return literal::enumeratePeaks(c, h); },
      [](PeakList& p) { literal::sortPeaks(p); });
}

Outcome lowestOutcome(const IsotopeCounts& n, bool escTypedAhead) {
  return outcomeOf(
      n, escTypedAhead,
      [](const IsotopeCounts& c, EnumerationHooks& h) { return enumeratePeaks(c, h); },
      [](PeakList& p) { sortPeaks(p); });
}

void expectLikeTheLiteralRun(const IsotopeCounts& n) {
  SCOPED_TRACE(describe(n));
  for (bool escTypedAhead : {false, true}) {
    SCOPED_TRACE(escTypedAhead ? "Esc typed ahead" : "no Esc");
    const Outcome literal = literalOutcome(n, escTypedAhead);
    const Outcome lowest = lowestOutcome(n, escTypedAhead);
    EXPECT_EQ(lowest.end, literal.end);
    EXPECT_EQ(lowest.bits, literal.bits);
    EXPECT_EQ(lowest.table, literal.table);
    EXPECT_EQ(lowest.events, literal.events);
  }
}

TEST(IsotopeEnumeration, LowestMassesAreTheLiteralRunsInEveryEdgeCase) {
  struct Case {
    const char* name;
    IsotopeCounts counts;
  };
  const Case cases[] = {
      {"ethanol: eleven masses", {2, 6, 1}},
      {"CHBr3: nine masses, in steps of 2 at the top", {1, 1, 0, 0, 0, 3}},
      {"Br only: steps of 2", {0, 0, 0, 0, 0, 30}},
      {"Cl and Br: steps of 2", {0, 0, 0, 0, 20, 20}},
      {"O only: steps of 2", {0, 0, 12}},
      {"N only: 15N steps of 0.997", {0, 0, 0, 200}},
      {"201 masses", {200}},
      {"C150 H300", {150, 300}},
      {"every element", {12, 20, 4, 3, 2, 2, 1, 3, 1}},
      {"fractional and negative", {2.5f, 5.7f, 1.5f, 0.5f, 1.3f, 2.9f, 0.4f, 1.2f, -0.7f}},
      {"fractional with many passes", {7.9f, 12.5f, 3.2f, 2.7f, 4.6f, 3.5f}},
      {"I, F and P only", {0, 0, 0, 0, 0, 0, 2, 3, 1}},
      {"negative I with the lightest mass above 0", {5, 8, 2, 1, 1, 1, -1}},
      // No combination at all: the loops outside the empty one still run.
      {"negative carbon", {-1, 4, 1}},
      {"empty nitrogen loop", {3, 4, 5, -1, 2}},
      {"empty bromine loop", {12, 3, 2, 2, 3, -0.5f}},
      // Coefficients past single precision, first reached in the order of the loops.
      {"C(400, 25) in the hydrogen loop", {3, 400, 2, 1}},
      {"carbon coefficient with an empty loop inside", {400, -1}},
      {"hydrogen coefficient before an empty loop", {5, 400, 2, -1}},
      {"hidden by an empty loop outside", {2, -1, 400}},
      {"never reached: the loop outside has no pass", {2, 3, -1, 400}},
      {"the deepest loop overflows first", {300, 2, 3, 1, 1, 250}},
      {"C(220.5, 32) in the bromine loop", {1, 0, 0, 0, 0, 220.5f}},
      {"C(220.25, 32) still fits", {1, 0, 0, 0, 0, 220.25f}},
      {"at c = 2: before the asking at the same head", {3e19f, -1}},
      // A nominal mass part outside the 16-bit range.
      {"part 1 at the first combination", {2731}},
      {"part 2 at the first combination", {0, 0, 0, 0, 0, 415}},
      {"part 2 below the range", {1, 0, 0, 0, 0, 0, -300}},
      {"part 2 at b = 1, before any asking", {0, 0, 0, 0, 0, 3, 256.34f}},
      {"part 2 at b = 3, after the asking at b = 2", {0, 0, 0, 0, 0, 3, 256.3f}},
      {"part 2 at o = 9", {1, 1, 10, 0, 0, 0, 257}},
      {"part 2 inside the inner loops", {0, 0, 2, 3, 2, 2, 255.75f}},
      {"part 1 at c = 8, before the coefficient at c = 15", {2730}},
      {"part 1 at h = 4", {0, 32510}},
      // Probabilities below single precision: the printed ratios divide by 0 (or 0 by 0).
      {"Br 170: division by zero", {0, 0, 0, 0, 0, 170}},
      {"Br 200: zero over zero", {0, 0, 0, 0, 0, 200}},
      // Where the bound does not hold, every combination is weighed.
      {"all zero: mass 0 in the free slot", {}},
      {"mass 0, then a placed mass", {0, 0, 0, 0, 0, 1, -0.6219f}},
      {"mass 0 in a later hydrogen pass", {0, 1, 0, 0, 0, 1, -0.6376f}},
      {"negative masses", {2, 1, 1, 0, 0, 1, -0.6376f}},
      {"huge I and F that cancel", {2, 3, 2, 1, 1, 1, 1.5e9f, -1.0019617792e10f}},
      // Parts rounded in steps of 32, where 18O lowers the mass.
      {"I, F and P of some 1e15 that cancel",
       {2, 3, 5, 0, 0, 0, 1.2e15f, -8.01569478017024e15f, 62312108.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectLikeTheLiteralRun(c.counts);
  }
}

TEST(IsotopeEnumeration, FallsBackToEveryCombinationWhereTheBoundDoesNotHold) {
  // The lightest mass at or below 0, or a count beyond 1e9.
  const IsotopeCounts whole[] = {
      {}, {0, 0, 0, 0, 0, 1, -0.6219f}, {60, 100, 20, 10, 4, 4, -14}, {2, 0, 0, 0, 0, 0, 2e9f}};
  for (const IsotopeCounts& n : whole) {
    SCOPED_TRACE(describe(n));
    EXPECT_FALSE(detail::weighsLightestOnly(n));
  }
  const IsotopeCounts lightest[] = {
      {60, 100, 20, 10, 4, 4, -13}, {1}, {-1, 0, 0, 0, 0, 0, 2e9f}, {0, 0, 0, 0, 0, 0, 0, 0, 1}};
  for (const IsotopeCounts& n : lightest) {
    SCOPED_TRACE(describe(n));
    EXPECT_TRUE(detail::weighsLightestOnly(n));
  }
  // With the lightest mass at 0 or below, mass 0 goes to the free slot and is
  // never placed: the whole list is the literal one, free slot included.
  for (const IsotopeCounts& n : {IsotopeCounts{}, IsotopeCounts{0, 0, 0, 0, 0, 1, -0.6219f},
                                 IsotopeCounts{0, 1, 0, 0, 0, 1, -0.6376f}}) {
    SCOPED_TRACE(describe(n));
    RecordingHooks a, b;
    expectSameBits(*enumeratePeaks(n, a), *literal::enumeratePeaks(n, b));
  }
}

// Molecules drawn from families that reach the edges: small ones, long carbon
// and hydrogen chains, parts near the 16-bit limit, counts near the last that
// C(n, 32) takes, fractional and negative counts. The literal run weighs at
// most some 60,000 combinations for each.
IsotopeCounts randomMolecule(std::mt19937& rng) {
  const auto whole = [&](int low, int high) {
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(rng));
  };
  const auto real = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
  };
  const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  IsotopeCounts n;
  float* loops[] = {&n.carbon, &n.hydrogen, &n.oxygen, &n.nitrogen, &n.chlorine, &n.bromine};
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0:  // small
      for (float* count : loops) *count = whole(0, 7);
      n.iodine = whole(0, 2);
      n.fluorine = whole(0, 3);
      n.phosphorus = whole(0, 2);
      break;
    case 1:  // long chains
      n.carbon = whole(0, 150);
      n.hydrogen = whole(0, 300);
      n.oxygen = whole(0, 2);
      n.nitrogen = whole(0, 1);
      n.chlorine = whole(0, 1);
      n.bromine = whole(0, 1);
      break;
    case 2: {  // part 2 near its limit
      for (float* count : loops) *count = whole(0, 4);
      const double rest = n.nitrogen * 14.003074 + n.chlorine * 34.96885 + n.bromine * 78.918335;
      n.iodine = static_cast<float>((real(32700, 32790) - rest) / 126.90447);
      break;
    }
    case 3:  // part 1 near its limit, in the carbon or the hydrogen loop
      for (float* count : loops) *count = whole(0, 3);
      if (chance(0.5)) {
        n.carbon = whole(2700, 2731);
      } else {
        n.hydrogen = whole(32480, 32520);
      }
      break;
    case 4: {  // one loop near the last count whose C(n, 32) fits
      for (float* count : loops) *count = whole(0, 2);
      float& near = *loops[std::uniform_int_distribution<int>(0, 5)(rng)];
      near = chance(0.5) ? whole(215, 225) : real(219.5f, 221.5f);
      break;
    }
    default:  // fractional and negative
      for (float* count : loops) *count = chance(0.1) ? real(-2, 0) : real(0, 9);
      n.iodine = real(-1, 2);
      n.fluorine = real(-1, 3);
      n.phosphorus = real(-1, 2);
      break;
  }
  return n;
}

// The number of loop heads and combinations the literal run goes through
// (the loops inside an empty one are never run).
double literalWork(const IsotopeCounts& n) {
  double work = 0, passes = 1;
  for (float count : {n.carbon, n.hydrogen, n.oxygen, n.nitrogen, n.chlorine, n.bromine}) {
    if (!(count >= 0)) break;
    passes *= std::floor(count) + 1;
    work += passes;
  }
  return work;
}

TEST(IsotopeEnumeration, LowestMassesAreTheLiteralRunsOnRandomMolecules) {
  std::mt19937 rng(20240611);
  int weighed = 0, lightestOnly = 0;
  while (weighed < 300) {
    const IsotopeCounts n = randomMolecule(rng);
    if (literalWork(n) > 60000) continue;
    ++weighed;
    if (detail::weighsLightestOnly(n)) ++lightestOnly;
    expectLikeTheLiteralRun(n);
    if (HasFailure()) break;
  }
  // The molecules are mostly ones where only the lightest combinations are weighed.
  EXPECT_GT(lightestOnly, 250);
}

TEST(IsotopeEnumeration, PatternsOfKnownMolecules) {
  RecordingHooks hooks;
  // Ethanol has eleven masses; the ten lowest are kept, the eleventh is never weighed.
  PeakList ethanol = *enumeratePeaks({2, 6, 1}, hooks);
  sortPeaks(ethanol);
  ASSERT_EQ(ethanol.slots.size(), 10u);
  EXPECT_EQ(ethanol.slots[0].mass, 46.0f);
  EXPECT_EQ(ethanol.slots[9].mass, 55.0f);
  EXPECT_NEAR(ethanol.slots[1].abundance / ethanol.slots[0].abundance * 100, 2.314, 0.001);
  EXPECT_NEAR(ethanol.slots[2].abundance / ethanol.slots[0].abundance * 100, 0.2149, 0.0001);
  EXPECT_EQ(formatNumber(exactMass({2, 6, 1})), " 46.04187");
  // CHBr3 has nine: all of them are kept.
  PeakList bromoform = *enumeratePeaks({1, 1, 0, 0, 0, 3}, hooks);
  sortPeaks(bromoform);
  ASSERT_EQ(bromoform.slots.size(), 9u);
  EXPECT_EQ(bromoform.slots[8].mass, 258.0f);
  // All counts 0: one combination, of mass 0 and probability 1, in the free slot.
  PeakList nothing = *enumeratePeaks({}, hooks);
  EXPECT_TRUE(nothing.slots.empty());
  EXPECT_EQ(nothing.freeSlotAbundance, 1.0f);
  EXPECT_EQ(exactMass({}), 0.0f);
  // The mass-0 probability is dropped when the next mass takes the free slot.
  PeakList dropped = *enumeratePeaks({0, 0, 0, 0, 0, 1, -0.6219f}, hooks);
  ASSERT_EQ(dropped.slots.size(), 1u);
  EXPECT_EQ(dropped.slots[0].mass, 2.0f);
  EXPECT_EQ(dropped.slots[0].abundance, 0.4931f);
  EXPECT_EQ(dropped.freeSlotAbundance, 0.0f);
}

TEST(IsotopeEnumeration, EscAbandonsOnlyWhereItIsLookedFor) {
  {
    // Counts of 0 and 1 never look at the keyboard.
    RecordingHooks hooks(1);
    EXPECT_TRUE(enumeratePeaks({1, 1, 1, 1, 1, 1, 5, 5, 5}, hooks));
    EXPECT_EQ(hooks.askings, 0);
  }
  {
    // The first head with two heavy atoms asks at once.
    RecordingHooks hooks(1);
    EXPECT_FALSE(enumeratePeaks({1, 2}, hooks));
    EXPECT_EQ(hooks.askings, 1);
  }
  {
    // Later askings come while a long run goes on. The negative iodine count
    // puts the lightest mass below 0, so every combination is weighed.
    RecordingHooks hooks(3);
    EXPECT_FALSE(enumeratePeaks({30, 60, 10, 4, 2, 2, -30}, hooks));
    EXPECT_EQ(hooks.askings, 3);
  }
  {
    // With no combination at all the heads still ask.
    RecordingHooks hooks(1);
    EXPECT_FALSE(enumeratePeaks({150, 150, -1}, hooks));
    EXPECT_EQ(hooks.askings, 1);
  }
}

TEST(IsotopePatternScreen, HeadlessScreensAreTheOnesRecordedFromWeighingEveryCombination) {
  for (const RecordedIsotopeScreen& recorded : kRecordedIsotopeScreens) {
    SCOPED_TRACE(recorded.keys);
    ScreenSession s{recorded.keys};
    s.run();
    EXPECT_EQ(gridText(s.grid()), recorded.screen);
  }
}

}  // namespace
}  // namespace titralon::test
