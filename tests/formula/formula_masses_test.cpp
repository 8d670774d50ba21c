// SPDX-License-Identifier: MIT
// Tests of monoisotopic masses and ion m/z.
#include "formula/formula_masses.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/number_format.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

// The expected values were worked out apart from the program, at 30 digits
// (mpmath), from the Ame2020 atomic masses of 1H 1.007825031898,
// 12C 12, 14N 14.00307400425, 16O 15.99491461926, 19F 18.99840316207,
// 23Na 22.98976928195, 32S 31.97207117354, 35Cl 34.968852694,
// 39K 38.96370648482, 79Br 78.918337574 and 238U 238.050786936, and the
// electron's 0.000548579909; the caffeine values are also those the
// request for the ion masses gives.
TEST(MonoisotopicMass, OfFormulas) {
  struct Case {
    const char* formula;
    double mass;
  };
  // C0H2 weighs only its two H, 2 x 1.007825031898 = 2.015650063796. The empty text passes here
  // with a mass of 0, although parseChemicalFormula refuses it.
  const Case cases[] = {
      {"C8H10N4O2", 194.0803755745},  // caffeine
      {"C6H12O6", 180.063388098336},
      {"CH3COOH", 60.021129366112},  // repeated elements in a condensed formula
      {"UF6", 352.04120590842},
      {"CHBr3", 249.762837753898},
      {"H2SO4", 97.967379714376},
      {"C0H2", 2.015650063796},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const auto result = computeMasses(c.formula);
    // std::get throws std::bad_variant_access when the variant holds another alternative, so this
    // ASSERT has to come first and end the test at a wrong result.
    ASSERT_TRUE(std::holds_alternative<FormulaMasses>(result));
    EXPECT_NEAR(std::get<FormulaMasses>(result).monoisotopicMass, c.mass, 1e-9);
  }
  // The formula weight and composition are the formula-weight screen's own.
  const auto acetic = std::get<FormulaMasses>(computeMasses("C2H4O2"));
  // This is the average weight, 2 x 12.011 + 4 x 1.00794 + 2 x 15.9994 = 60.05256, not the
  // monoisotopic 60.021129366112 of the same atoms above. Hydrogen's 4.03176 of it makes the
  // 6.713719 percent below.
  EXPECT_EQ(formatNumber(acetic.composition.weight), " 60.05256");
  ASSERT_EQ(acetic.composition.shares.size(), 3u);
  EXPECT_EQ(acetic.composition.shares[1].symbol, "H");
  EXPECT_EQ(formatNumber(acetic.composition.shares[1].percent), " 6.713719");
}

TEST(MonoisotopicMass, FormulasThatFail) {
  // Two symbols are unknown here, and the first of them, Xx, is the one reported. A bad character
  // such as ? gives a different alternative, ParseFailure.
  const auto unknown = computeMasses("C2Xx3Yy");
  ASSERT_TRUE(std::holds_alternative<UnknownSymbol>(unknown));
  EXPECT_EQ(std::get<UnknownSymbol>(unknown).symbol, "Xx");
  const auto refused = computeMasses("C2H5?");
  ASSERT_TRUE(std::holds_alternative<ParseFailure>(refused));
  EXPECT_EQ(std::get<ParseFailure>(refused).kind, ParseFailureKind::BadCharacter);
}

TEST(Ions, MzOfCaffeineIons) {
  const double caffeine = 194.0803755745;
  struct Case {
    const char* ion;
    double mz;
  };
  // Adducts count as whole atoms; one electron mass then comes off for each positive charge, or is
  // added for each negative one, and the sum is divided by the size of the charge. [M+2H]2+ is
  // (194.0803755745 + 2 x 1.007825031898 - 2 x 0.000548579909) / 2 = 98.047464239239.
  const Case cases[] = {
      {"[M]+", 194.079826994591},     {"[M+H]+", 195.087652026489},
      {"[M+Na]+", 217.069596276541},  {"[M+K]+", 233.043533479411},
      {"[M+NH4]+", 212.114201126433}, {"[M-H]-", 193.073099122511},
      {"[M+Cl]-", 229.049776848409},  {"[M+2H]2+", 98.047464239239},
      {"[2M+H]+", 389.168027600989},  {"[M-H2O+H]+", 177.077087343433},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ion);
    const auto ion = parseIon(c.ion);
    ASSERT_TRUE(std::holds_alternative<Ion>(ion)) << std::get<IonError>(ion).message;
    EXPECT_EQ(std::get<Ion>(ion).text, c.ion);
    // The tolerance is far below the electron's 0.000548579909 u, so an m/z that leaves the
    // electron out fails.
    EXPECT_NEAR(ionMz(std::get<Ion>(ion), caffeine), c.mz, 1e-9);
  }
  for (std::string_view text : kDefaultIons) {
    SCOPED_TRACE(std::string(text));
    EXPECT_TRUE(std::holds_alternative<Ion>(parseIon(text)));
  }
}

