// SPDX-License-Identifier: MIT
// Tests of today's isotopes, formulas of any size and the double-precision
// isotope patterns: against patterns built atom by atom.
#include "formula/natural_isotope_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "formula/element_counts.h"
#include "formula/isospec_fine_reference.h"
#include "formula/isotopic_compositions.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

std::vector<ElementCount> countsOf(std::string_view formula) {
  auto read = readElementCounts(formula);
  if (auto* error = std::get_if<FormulaError>(&read)) {
    ADD_FAILURE() << formula << ": " << error->message;
    return {};
  }
  return std::get<std::vector<ElementCount>>(read);
}

// ---- The table and the formulas ------------------------------------------

TEST(NaturalIsotopes, TodaysAbundancesAndMasses) {
  const auto carbon = isotopesOf("C");
  ASSERT_TRUE(carbon);
  ASSERT_EQ(carbon->size(), 2u);
  EXPECT_EQ((*carbon)[1].massNumber, 13);
  EXPECT_EQ((*carbon)[1].abundance, 0.0107);
  EXPECT_EQ((*carbon)[1].mass, 13.00335483534);
  const auto oxygen = isotopesOf("O");
  ASSERT_TRUE(oxygen);
  ASSERT_EQ(oxygen->size(), 3u);
  EXPECT_EQ((*oxygen)[1].abundance, 0.00038);
  EXPECT_EQ((*oxygen)[2].abundance, 0.00205);
  EXPECT_EQ((*isotopesOf("H"))[1].abundance, 0.000115);
  EXPECT_EQ((*isotopesOf("In"))[1].massNumber, 115);
  EXPECT_EQ((*isotopesOf("Re"))[1].abundance, 0.626);
  EXPECT_EQ(isotopesOf("Rn")->size(), 1u);  // its longest-lived, 222Rn
  EXPECT_EQ((*isotopesOf("Rn"))[0].massNumber, 222);
  EXPECT_FALSE(isotopesOf("Tc"));
  EXPECT_FALSE(isotopesOf("c"));
  EXPECT_EQ(naturalIsotopes().size(), 294u);
}

