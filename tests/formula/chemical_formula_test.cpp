// SPDX-License-Identifier: MIT
// The command line's formula grammar: element counts and charges of good
// formulas, the place and reason of bad ones.
#include "formula/chemical_formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "formula/atomic_weights.h"
#include "formula/formula_masses_reference.h"

namespace titralon::formula {
namespace {

// "C6 H12 O6", "[13C]1 H4", with the charge after a bar: "Fe2 |+1".
std::string countsOf(const ChemicalFormula& f) {
  // Atoms keep the order in which the parser stored them, and the count is written even when it is
  // 1 or 0, so HC must give "H1 C1" and C0H2 must give "C0 H2".
  std::string text;
  for (const AtomCount& a : f.atoms) {
    if (!text.empty()) text += ' ';
    text += atomName(a) + std::to_string(a.count);
  }
  // std::to_string writes the minus sign itself, so only a plus has to be added: +2 gives " |+2"
  // and -1 gives " |-1". A charge of 0 adds nothing.
  if (f.charge != 0) text += " |" + std::string(f.charge > 0 ? "+" : "") + std::to_string(f.charge);
  return text;
}

// A number right after a symbol is a count, and a caret is needed to make it part of the charge:
// Fe2+ is two atoms with a charge of +1, Fe^2+ one atom with +2.
TEST(ChemicalFormula, ElementCountsAndCharges) {
  struct Case {
    const char* formula;
    const char* counts;
  };
  // Counts multiply through nested groups, so {[(CH2)2]3}2 holds 2 x 3 x 2 = 12 CH2. In CuSO4*5H2O
  // the 5 covers the whole water: 4 + 5 = 9 O and 10 H. D and T become the labels [2H] and [3H],
  // kept apart from plain H.
  const Case cases[] = {
      {"C6H12O6", "C6 H12 O6"},
      {"CH3COOH", "C2 H4 O2"},  // repeats summed at their first place
      {"HC", "H1 C1"},
      {"Co", "Co1"},
      {"CO", "C1 O1"},
      {"C0H2", "C0 H2"},
      {"Ca3(PO4)2", "Ca3 P2 O8"},
      {"[Cu(NH3)4]SO4", "Cu1 N4 H12 S1 O4"},
      {"{[(CH2)2]3}2", "C12 H24"},
      {"K4[Fe(CN)6]", "K4 Fe1 C6 N6"},
      {"CuSO4\xC2\xB7"
       "5H2O",
       "Cu1 S1 O9 H10"},
      {"CaCl2.2H2O", "Ca1 Cl2 H4 O2"},
      {"CuSO4*5H2O", "Cu1 S1 O9 H10"},
      {"2H2O", "H4 O2"},
      {"Na2CO3.10H2O", "Na2 C1 O13 H20"},
      {"[13C]H4", "[13C]1 H4"},
      {"[13C]6H12O6", "[13C]6 H12 O6"},
      {"C[13C]H6", "C1 [13C]1 H6"},
      {"CD3OD", "C1 [2H]4 O1"},
      {"D2O", "[2H]2 O1"},
      {"T2O", "[3H]2 O1"},
      {"[2H]2O", "[2H]2 O1"},
      {"CH3[2H]", "C1 H3 [2H]1"},
      {"Dy2O3", "Dy2 O3"},  // Dy, Ds and Db stay elements
      {"Ts", "Ts1"},
      {"[18O]2", "[18O]2"},
      {"NH4+", "N1 H4 |+1"},
      {"Cl-", "Cl1 |-1"},
      {"Fe2+", "Fe2 |+1"},
      {"Fe^2+", "Fe1 |+2"},
      {"Fe^3+", "Fe1 |+3"},
      {"SO4^2-", "S1 O4 |-2"},
      {"PO4^3-", "P1 O4 |-3"},
      {"NH4^+", "N1 H4 |+1"},
      {"[Fe(CN)6]^4-", "Fe1 C6 N6 |-4"},
      {"C1000000", "C1000000"},
      {"(C1000000)1000000", "C1000000000000"},
      {"  H2O  ", "H2 O1"},
      {"Og", "Og1"},
      {"C007", "C7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ChemicalFormula f;
    const std::optional<FormulaError> error = parseChemicalFormula(c.formula, f);
    // GoogleTest evaluates the streamed message only when the assertion fails, which is when error
    // holds a value, so a good parse does not reach the dereference.
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(countsOf(f), c.counts);
  }
}

TEST(ChemicalFormula, LongFormulasHaveNoLimitAndGroupsADepthOfTwoHundred) {
  std::string text;
  // Each repeat adds 1 C and 2 H, so 60,000 characters must fold into just two entries.
  for (int i = 0; i < 20000; ++i) text += "CH2";
  ChemicalFormula f;
  ASSERT_FALSE(parseChemicalFormula(text, f));
  EXPECT_EQ(countsOf(f), "C20000 H40000");
  const std::string deep = std::string(200, '(') + "H" + std::string(200, ')');
  ASSERT_FALSE(parseChemicalFormula(deep, f));
  // f still held C20000 H40000 from the parse above, so a bare H1 shows that a parse replaces the
  // old atoms instead of adding to them.
  EXPECT_EQ(countsOf(f), "H1");
  // Deeper is refused, not a stack overflow: a million opening brackets.
  const std::optional<FormulaError> error =
      parseChemicalFormula(std::string(1'000'000, '(') + "H", f);
  ASSERT_TRUE(error);
  // The place is the first bracket past the limit, 200 + 1, not the end of the million brackets.
  EXPECT_EQ(error->message, "groups nested more than 200 deep (at character 201)");
}

TEST(ChemicalFormula, ErrorsNameThePlaceAndTheReason) {
  struct Case {
    const char* formula;
    // Counted from 1 in characters, not bytes: a middle dot takes two bytes in UTF-8, yet the
    // second of two dots after C is at 3. Leading spaces count too.
    std::size_t position;
    const char* message;
  };
  // An unclosed group is reported at its opening bracket, a mismatched one at the closing bracket
  // with the opener's place in the text. The hint after the semicolon comes where a change of case
  // gives a symbol, as cl to Cl, and is absent for x and Xx.
  const Case cases[] = {
      {"", 1, "an empty formula"},
      {"cl", 1, "`cl` is not a symbol; Cl? (at character 1)"},
      {"h2o", 1, "`h` is not a symbol; H? (at character 1)"},
      {"Nacl", 3, "`cl` is not a symbol; Cl? (at character 3)"},
      {"x", 1, "`x` is not a symbol (at character 1)"},
      {"Xx", 1, "`Xx` is not a symbol (at character 1)"},
      {"CH3Q", 4, "`Q` is not a symbol (at character 4)"},
      {"C1000001", 2, "the count 1000001 is over 1,000,000 (at character 2)"},
      {"C99999999999999999999", 2,
       "the count 99999999999999999999 is over 1,000,000 (at character 2)"},
      {"Ca3(PO4", 4, "the `(` is not closed (at character 4)"},
      {"Ca3PO4)2", 7, "`)` closes no group (at character 7)"},
      {"[Cu(NH3]4", 8, "`]` does not close the `(` at character 4 (at character 8)"},
      {"C()H", 2, "an empty group (at character 2)"},
      {"CuSO4.", 6, "nothing after the dot (at character 6)"},
      {".H2O", 1, "nothing before the dot (at character 1)"},
      {"CuSO4..H2O", 7, "nothing before the dot (at character 7)"},
      {"CuSO4.5", 8, "a count with no formula after it (at character 8)"},
      {"C2H5 OH", 5, "` ` cannot stand in a formula (at character 5)"},
      {"CH3-OH", 4,
       "a sign stands only at the end, as the charge (^2+ for more than one) (at character 4)"},
      {"Fe^2", 3, "a charge is written ^2+, ^3- or ^+ (at character 3)"},
      {"Fe^0+", 4, "a charge of 0 (at character 4)"},
      {"Fe^2+O", 6, "nothing may follow the charge (at character 6)"},
      {"(NH4+)", 5, "`+` cannot stand inside a group (at character 5)"},
      {"C(2H)", 3, "a count stands after an element or a group (at character 3)"},
      {"[13Xx]", 4, "`Xx` is not a symbol (at character 4)"},
      {"[99C]", 1, "no mass is known for the nuclide 99C (at character 1)"},
      {"[13C", 1, "the label `[` is not closed by `]` (at character 1)"},
      {"[13]", 4, "a label is a mass number and a symbol, such as [13C] (at character 4)"},
      {"C\xC2\xB7\xC2\xB7H", 3, "nothing before the dot (at character 3)"},
      {"H2O\xC3\xA9", 4, "`\xC3\xA9` cannot stand in a formula (at character 4)"},
      {"+", 1, "`+` cannot start a formula (at character 1)"},
      {"  cl", 3, "`cl` is not a symbol; Cl? (at character 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ChemicalFormula f;
    const std::optional<FormulaError> error = parseChemicalFormula(c.formula, f);
    ASSERT_TRUE(error) << countsOf(f);
    EXPECT_EQ(error->position, c.position);
    EXPECT_EQ(error->message, c.message);
    // A failure must leave no partial result: in CH3Q a good C and H3 stand before the Q, and
    // neither may show in f.
    EXPECT_TRUE(f.atoms.empty());
  }
}

// A residue is the amino acid less one water, and the whole chain gets one water back. Two
// glycines are C4 H10 N2 O4; less the H2O of their one bond, GG is C4 H8 N2 O3. A single letter
// gives the amino acid itself.
TEST(ChemicalFormula, PeptidesAreTheirResiduesAndOneWater) {
  struct Case {
    const char* sequence;
    const char* counts;
  };
  // The amino acids' own formulas, and two dipeptides (diglycine C4H8N2O3,
  // alanylglycine C5H10N2O3).
  const Case cases[] = {
      {"G", "C2 H5 N1 O2"},     {"W", "C11 H12 N2 O2"}, {"C", "C3 H7 N1 O2 S1"},
      {"M", "C5 H11 N1 O2 S1"}, {"R", "C6 H14 N4 O2"},  {"U", "C3 H7 N1 O2 Se1"},
      {"GG", "C4 H8 N2 O3"},    {"AG", "C5 H10 N2 O3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    ChemicalFormula f;
    const std::optional<FormulaError> error = parsePeptide(c.sequence, f);
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(countsOf(f), c.counts);
  }
  ChemicalFormula f;
  // A letter that would be good in upper case gets a hint, as a does with A?, while X names no
  // residue and gets none.
  EXPECT_EQ(parsePeptide("GXG", f)->message, "`X` is not a one-letter amino acid (at character 2)");
  EXPECT_EQ(parsePeptide("Ga", f)->message,
            "`a` is not a one-letter amino acid; A? (at character 2)");
  EXPECT_EQ(parsePeptide("", f)->message, "an empty sequence");
}

// Today's weights: a few formulas worked by hand from the CIAAW values.
TEST(ChemicalFormula, AverageAndExactMasses) {
  struct Case {
    const char* formula;
    double average;
    double exact;
  };
  // The average of D2O mixes two kinds of mass: the label counts with its nuclide's exact mass,
  // the O with its average weight of 15.999. Tc has one value in both columns, the mass of its
  // nuclide 97.
  const Case cases[] = {
      {"Ti4", 4 * 47.867, 4 * 47.947940677},
      {"H2O", 2 * 1.008 + 15.999, 2 * 1.007825031898 + 15.99491461926},
      {"D2O", 2 * 2.014101777844 + 15.999, 2 * 2.014101777844 + 15.99491461926},
      {"Tc", 96.906360720, 96.906360720},
      {"ZrGdLu", 91.222 + 157.249 + 174.96669, 89.904698755 + 157.924111200 + 174.940777211},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ChemicalFormula f;
    ASSERT_FALSE(parseChemicalFormula(c.formula, f));
    double average = 0;
    double exact = 0;
    for (const AtomCount& a : f.atoms) {
      // The two sums part where an element has several natural nuclides: 4 Ti come to 191.468 by
      // average weight but 191.791762708 by exact mass.
      average += static_cast<double>(a.count) * averageMassOf(a);
      exact += static_cast<double>(a.count) * exactMassOf(a);
    }
    EXPECT_NEAR(average, c.average, 1e-9);
    EXPECT_NEAR(exact, c.exact, 1e-9);
  }
}

// A label names any natural nuclide, an element's monoisotopic one, or 3H or
// 14C; each has its AME2020 mass. Others are not known.
TEST(ChemicalFormula, LabelNuclidesAtTheirExactMasses) {
  struct Case {
    int atomicNumber, massNumber;
    double mass;  // 0: not known
  };
  // Among the rows without a mass, elements 0 and 119 lie one step outside the range 1 to 118,
  // while 11C, 15O and 99Tc are real nuclides that the rule above leaves out.
  const Case cases[] = {
      {1, 1, 1.007825031898},
      {1, 2, 2.014101777844},
      {1, 3, 3.01604928132},
      {2, 3, 3.01602932197},
      {3, 6, 6.01512288742},
      {5, 10, 10.012936862},
      {6, 12, 12.0},
      {6, 13, 13.00335483534},
      {6, 14, 14.00324198862},
      {7, 15, 15.00010889827},
      {8, 17, 16.99913175595},
      {8, 18, 17.99915961214},
      {12, 25, 24.985836966},
      {16, 33, 32.97145890862},
      {16, 34, 33.967867011},
      {17, 37, 36.965902573},
      {20, 44, 43.955481489},
      {35, 81, 80.916288197},
      {43, 97, 96.906360720},
      {1, 4, 0},
      {6, 11, 0},
      {8, 15, 0},
      {6, 99, 0},
      {43, 99, 0},
      {0, 1, 0},
      {119, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.massNumber) + " of element " + std::to_string(c.atomicNumber));
    const std::optional<double> mass = nuclideMass(c.atomicNumber, c.massNumber);
    if (c.mass == 0) {
      EXPECT_FALSE(mass);
    } else {
      ASSERT_TRUE(mass);
      // Compared for equality, so the mass must come back as the very double that the literal
      // above gives.
      EXPECT_EQ(*mass, c.mass);
    }
  }
}

// The element counts, charges and masses of formulas_masses_reference.h,
// worked out apart from the program (python3-periodictable's parser and
// isotope masses, the stored CIAAW weights). Its monoisotopic masses come
// from an older mass evaluation: within 2e-5 u an atom other than C, H, N
// and O or a label, 1e-9 of the mass for the rest; the average masses agree
// but for a label's nuclide (2e-6 u).
TEST(ChemicalFormula, AgreesWithTheIndependentReference) {
  // The reference may list elements in another order than the parser stores them, so both texts
  // are split into words and sorted first. Splitting at white space also drops the trailing space
  // that the loop below leaves in counts.
  const auto sorted = [](const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::sort(words.begin(), words.end());
    return words;
  };
  for (const test::ReferenceFormula& r : test::kReferenceFormulas) {
    SCOPED_TRACE(r.formula);
    ChemicalFormula f;
    const std::optional<FormulaError> error = parseChemicalFormula(r.formula, f);
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(f.charge, r.charge);
    std::string counts;
    double average = 0;
    double exact = 0;
    double heavy = 0;         // atoms other than C, H, N and O, and labels
    double heavyNatural = 0;  // of them the natural ones
    for (const AtomCount& a : f.atoms) {
      counts += atomName(a) + std::to_string(a.count) + " ";
      average += static_cast<double>(a.count) * averageMassOf(a);
      exact += static_cast<double>(a.count) * exactMassOf(a);
      // Atomic numbers 1, 6, 7 and 8 are H, C, N and O. A massNumber of 0 marks an atom without a
      // label.
      const bool organic = a.atomicNumber == 1 || (a.atomicNumber >= 6 && a.atomicNumber <= 8);
      if (!organic || a.massNumber != 0) heavy += static_cast<double>(a.count);
      // Labels go into heavy alone, so heavy - heavyNatural is the number of labelled atoms: NaCl
      // would give 2 and 2, CD3OD 4 and 0.
      if (!organic && a.massNumber == 0) heavyNatural += static_cast<double>(a.count);
    }
    EXPECT_EQ(sorted(counts), sorted(r.counts));
    // Beyond relative rounding, only labels earn slack here: 4 x 2e-6 = 8e-6 u for CD3OD, nothing
    // for NaCl.
    EXPECT_NEAR(average, r.averageMass, 1e-12 * r.averageMass + 2e-6 * (heavy - heavyNatural));
    // Natural heavy atoms earn slack here as well: NaCl may be off by 2 x 2e-5 = 4e-5 u, plus 1e-9
    // of its mass.
    EXPECT_NEAR(exact, r.monoisotopicMass, 2e-5 * heavy + 1e-9 * r.monoisotopicMass);
  }
}

}  // namespace
}  // namespace titralon::formula
