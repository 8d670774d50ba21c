// SPDX-License-Identifier: MIT
// Boiling points at another pressure and vapour pressures, in single precision.
#include "equilibrium/boiling_point.h"

#include "shell/checked.h"

namespace titralon::equilibrium {

namespace {
constexpr float kLog10Of760 = 2.8808f;
constexpr float kLog10OfE = 0.4343f;
constexpr float kLnOf10 = 2.3026f;
constexpr float kKelvinOffset = 273.1f;
constexpr float kPressureWeight = 0.15f;
constexpr float kSlopeBase = 4.0714f;
constexpr float kSlopePerClass = 0.2286f;
constexpr float kSlopePerDegree = 0.0020588f;
constexpr float kAtmosphereLimit = 1520.0f;  // torr; above it the answer is in atm
constexpr float kTorrPerAtmosphere = 760.0f;
constexpr float kLowestClass = 1.0f;
constexpr float kHighestClass = 8.0f;
}  // namespace

bool isCompoundClass(float c) {
  return !(c > kHighestClass || c < kLowestClass);
}

float pressureTerm(float pressure) {
  // Near 0 at 760 torr, positive below and negative above: 76 torr gives about 1.
  return toSingle(kLog10Of760 - static_cast<double>(kLog10OfE) * checkedLog(pressure));
}

// Worked example: 20 degrees at 17.5 torr in class 6 gives L1 of about 1.638, and the rounds yield
// about 103.8, 101.3 and 101.4.
float normalBoilingPoint(float t1, float p1, float c) {
  const float l1 = pressureTerm(p1);
  const auto shift = [&](float t) {
    return toSingle(checkedDivide((static_cast<double>(kKelvinOffset) + t1) * l1,
                                  static_cast<double>(kSlopePerDegree) * t +
                                      static_cast<double>(kSlopePerClass) * c + kSlopeBase +
                                      static_cast<double>(kPressureWeight) * l1));
  };
  float t = t1;
  // Each round adds the shift to t1, not to the previous t; the estimate only feeds the
  // denominator, so corrections do not pile up.
  for (int round = 0; round < 3; ++round) t = toSingle(static_cast<double>(t1) + shift(t));
  return t;
}

// Takes the normal boiling point, so normalBoilingPoint must run first; the pressure weight is
// left out here and applied by the two functions below.
float classSlope(float tn, float c) {
  return toSingle(static_cast<double>(kSlopePerDegree) * tn +
                  static_cast<double>(kSlopePerClass) * c + kSlopeBase);
}

float vaporPressureAt(float tn, float slope, float t2) {
  const double drop = static_cast<double>(tn) - t2;
  // With t2 equal to tn the drop is 0 and the result is about 760 torr; a lower t2 makes the drop
  // positive and the pressure smaller.
  const double exponent =
      kLog10Of760 -
      checkedDivide(slope * drop, kKelvinOffset + static_cast<double>(t2) - kPressureWeight * drop);
  return toSingle(checkedExp(static_cast<double>(kLnOf10) * exponent));
}

float boilingPointAt(float tn, float slope, float p2) {
  const double l2 = pressureTerm(p2);
  // The relation in vaporPressureAt solved for T2, so no rounds are needed. At 760 torr L2 is
  // nearly 0 and the quotient comes back to tn.
  return toSingle(checkedDivide((kKelvinOffset - static_cast<double>(kPressureWeight) * tn) * l2 -
                                    static_cast<double>(slope) * tn,
                                -l2 - kPressureWeight * l2 - slope));
}

bool shownInAtmospheres(float torr) {
  // Exactly 1520 torr, or 2 atm, still counts as torr.
  return torr > kAtmosphereLimit;
}

float torrToAtmospheres(float torr) {
  return toSingle(checkedDivide(torr, kTorrPerAtmosphere));
}

}  // namespace titralon::equilibrium