TEST(ElementCounts, FormulasOfAnySize) {
  struct Case {
    const char* formula;
    std::vector<std::pair<std::string, std::int64_t>> counts;
  };
  const Case cases[] = {
      {"C8H10N4O2", {{"C", 8}, {"H", 10}, {"N", 4}, {"O", 2}}},
      {"CH3COOH", {{"C", 2}, {"H", 4}, {"O", 2}}},
      {" C4500H7000N1200O1300S30 ",
       {{"C", 4500}, {"H", 7000}, {"N", 1200}, {"O", 1300}, {"S", 30}}},
      {"C10000", {{"C", 10000}}},
      {"Co", {{"Co", 1}}},
      {"CO", {{"C", 1}, {"O", 1}}},
      {"C0H2", {{"C", 0}, {"H", 2}}},
      {"C007", {{"C", 7}}},
      {"C1000000", {{"C", 1000000}}},
      // The chemists' grammar: groups, hydrates, a count before a part.
      {"(CH3)2", {{"C", 2}, {"H", 6}}},
      {"Ca3(PO4)2", {{"Ca", 3}, {"P", 2}, {"O", 8}}},
      {"CuSO4\xC2\xB7"
       "5H2O",
       {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
      {"2H", {{"H", 2}}},
      {"(C999999)1", {{"C", 999999}}},
      // Labels: each nuclide an element of its own, beside the natural one.
      {"[13C]H3CH3", {{"[13C]", 1}, {"H", 6}, {"C", 1}}},
      {"CD3OD", {{"C", 1}, {"[2H]", 4}, {"O", 1}}},
      {"T2O", {{"[3H]", 2}, {"O", 1}}},
      {"[14C]O2", {{"[14C]", 1}, {"O", 2}}},
  };
  for (const Case& c : cases) {
    const std::vector<ElementCount> counts = countsOf(c.formula);
    std::vector<std::pair<std::string, std::int64_t>> got;
    for (const ElementCount& e : counts) got.emplace_back(std::string(e.symbol), e.count);
    EXPECT_EQ(got, c.counts) << c.formula;
  }
  const std::pair<const char*, const char*> failures[] = {
      {"", "an empty formula"},
      {"   ", "an empty formula"},
      {"(CH3", "the `(` is not closed (at character 1)"},
      {"C2H5 OH", "` ` cannot stand in a formula (at character 5)"},
      {"h2o", "`h` is not a symbol; H? (at character 1)"},
      {"C2H5Xx", "`Xx` is not a symbol (at character 5)"},
      {"Tc",
       "`Tc` has no natural isotopic composition; a label such as [97Tc] names one "
       "nuclide (at character 1)"},
      {"H2(TcO4)2",
       "`Tc` has no natural isotopic composition; a label such as [97Tc] names one "
       "nuclide (at character 4)"},
      {"C1000001", "the count 1000001 is over 1,000,000 (at character 2)"},
      {"C999999C2", "more than 1000000 atoms of C (at character 1)"},
      {"H2(C500001)2", "more than 1000000 atoms of C (at character 4)"},
      {"OD2(D500001)2", "more than 1000000 atoms of [2H] (at character 2)"},
      {"C99999999999999999999",
       "the count 99999999999999999999 is over 1,000,000 (at character 2)"},
      {"NH4+",
       "a charge: the isotope pattern is the neutral molecule's, so write the formula "
       "without it (at character 4)"},
      {"SO4^2-",
       "a charge: the isotope pattern is the neutral molecule's, so write the formula "
       "without it (at character 4)"},
  };
  for (const auto& [formula, message] : failures) {
    auto read = readElementCounts(formula);
    ASSERT_TRUE(std::holds_alternative<FormulaError>(read)) << formula;
    EXPECT_EQ(std::get<FormulaError>(read).message, message) << formula;
  }
}

// A labelled atom is its one nuclide at its exact mass: [13C]H4 has no
// carbon pattern of its own, only hydrogen's, 1.003355 u above CH4's.
TEST(ElementCounts, LabelsAreOneNuclide) {
  const std::vector<ElementCount> labelled = countsOf("[13C]H4");
  ASSERT_EQ(labelled.size(), 2u);
  ASSERT_EQ(labelled[0].isotopes.size(), 1u);
  EXPECT_EQ(labelled[0].isotopes[0].massNumber, 13);
  EXPECT_EQ(labelled[0].isotopes[0].mass, 13.00335483534);
  EXPECT_EQ(labelled[0].isotopes[0].abundance, 1.0);
  const LowestMasses methane = lowestMasses(countsOf("CH4"), 3);
  const LowestMasses heavy = lowestMasses(labelled, 3);
  EXPECT_NEAR(heavy.lightestMass - methane.lightestMass, 1.00335483534, 1e-9);
  ASSERT_EQ(heavy.rows.size(), 3u);
  EXPECT_EQ(heavy.rows[0].nominalMass, 17);
  // Four hydrogens, each 2H with 0.000115 / 0.999885 of 1H: 4 x that x 100.
  EXPECT_NEAR(heavy.rows[1].relative, 400 * 0.000115 / 0.999885, 1e-9);
}

// ---- Nominal masses, against the molecule built atom by atom ---------------

// A separate way to the pattern by nominal mass: every atom added to the
// molecule one at a time at long double precision, each nominal mass's
// probability and probability x mass summed; only masses below 1E-300 of
// the largest are dropped from the ends, nothing else scaled or cut.
struct AtomByAtom {
  long lowest = 0;
  std::vector<long double> p{1.0L}, pm{0.0L};
};
AtomByAtom atomByAtom(std::string_view formula) {
  AtomByAtom m;
  for (const ElementCount& e : countsOf(formula)) {
    const int base = e.isotopes.front().massNumber;
    const auto width = static_cast<std::size_t>(e.isotopes.back().massNumber - base);
    for (std::int64_t atom = 0; atom < e.count; ++atom) {
      std::vector<long double> p(m.p.size() + width, 0.0L), pm(p.size(), 0.0L);
      for (std::size_t i = 0; i < m.p.size(); ++i)
        for (const NaturalIsotope& iso : e.isotopes) {
          const auto at = i + static_cast<std::size_t>(iso.massNumber - base);
          p[at] += m.p[i] * iso.abundance;
          pm[at] += (m.pm[i] + m.p[i] * iso.mass) * iso.abundance;
        }
      m.lowest += base;
      const long double largest = *std::max_element(p.begin(), p.end());
      std::size_t first = 0, end = p.size();
      while (p[first] < largest * 1e-300L) ++first;
      while (p[end - 1] < largest * 1e-300L) --end;
      m.lowest += static_cast<long>(first);
      m.p.assign(p.begin() + static_cast<long>(first), p.begin() + static_cast<long>(end));
      m.pm.assign(pm.begin() + static_cast<long>(first), pm.begin() + static_cast<long>(end));
    }
  }
  return m;
}

// Molecules of every size class: small ones, halogens, heavy atoms with many
// isotopes, polymers, a 100 kDa protein and 10,000 carbon atoms; 221 carbon
// and 154 bromine atoms are where the screen's single-precision steps end.
const char* const kSizes[] = {"CH4",
                              "C8H10N4O2",
                              "CHBr3",
                              "C2H6OS",
                              "SnCl4",
                              "HgI2",
                              "C221",
                              "Br154",
                              "C60",
                              "C254H377N65O75S6",
                              "C1000H1502O500",
                              "C10000",
                              "C4500H7000N1200O1300S30"};

TEST(NominalPattern, AsTheMoleculeBuiltAtomByAtomForEverySize) {
  for (const char* formula : kSizes) {
    const AtomByAtom m = atomByAtom(formula);
    const long double largest = *std::max_element(m.p.begin(), m.p.end());
    const std::vector<NominalMass> pattern = nominalPattern(countsOf(formula), 1e-9);
    std::size_t expected = 0;
    for (long double p : m.p) expected += p >= largest * 1e-9L;
    ASSERT_EQ(pattern.size(), expected) << formula;
    for (const NominalMass& n : pattern) {
      const auto i = static_cast<std::size_t>(n.nominalMass - m.lowest);
      ASSERT_LT(i, m.p.size()) << formula << " " << n.nominalMass;
      const double relative = static_cast<double>(m.p[i] / largest * 100);
      EXPECT_NEAR(n.abundance, relative, 1e-9 * std::max(1.0, relative))
          << formula << " " << n.nominalMass;
      EXPECT_NEAR(n.meanMass, static_cast<double>(m.pm[i] / m.p[i]), 1e-7)
          << formula << " " << n.nominalMass;
    }
  }
}

TEST(LowestMasses, AsTheMoleculeBuiltAtomByAtomRelativeToTheLowest) {
  for (const char* formula : {"CH4", "C2H5OH", "C8H10N4O2", "CHBr3", "CS2", "SnCl4", "Br154",
                              "C221", "C100H150N30O30S2"}) {
    const AtomByAtom m = atomByAtom(formula);
    const LowestMasses lowest = lowestMasses(countsOf(formula), 10);
    std::size_t row = 0;
    for (std::size_t i = 0; i < m.p.size() && row < 10; ++i) {
      if (m.p[i] == 0) continue;
      ASSERT_LT(row, lowest.rows.size()) << formula;
      EXPECT_EQ(lowest.rows[row].nominalMass, m.lowest + static_cast<long>(i)) << formula;
      const double relative = static_cast<double>(m.p[i] / m.p[0] * 100);
      EXPECT_NEAR(lowest.rows[row].relative, relative, 1e-10 * relative) << formula << " " << i;
      ++row;
    }
    EXPECT_EQ(row, lowest.rows.size()) << formula;
  }
  // Caffeine's M+1 with today's abundances, as molmass gives it: 10.305.
  const LowestMasses caffeine = lowestMasses(countsOf("C8H10N4O2"), 10);
  EXPECT_NEAR(caffeine.rows[1].relative, 10.305, 5e-4);
  EXPECT_NEAR(caffeine.lightestMass, 194.0803755745, 1e-9);
  // A lone sulfur has no M+3: its four masses, and no more.
  const LowestMasses sulfur = lowestMasses(countsOf("S"), 10);
  ASSERT_EQ(sulfur.rows.size(), 4u);
  EXPECT_EQ(sulfur.rows[3].nominalMass, 36);
  // No atoms: the single mass 0.
  const LowestMasses none = lowestMasses(countsOf("C0"), 10);
  ASSERT_EQ(none.rows.size(), 1u);
  EXPECT_EQ(none.rows[0].nominalMass, 0);
  EXPECT_EQ(none.rows[0].relative, 100);
}

// ---- The fine structure, against every isotopologue atom by atom -----------

// Every isotopologue of a small molecule: the atoms added one at a time,
// each isotope composition (the count of each isotope) kept apart.
std::vector<FinePeak> everyIsotopologue(std::string_view formula) {
  std::map<std::vector<int>, long double> molecule{{{}, 1.0L}};
  std::vector<const NaturalIsotope*> isotopes;
  for (const ElementCount& e : countsOf(formula)) {
    const std::size_t first = isotopes.size();
    for (const NaturalIsotope& i : e.isotopes) isotopes.push_back(&i);
    std::map<std::vector<int>, long double> grown;
    for (auto& [counts, p] : molecule) {
      std::vector<int> c = counts;
      c.resize(isotopes.size(), 0);
      grown[c] = p;
    }
    molecule = std::move(grown);
    for (std::int64_t atom = 0; atom < e.count; ++atom) {
      std::map<std::vector<int>, long double> next;
      for (const auto& [counts, p] : molecule)
        for (std::size_t i = first; i < isotopes.size(); ++i) {
          std::vector<int> c = counts;
          ++c[i];
          next[c] += p * isotopes[i]->abundance;
        }
      molecule = std::move(next);
    }
  }
  std::vector<FinePeak> peaks;
  for (const auto& [counts, p] : molecule) {
    long double mass = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) mass += counts[i] * isotopes[i]->mass;
    peaks.push_back({static_cast<double>(mass), static_cast<double>(p)});
  }
  std::sort(peaks.begin(), peaks.end(),
            [](const FinePeak& a, const FinePeak& b) { return a.mass < b.mass; });
  return peaks;
}

const char* const kSmall[] = {"H2O",    "CH4",   "C2H5OH", "C8H10N4O2", "CHBr3",
                              "C2H6OS", "SnCl2", "CCl4",   "C6H5Br",    "HgCl2"};

TEST(FineStructure, EveryIsotopologueAboveTheThresholdAsAtomByAtom) {
  for (const char* formula : kSmall) {
    const std::vector<FinePeak> all = everyIsotopologue(formula);
    double largest = 0;
    for (const FinePeak& p : all) largest = std::max(largest, p.probability);
    for (const double threshold : {1e-1, 1e-3, 1e-6}) {
      std::vector<FinePeak> expected;
      for (const FinePeak& p : all)
        if (p.probability >= threshold * largest * (1 + 1e-12)) expected.push_back(p);
      const std::vector<FinePeak> got = fineStructure(countsOf(formula), {threshold, 0});
      // A peak within a rounding of the threshold may fall either way.
      std::vector<FinePeak> matched;
      for (const FinePeak& p : got)
        if (p.probability >= threshold * largest * (1 + 1e-12)) matched.push_back(p);
      ASSERT_EQ(matched.size(), expected.size()) << formula << " at " << threshold;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(matched[i].mass, expected[i].mass, 1e-9) << formula << " peak " << i;
        EXPECT_NEAR(matched[i].probability, expected[i].probability,
                    1e-10 * expected[i].probability)
            << formula << " peak " << i;
      }
      EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](const FinePeak& a, const FinePeak& b) {
        return a.mass < b.mass;
      })) << formula;
    }
  }
}

