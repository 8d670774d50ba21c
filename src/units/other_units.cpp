// SPDX-License-Identifier: MIT
// Length, area, volume, mass and pressure conversions.
#include "units/other_units.h"

#include <cassert>

#include "shell/checked.h"

namespace titralon::units {

float convertUnit(float value, const Unit& source, const Unit& target) {
  assert(source.category == target.category);
  return toSingle(static_cast<double>(value) * source.toBase * target.fromBase);
}

}  // namespace titralon::units
