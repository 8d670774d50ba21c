#include "formula/isotope_pattern.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "literal_isotope_pattern.h"
#include "shell/number_format.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

// Never presses Esc; counts what the enumeration asks.
class QuietHooks : public EnumerationHooks {
 public:
  explicit QuietHooks(int escapeAtAsking = 0) : escapeAt_(escapeAtAsking) {}
  bool escapePressed() override { return ++askings == escapeAt_; }
  void carbonPass(std::int64_t c) override { carbonPasses.push_back(c); }
  int askings = 0;
  std::vector<std::int64_t> carbonPasses;

 private:
  int escapeAt_;
};

std::string describe(const IsotopeCounts& n) {
  char text[200];
  std::snprintf(text, sizeof text, "C %g H %g O %g N %g Cl %g Br %g I %g F %g P %g", n.carbon,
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
  // Past the single-precision range.
  EXPECT_EQ(conditionOf([] { binomialCoefficient(400, 32); }), Condition::Overflow);
  EXPECT_FALSE(coefficientPollsKeyboard(0));
  EXPECT_FALSE(coefficientPollsKeyboard(1));
  EXPECT_TRUE(coefficientPollsKeyboard(2));
  EXPECT_TRUE(coefficientPollsKeyboard(32));
  EXPECT_FALSE(coefficientPollsKeyboard(33));
}

// Molecules for comparing the enumeration with the literal one.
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

TEST(IsotopeEnumeration, GivesTheLiteralResultBitForBit) {
  for (const IsotopeCounts& n : kMolecules) {
    SCOPED_TRACE(describe(n));
    QuietHooks literalHooks;
    std::optional<PeakList> literal = literal::enumeratePeaks(n, literalHooks);
    ASSERT_TRUE(literal);
    for (double rowTableLimit : {1e9, 0.0}) {  // keeping the O-N-Cl-Br parts, or not
      SCOPED_TRACE("row table limit " + std::to_string(rowTableLimit));
      QuietHooks hooks;
      std::optional<PeakList> fast = detail::enumeratePeaks(n, hooks, rowTableLimit);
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

TEST(IsotopeEnumeration, PatternsOfKnownMolecules) {
  QuietHooks hooks;
  PeakList ethanol = *enumeratePeaks({2, 6, 1}, hooks);
  sortPeaks(ethanol);
  ASSERT_EQ(ethanol.slots.size(), 11u);
  EXPECT_EQ(ethanol.slots[0].mass, 46.0f);
  EXPECT_EQ(ethanol.slots[10].mass, 56.0f);
  EXPECT_NEAR(ethanol.slots[1].abundance / ethanol.slots[0].abundance * 100, 2.314, 0.001);
  EXPECT_NEAR(ethanol.slots[2].abundance / ethanol.slots[0].abundance * 100, 0.2149, 0.0001);
  EXPECT_EQ(formatNumber(exactMass({2, 6, 1})), " 46.04187");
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

TEST(IsotopeEnumeration, NominalMassOutOfRangeOverflowsLikeTheLiteralRun) {
  const IsotopeCounts cases[] = {
      {2731},                // part 1 at the first combination
      {0, 0, 0, 0, 0, 415},  // part 2 after some combinations
      {0, 400},              // C(400, 32) is past single precision
  };
  for (const IsotopeCounts& n : cases) {
    SCOPED_TRACE(describe(n));
    QuietHooks a, b;
    EXPECT_EQ(conditionOf([&] { literal::enumeratePeaks(n, a); }), Condition::Overflow);
    EXPECT_EQ(conditionOf([&] { enumeratePeaks(n, b); }), Condition::Overflow);
  }
}

TEST(IsotopeEnumeration, EscAbandonsOnlyWhereItIsLookedFor) {
  {
    // Counts of 0 and 1 never look at the keyboard.
    QuietHooks hooks(1);
    EXPECT_TRUE(enumeratePeaks({1, 1, 1, 1, 1, 1, 5, 5, 5}, hooks));
    EXPECT_EQ(hooks.askings, 0);
  }
  {
    // The first head with two heavy atoms asks at once.
    QuietHooks hooks(1);
    EXPECT_FALSE(enumeratePeaks({1, 2}, hooks));
    EXPECT_EQ(hooks.askings, 1);
  }
  {
    // Later askings come while the run goes on.
    QuietHooks hooks(3);
    EXPECT_FALSE(enumeratePeaks({30, 60, 10, 4, 2, 2}, hooks));
    EXPECT_EQ(hooks.askings, 3);
  }
  {
    // With no combination at all the heads still ask.
    QuietHooks hooks(2);
    EXPECT_FALSE(enumeratePeaks({150, 150, -1}, hooks));
    EXPECT_EQ(hooks.askings, 2);
  }
}

}  // namespace
}  // namespace titralon::test