TEST(FineStructure, CoverageTakesTheFewestMostProbablePeaks) {
  for (const char* formula : kSmall) {
    std::vector<FinePeak> all = everyIsotopologue(formula);
    std::sort(all.begin(), all.end(),
              [](const FinePeak& a, const FinePeak& b) { return a.probability > b.probability; });
    for (const double coverage : {0.5, 0.9, 0.999, 0.999999}) {
      std::size_t needed = 0;
      double total = 0;
      while (total < coverage) total += all[needed++].probability;
      const std::vector<FinePeak> got = fineStructure(countsOf(formula), {1e-3, coverage});
      double covered = 0;
      for (const FinePeak& p : got) covered += p.probability;
      EXPECT_GE(covered, coverage) << formula;
      EXPECT_EQ(got.size(), needed) << formula << " to " << coverage;
    }
  }
}

TEST(FineStructure, LargeMoleculesAndTheirLimits) {
  // The 100 kDa protein and C10000: the largest peak's probability is the
  // product of each element's most probable composition's.
  const std::vector<FinePeak> protein =
      fineStructure(countsOf("C4500H7000N1200O1300S30"), {1e-3, 0});
  ASSERT_FALSE(protein.empty());
  double total = 0;
  for (const FinePeak& p : protein) total += p.probability;
  EXPECT_GT(total, 0.9);
  EXPECT_LE(total, 1 + 1e-9);
  const std::vector<FinePeak> carbon = fineStructure(countsOf("C10000"), {1e-3, 0});
  // 10,000 carbon atoms: the binomial of 0.0107, 71 to 146 13C atoms within
  // 1E-3 of the most probable, 107 of them at 0.03874502083 (mpmath).
  double mode = 0;
  for (const FinePeak& p : carbon) mode = std::max(mode, p.probability);
  EXPECT_NEAR(mode, 0.03874502083, 1e-10);
  ASSERT_EQ(carbon.size(), 76u);
  EXPECT_NEAR(carbon.front().mass, 9929 * 12.0 + 71 * 13.00335483534, 1e-7);
  EXPECT_THROW(fineStructure(countsOf("C4500H7000N1200O1300S30"), {1e-300, 0}), TooManyPeaks);
  // Mercury's seven isotopes: a million atoms have far more compositions.
  EXPECT_THROW(fineStructure(countsOf("Hg1000000"), {1e-3, 0}), TooManyPeaks);
}

