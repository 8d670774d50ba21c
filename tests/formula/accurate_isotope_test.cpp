// SPDX-License-Identifier: MIT
// The isotope pattern the screen and the command line show, against mpmath's
// (tests/formula/accurate_isotope_references.h): for every molecule the
// screen takes, small or a 100 kDa protein, the ten lowest nominal masses and
// their relative abundances, with no condition where they exist.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "accurate_isotope_references.h"
#include "formula/isotope_accurate.h"
#include "formula/isotope_pattern_screen.h"
#include "shell/condition.h"
#include "shell/formula_or_accurate.h"
#include "shell/number_format.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

class Unattended : public EnumerationHooks {
 public:
  bool escapePressed() override { return false; }
  void carbonPass(std::int64_t) override {}
};

IsotopeCounts countsOf(const std::array<int, 9>& c) {
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
          static_cast<float>(c[3]), static_cast<float>(c[4]), static_cast<float>(c[5]),
          static_cast<float>(c[6]), static_cast<float>(c[7]), static_cast<float>(c[8])};
}

TEST(AccurateIsotopePattern, EveryMoleculeAgainstMpmath) {
  int single = 0, accurate = 0;
  for (const auto& r : references::kIsotopeReferences) {
    SCOPED_TRACE(std::string(r.name));
    const IsotopeCounts counts = countsOf(r.counts);
    Unattended hooks;
    std::optional<ShownPattern> shown;
    try {
      shown = shownIsotopePattern(counts, hooks);
    } catch (const ConditionError& e) {
      ADD_FAILURE() << "condition " << e.number();
      continue;
    }
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->rows.size(), r.masses.size());
    std::size_t s = 0;
    for (const auto& [mass, ratio] : r.masses) {
      SCOPED_TRACE(mass);
      EXPECT_EQ(shown->rows[s].mass, static_cast<float>(mass));
      const float printed = shown->rows[s].abundance;
      // Today's value where the single-precision steps kept it (to 1E-5, the
      // rounding they leave), else every printed digit the exact value's.
      const bool kept = std::fabs(printed - ratio) <= 1e-5 * ratio;
      if (!kept) EXPECT_TRUE(printsTheSame(printed, ratio)) << printed << " for " << ratio;
      ++s;
    }
    (shown->accurateRows == 0 ? single : accurate) += 1;
  }
  std::cout << "[ digits   ] item 26: " << single << " molecules print the single-precision"
            << " values, " << accurate << " the accurate ones\n";
}

TEST(AccurateIsotopePattern, TheEngineAloneAgainstMpmath) {
  for (const auto& r : references::kIsotopeReferences) {
    SCOPED_TRACE(std::string(r.name));
    const std::optional<std::vector<AccuratePeak>> peaks = accurateLowestPeaks(countsOf(r.counts));
    if (r.masses.size() == 1 && r.masses.begin()->first == 0) {
      EXPECT_FALSE(peaks);  // mass 0: the single-precision enumeration's free slot
      continue;
    }
    ASSERT_TRUE(peaks);
    ASSERT_GE(peaks->size(), r.masses.size());
    std::size_t s = 0;
    for (const auto& [mass, ratio] : r.masses) {
      EXPECT_EQ((*peaks)[s].mass, mass);
      EXPECT_NEAR((*peaks)[s].weight * 100 / (*peaks)[0].weight, ratio, 1e-9 * ratio) << mass;
      ++s;
    }
  }
}

// From the menu: a molecule whose single-precision steps fail prints its
// pattern all the same, the masses beyond 32767 too.
TEST(AccurateIsotopePattern, LargeMoleculesOnTheScreen) {
  const struct {
    const char* keys;
    const char* firstRow;  // the heaviest of the ten lowest masses
    const char* lowestRow;
  } cases[] = {
      // 0 C and 300 H: 0.00015^k and C(300, k) leave single precision.
      {"26\r\r300\r\r\r\r\r\r\r\r", " 311           1.849787E-16", " 302           100"},
      // C4500 H7000 O1300 N1200: the mass parts pass 32767.
      {"26\r4500\r7000\r1300\r1200\r\r\r\r\r\r", " 98661         1.466021E+12",
       " 98652         100"},
      // Br153: the probabilities fall below single precision.
      {"26\r\r\r\r\r\r153\r\r\r\r", " 12092         7.77035E+15", " 12075         100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenSession s{c.keys};
    EXPECT_FALSE(s.run());  // at the key question after the results
    // The ten rows, heaviest first, on the screen as the key question leaves it.
    const std::string screen = s.rows(1, 24);
    const std::size_t first = screen.find(padRow(c.firstRow));
    const std::size_t lowest = screen.find(padRow(c.lowestRow));
    ASSERT_NE(first, std::string::npos) << screen;
    ASSERT_NE(lowest, std::string::npos) << screen;
    EXPECT_EQ(lowest - first, 9 * (padRow("").size() + 1));
  }
}

}  // namespace
}  // namespace titralon::test
