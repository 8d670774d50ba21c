// SPDX-License-Identifier: MIT
// Tests of the whole isotope pattern.
#include "formula/whole_isotope_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "formula/isotope_table.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

// A separate way to the same pattern: every atom added to the molecule one
// at a time, at long double precision, keeping each nominal mass's summed
// probability and probability x mass; nothing scaled, no binomials.
struct Summed {
  long double p = 0, pm = 0;
};
std::map<int, Summed> atomByAtom(const IsotopeCounts& n) {
  const std::pair<float, const IsotopePair*> elements[] = {
      {n.carbon, &kCarbon},     {n.hydrogen, &kHydrogen}, {n.oxygen, &kOxygen},
      {n.nitrogen, &kNitrogen}, {n.chlorine, &kChlorine}, {n.bromine, &kBromine},
      {n.iodine, &kIodine},     {n.fluorine, &kFluorine}, {n.phosphorus, &kPhosphorus}};
  std::map<int, Summed> molecule{{0, {1, 0}}};
  for (const auto& [count, isotopes] : elements) {
    struct Isotope {
      int massNumber;
      long double mass, abundance;
    };
    std::vector<Isotope> atom{{static_cast<int>(std::lround(isotopes->lightMass)),
                               isotopes->lightMass, isotopes->lightAbundance}};
    if (isotopes->heavyAbundance != 0)
      atom.push_back({static_cast<int>(std::lround(isotopes->heavyMass)), isotopes->heavyMass,
                      isotopes->heavyAbundance});
    for (int i = 0; i < static_cast<int>(count); ++i) {
      std::map<int, Summed> next;
      for (const auto& [mass, s] : molecule) {
        for (const Isotope& iso : atom) {
          Summed& t = next[mass + iso.massNumber];
          t.p += s.p * iso.abundance;
          t.pm += (s.pm + s.p * iso.mass) * iso.abundance;
        }
      }
      molecule = std::move(next);
    }
  }
  return molecule;
}

std::string describe(const IsotopeCounts& n) {
  char text[200];
  std::snprintf(text, sizeof text, "C%g H%g O%g N%g Cl%g Br%g I%g F%g P%g", n.carbon, n.hydrogen,
                n.oxygen, n.nitrogen, n.chlorine, n.bromine, n.iodine, n.fluorine, n.phosphorus);
  return text;
}

TEST(WholeIsotopePattern, IsTheAtomByAtomPattern) {
  const IsotopeCounts molecules[] = {
      {},                             // nothing: one mass, 0
      {2, 6, 1},                      // ethanol
      {1, 1, 0, 0, 0, 3},             // CHBr3: steps of 2
      {1, 0, 0, 0, 4},                // CCl4
      {6, 12, 6},                     // glucose
      {0, 0, 0, 0, 0, 0, 2, 3, 1},    // I, F and P only: one mass
      {12, 20, 4, 3, 2, 2, 1, 3, 1},  // every element
      {60, 100, 20, 10, 4, 4},        // a larger molecule
      {150, 300},                     // a long chain
  };
  for (const IsotopeCounts& n : molecules) {
    SCOPED_TRACE(describe(n));
    const std::map<int, Summed> expected = atomByAtom(n);
    long double largest = 0;
    for (const auto& [mass, s] : expected) largest = std::max(largest, s.p);
    // Compared down to 1e-200 of the largest: long double reaches further into
    // the tails than double.
    const double threshold = 1e-200;
    std::vector<PatternMass> expectedPattern;
    for (const auto& [mass, s] : expected)
      if (s.p >= threshold * largest)
        expectedPattern.push_back(
            {mass, static_cast<double>(s.p / largest * 100), static_cast<double>(s.pm / s.p)});

    const std::vector<PatternMass> pattern = wholeIsotopePattern(n, threshold);
    ASSERT_EQ(pattern.size(), expectedPattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      SCOPED_TRACE("nominal mass " + std::to_string(expectedPattern[i].nominalMass));
      EXPECT_EQ(pattern[i].nominalMass, expectedPattern[i].nominalMass);
      EXPECT_NEAR(pattern[i].abundance, expectedPattern[i].abundance,
                  1e-9 * expectedPattern[i].abundance);
      EXPECT_NEAR(pattern[i].meanMass, expectedPattern[i].meanMass, 1e-9);
    }
  }
}