TEST(Centroids, PeaksCloserThanMassOverResolvingPowerMerge) {
  const std::vector<FinePeak> peaks{{100.0, 0.5}, {100.004, 0.25}, {100.1, 0.25}, {101.0, 0.1}};
  // 100 / 20000 = 0.005: the first two merge; the third stays apart.
  const std::vector<FinePeak> merged = centroids(peaks, 20000);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_NEAR(merged[0].mass, (100.0 * 0.5 + 100.004 * 0.25) / 0.75, 1e-12);
  EXPECT_DOUBLE_EQ(merged[0].probability, 0.75);
  EXPECT_DOUBLE_EQ(merged[1].mass, 100.1);
  // 100 / 100: everything within 1 u of its neighbour is one peak.
  const std::vector<FinePeak> one = centroids(peaks, 100);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].probability, 1.1, 1e-12);
  // Caffeine at 20,000: the M+1 peaks of 15N, 13C and 2H are one.
  const std::vector<FinePeak> caffeine =
      centroids(fineStructure(countsOf("C8H10N4O2"), {1e-3, 0}), 20000);
  ASSERT_EQ(caffeine.size(), 3u);
  EXPECT_NEAR(caffeine[1].probability / caffeine[0].probability, 0.10229, 1e-4);
}

// The same peaks as IsoSpec finds with the same isotopes (a table written by
// tests/formula/make_isospec_reference.py): the same number, each within
// 1E-6 u and 1E-6 of probability (in fact far closer).
TEST(FineStructure, AsIsoSpecGivesItWithTheSameIsotopes) {
  std::map<std::string, std::vector<FinePeak>> reference;
  for (const ReferencePeak& p : kIsoSpecFineReference)
    reference[p.formula].push_back({p.mass, p.probability});
  ASSERT_GE(reference.size(), 10u);
  for (const auto& [formula, peaks] : reference) {
    const std::vector<FinePeak> got = fineStructure(countsOf(formula), {1e-3, 0});
    ASSERT_EQ(got.size(), peaks.size()) << formula;
    for (std::size_t i = 0; i < peaks.size(); ++i) {
      EXPECT_NEAR(got[i].mass, peaks[i].mass, 1e-6) << formula << " peak " << i;
      EXPECT_NEAR(got[i].probability, peaks[i].probability, 1e-6) << formula << " peak " << i;
      EXPECT_NEAR(got[i].probability, peaks[i].probability, 1e-9 * peaks[i].probability)
          << formula << " peak " << i;
    }
  }
}

}  // namespace
}  // namespace titralon::test
