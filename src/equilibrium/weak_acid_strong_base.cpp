#include "equilibrium/weak_acid_strong_base.h"

#include "shell/checked.h"

namespace titralon::equilibrium {

namespace {

// The reciprocal of the ion product of water.
constexpr float kInverseKw = 1E14f;
}  // namespace

StrongBaseUnknown strongBaseUnknown(const StrongBaseValues& v) {
  if (v.ka == 0.0f) return StrongBaseUnknown::Ka;
  if (v.acid == 0.0f) return StrongBaseUnknown::Acid;
  if (v.hydroxide == 0.0f) return StrongBaseUnknown::Hydroxide;
  if (v.anion == 0.0f) return StrongBaseUnknown::Anion;
  return StrongBaseUnknown::Ka;
}

bool acidIsLimiting(const StrongBaseValues& v) {
  return v.acid < v.hydroxide;
}

float strongBaseKa(const StrongBaseValues& v) {
  const double x = v.anion;
  return toSingle(checkedDivide(x, (v.hydroxide - x) * (v.acid - x) * kInverseKw));
}

float strongBaseAcid(const StrongBaseValues& v) {
  const double x = v.anion;
  return toSingle(x + checkedDivide(x, (v.hydroxide - x) * kInverseKw * v.ka));
}

float strongBaseHydroxide(const StrongBaseValues& v) {
  const double x = v.anion;
  return toSingle(x + checkedDivide(x, (v.acid - x) * kInverseKw * v.ka));
}

QuadraticCoefficients strongBaseQuadratic(const StrongBaseValues& v) {
  const double ka = v.ka;
  return {toSingle(ka * kInverseKw),
          toSingle(-ka * kInverseKw * v.acid - ka * kInverseKw * v.hydroxide - 1.0),
          toSingle(ka * kInverseKw * v.acid * v.hydroxide)};
}

float anionToAcidRatio(float anion, float acid) {
  return toSingle(checkedDivide(anion, static_cast<double>(acid) - anion));
}

}  // namespace titralon::equilibrium
