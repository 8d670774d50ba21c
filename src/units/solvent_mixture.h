// SPDX-License-Identifier: MIT
#pragma once

// The solvents of the mixture calculator and the conversion between weight, volume and mole
// percent.

#include <array>
#include <optional>
#include <string_view>

namespace titralon::units {

// One solvent: its one-letter symbol (case-sensitive: "A" is acetic acid,
// "a" acetone), the name printed in results (with its leading blank), density
// in g/mL and molar mass in g/mol.
struct Solvent {
  std::string_view symbol;
  std::string_view name;
  float density;
  float molarMass;
};

inline constexpr std::array<Solvent, 14> kSolvents{{
    {"A", " acetic acid", 1.0492f, 60.0526f},
    {"a", " acetone", 0.7899f, 58.0804f},
    {"n", " acetonitrile", 0.7766f, 41.05f},
    {"b", " tert.butyl alcohol", 0.7858f, 74.12f},
    {"d", " dioxane", 1.028f, 88.11f},
    {"D", " dimethylsulfoxide", 1.0958f, 78.13f},
    {"e", " ethanol", 0.789f, 46.07f},
    {"g", " ethylene glycol", 1.1135f, 62.07f},
    {"f", " formic acid", 1.22f, 46.02f},
    {"m", " methanol", 0.7915f, 32.04f},
    {"s", " sulfuric acid", 1.8415f, 98.08f},
    {"t", " tetrahydrofuran", 0.881f, 72.11f},
    {"u", " urea", 1.32f, 60.06f},
    {"w", " water", 0.99823f, 18.016f},
}};

// A composition unit: the letter typed, the text after the given percentage,
// and the texts after the two results, which are the other two units in the
// order printed.
struct CompositionUnit {
  std::string_view letter;
  std::string_view givenText;
  std::string_view firstText;
  std::string_view secondText;
};

inline constexpr std::array<CompositionUnit, 3> kCompositionUnits{{
    {"v", "volume % ", "weight %  ", "mole %"},
    {"w", "weight % ", "volume %  ", "mole %"},
    {"m", "mole % ", "weight %  ", "volume %"},
}};

// The two other percentages of solvent 1, in the order of kCompositionUnits.
struct Composition {
  float first;
  float second;
};

// Converts percent of solvent 1 in the unit "v", "w" or "m" (volume, weight,
// mole %) to the other two: volumes become masses by the densities, masses
// amounts by the molar masses, and solvent 1's share is taken of the sum.
// Computed in double and rounded once per result; a zero denominator divides
// by zero.
//
// One of the two results (0 the first, 1 the second) for a known unit
// letter; the screen computes each where it is printed.
float compositionResult(int which, float percent, std::string_view unit, const Solvent& solvent1,
                        const Solvent& solvent2);

// Both results; nothing for any other unit letter.
std::optional<Composition> convertComposition(float percent, std::string_view unit,
                                              const Solvent& solvent1, const Solvent& solvent2);

}  // namespace titralon::units