TEST(Ions, TextsThatAreNotIons) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A wrong shape quotes the whole text and shows the accepted forms. A bad adduct passes on the
  // formula parser's reason, with the place counted inside the adduct: Xx is character 4 of
  // [M+Xx]+ but is reported at character 1.
  const Case cases[] = {
      {"M+H",
       "'M+H' is not an ion (no opening bracket; ions are written like [M+H]+, "
       "[M+2H]2+ or [M-H]-)"},
      {"[M+H]",
       "'[M+H]' is not an ion (no charge after the bracket; ions are written like "
       "[M+H]+, [M+2H]2+ or [M-H]-)"},
      {"[M+H",
       "'[M+H' is not an ion (no closing bracket; ions are written like [M+H]+, "
       "[M+2H]2+ or [M-H]-)"},
      {"[H+M]+",
       "'[H+M]+' is not an ion (no M for the molecule; ions are written like "
       "[M+H]+, [M+2H]2+ or [M-H]-)"},
      {"[M+]+",
       "'[M+]+' is not an ion (an adduct without a formula; ions are written like "
       "[M+H]+, [M+2H]2+ or [M-H]-)"},
      {"[0M+H]+",
       "'[0M+H]+' is not an ion (no molecule; ions are written like [M+H]+, "
       "[M+2H]2+ or [M-H]-)"},
      {"[M+H]0+",
       "'[M+H]0+' is not an ion (a charge of 0; ions are written like [M+H]+, "
       "[M+2H]2+ or [M-H]-)"},
      {"[M+H]++",
       "'[M+H]++' is not an ion (no charge after the bracket; ions are written "
       "like [M+H]+, [M+2H]2+ or [M-H]-)"},
      {"[M+Xx]+",
       "the ion [M+Xx]+ has an adduct that is not a formula: `Xx` is not a symbol (at "
       "character 1)"},
      {"[M+h]+",
       "the ion [M+h]+ has an adduct that is not a formula: `h` is not a symbol; H? (at "
       "character 1)"},
      {"[M+Na^+]+",
       "the ion [M+Na^+]+ has an adduct that is not a formula: a charge is written ^2+, ^3- or "
       "^+ (at character 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto ion = parseIon(c.text);
    ASSERT_TRUE(std::holds_alternative<IonError>(ion));
    EXPECT_EQ(std::get<IonError>(ion).message, c.message);
  }
}

// Adducts in the command line's grammar: groups, hydrates, labels.
TEST(Ions, AdductsOfEveryFormGiveTheirMasses) {
  const double h = 1.007825031898;
  const double o = 15.99491461926;
  const double c = 12.0;
  const double d = 2.014101777844;
  const double c13 = 13.00335483534;
  struct Case {
    const char* ion;
    double adductMass;
  };
  // The sign and number before an adduct apply to its whole formula: -2H2O takes away 4 H and 2 O,
  // and +H gives one H back, about -35.0133 u in all. In [M+[13C]H3]+ the label's closing bracket
  // must not end the ion.
  const Case cases[] = {
      {"[M+(CH3)2]+", 2 * c + 6 * h}, {"[M+CH3OH.H2O]+", c + 6 * h + 2 * o}, {"[M+D]+", d},
      {"[M+[13C]H3]+", c13 + 3 * h},  {"[M-2H2O+H]+", -4 * h - 2 * o + h},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ion);
    const auto ion = parseIon(k.ion);
    ASSERT_TRUE(std::holds_alternative<Ion>(ion)) << std::get<IonError>(ion).message;
    // The adduct mass is that of neutral atoms: [M+D]+ gives the full mass of D, so the electron's
    // share is left to ionMz.
    EXPECT_NEAR(std::get<Ion>(ion).adductMass, k.adductMass, 1e-9);
  }
}

// An ion that takes away atoms the molecules lack, with its reason.
TEST(Ions, IonsThatCannotBeFormed) {
  struct Case {
    const char* ion;
    const char* formula;
    const char* reason;  // null: the ion can be formed
  };
  // What counts is the balance over the molecules and the ion's own additions: [2M-2H]2- finds 2 x
  // 1 H in HCl, [M-2H]2- only one. Labelled atoms are a kind of their own, so CD4 has no H to lose
  // but can lose a D.
  const Case cases[] = {
      {"[M-H]-", "NaCl", "no H to take away"},
      {"[M-H]-", "HCl", nullptr},
      {"[M-2H]2-", "HCl", "2 H to take away from 1"},
      {"[2M-2H]2-", "HCl", nullptr},  // two molecules hold two
      {"[M-H2O+H]+", "CH4", "no O to take away"},
      {"[M-H2O+H]+", "CH3OH", nullptr},
      {"[M+H-H2O]+", "CH2O", nullptr},  // the added proton leaves with the water
      {"[M-H]-", "CD4", "no H to take away"},
      {"[M-D]-", "CD4", nullptr},
      {"[M+Na]+", "Xe", nullptr},
  };
  for (const Case& k : cases) {
    // The same ion stands in several rows, so the trace needs the formula as well to tell them
    // apart.
    SCOPED_TRACE(std::string(k.ion) + " " + k.formula);
    const auto ion = parseIon(k.ion);
    ASSERT_TRUE(std::holds_alternative<Ion>(ion));
    ChemicalFormula f;
    ASSERT_FALSE(parseChemicalFormula(k.formula, f));
    const std::optional<std::string> why = whyNoIon(std::get<Ion>(ion), f.atoms);
    if (k.reason) {
      ASSERT_TRUE(why);
      EXPECT_EQ(*why, k.reason);
    } else {
      EXPECT_FALSE(why) << *why;
    }
  }
}

}  // namespace
}  // namespace titralon::test
