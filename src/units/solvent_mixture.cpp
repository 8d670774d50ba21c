// SPDX-License-Identifier: MIT
// Weight, volume and mole percent of a binary solvent mixture.
#include "units/solvent_mixture.h"

#include "shell/checked.h"
#include "shell/table_lookup.h"

namespace titralon::units {

// A letter other than "v" or "w" is taken as mole percent, so the caller must have checked the
// unit first, as convertComposition does.
float compositionResult(int which, float percent, std::string_view unit, const Solvent& solvent1,
                        const Solvent& solvent2) {
  const double p = percent;
  const double q = 100.0 - p;
  const double d1 = solvent1.density, d2 = solvent2.density;
  const double m1 = solvent1.molarMass, m2 = solvent2.molarMass;
  double r = 0;
  if (unit == "v") {
    // The result is solvent 1's part over the sum of both. For 50 volume % ethanol in water the
    // masses are 39.45 and 49.91, giving 44.15 weight %. Dividing them by the molar masses gives
    // 0.856 and 2.770, hence 23.6 mole %; m1 cancels out.
    r = which == 0
            ? checkedDivide(100.0, p * d1 + q * d2) * p * d1
            : checkedDivide(100.0, m1 * (checkedDivide(p * d1, m1) + checkedDivide(q * d2, m2))) *
                  p * d1;
  } else if (unit == "w") {
    r = which == 0 ? checkedDivide(100.0, d1 * (checkedDivide(p, d1) + checkedDivide(q, d2))) * p
                   : checkedDivide(100.0, m1 * (checkedDivide(p, m1) + checkedDivide(q, m2))) * p;
  } else {
    r = which == 0
            ? checkedDivide(100.0, p * m1 + q * m2) * p * m1
            : checkedDivide(100.0, d1 * (checkedDivide(p * m1, d1) + checkedDivide(q * m2, d2))) *
                  p * m1;
  }
  return toSingle(r);
}

std::optional<Composition> convertComposition(float percent, std::string_view unit,
                                              const Solvent& solvent1, const Solvent& solvent2) {
  // The entry found is not used; the lookup only keeps unknown letters out of the mole branch.
  if (!findEntry(kCompositionUnits, &CompositionUnit::letter, unit)) return std::nullopt;
  const float first = compositionResult(0, percent, unit, solvent1, solvent2);
  return Composition{first, compositionResult(1, percent, unit, solvent1, solvent2)};
}

}  // namespace titralon::units