TEST(WholeIsotopePattern, KeepsTheMassesAboveTheThreshold) {
  // CHBr3: 250, 252, 254, 256 at about 34.3, 100, 97.3 and 31.5; 258 at 5.3e-5
  // of the largest, the odd masses at about 1.1 % of their neighbours.
  const IsotopeCounts bromoform{1, 1, 0, 0, 0, 3};
  const std::vector<PatternMass> all = wholeIsotopePattern(bromoform, 0);
  const auto largest = std::max_element(all.begin(), all.end(),
                                        [](auto& a, auto& b) { return a.abundance < b.abundance; });
  EXPECT_EQ(largest->nominalMass, 252);
  EXPECT_EQ(largest->abundance, 100);
  std::vector<int> kept;
  for (const PatternMass& m : wholeIsotopePattern(bromoform, 1e-4)) kept.push_back(m.nominalMass);
  EXPECT_EQ(kept, (std::vector<int>{250, 251, 252, 253, 254, 255, 256, 257}));
  kept.clear();
  for (const PatternMass& m : wholeIsotopePattern(bromoform, 0.5)) kept.push_back(m.nominalMass);
  EXPECT_EQ(kept, (std::vector<int>{252, 254}));
  // A mass exactly at the threshold is kept.
  const PatternMass& m250 = all.front();
  EXPECT_EQ(wholeIsotopePattern(bromoform, m250.abundance / 100).front().nominalMass, 250);
}

TEST(WholeIsotopePattern, MatchesTheRatiosTheEnumerationGives) {
  // Ethanol's ten lowest masses as the isotope screen works them out, from
  // 46 (100) to 55, relative to 46, which is also the largest.
  class NoKeys : public EnumerationHooks {
    bool escapePressed() override { return false; }
    void carbonPass(std::int64_t) override {}
  } hooks;
  PeakList peaks = *enumeratePeaks({2, 6, 1}, hooks);
  sortPeaks(peaks);
  const std::vector<PatternMass> pattern = wholeIsotopePattern({2, 6, 1}, 0);
  ASSERT_GE(pattern.size(), peaks.slots.size());
  for (std::size_t i = 0; i < peaks.slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pattern[i].nominalMass, peaks.slots[i].mass);
    const double ratio = relativeAbundance(peaks.slots[i], peaks.slots[0]);
    EXPECT_NEAR(pattern[i].abundance, ratio, 1e-5 * ratio);
  }
}

TEST(WholeIsotopePattern, LargeCountsNeitherOverflowNorLoseTheLargest) {
  // 0.5069^4000 is far below the double range; the pattern is relative to
  // its largest mass, which stays 100.
  const std::vector<PatternMass> pattern = wholeIsotopePattern({0, 0, 0, 0, 0, 4000}, 1e-4);
  ASSERT_FALSE(pattern.empty());
  double largest = 0;
  for (const PatternMass& m : pattern) {
    EXPECT_TRUE(std::isfinite(m.abundance) && std::isfinite(m.meanMass));
    largest = std::max(largest, m.abundance);
  }
  EXPECT_EQ(largest, 100);
  // The most likely number of 81Br is near 4000 x 0.4931 = 1972.4.
  const auto top = std::find_if(pattern.begin(), pattern.end(),
                                [](const PatternMass& m) { return m.abundance == 100; });
  EXPECT_EQ(top->nominalMass, 4000 * 79 + 2 * 1972);
}

}  // namespace
}  // namespace titralon::test
