// SPDX-License-Identifier: MIT
// Energy and spectroscopic unit conversions.
#include "units/energy_units.h"

#include "shell/checked.h"
#include "shell/table_lookup.h"

namespace titralon::units {

namespace {
// Builds a conversion in two steps: convertEnergy gathers factors, labels and the working value,
// and result multiplies them later. For 500 nm to kJ, working is 0.002, and 0.002 x 119626000 x
// 0.001 gives about 239.25.
constexpr std::string_view kWavelength = "nm";
}  // namespace

EnergyConversion convertEnergy(float value, std::string_view source, std::string_view target) {
  EnergyConversion c;
  c.working = value;

  c.source = findEntry(kEnergyUnits, &EnergyUnit::abbreviation, source);
  if (c.source) {
    c.toBase = c.source->toBase;
    (c.source->kind == EnergyKind::Energy ? c.sourceLabel : c.targetLabel) = c.source->label;
    if (source == kWavelength) c.working = toSingle(checkedDivide(1.0, value));
  }

  c.target = findEntry(kEnergyUnits, &EnergyUnit::abbreviation, target);
  if (c.target) {
    // The target comes second so that it can clear a label the source has just set: cal to J ends
    // with no label, eV to kJ keeps "/mole" after kJ.
    c.fromBase = c.target->fromBase;
    (c.target->kind == EnergyKind::Energy ? c.sourceLabel : c.targetLabel) = {};
    // An unrecognised source leaves toBase at 0, which must not be inverted.
    if (target == kWavelength && c.toBase != 0) {
      c.working = toSingle(checkedDivide(1.0, value));
      c.toBase = toSingle(checkedDivide(1.0, c.toBase));
    }
  }
  c.wavelengthToWavelength = source == kWavelength && target == kWavelength;
  if (c.wavelengthToWavelength) c.working = value;
  return c;
}

float EnergyConversion::result() const {
  if (wavelengthToWavelength) return working;
  return toSingle(static_cast<double>(toBase) * fromBase * working);
}

}  // namespace titralon::units
