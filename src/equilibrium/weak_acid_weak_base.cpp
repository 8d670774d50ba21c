#include "equilibrium/weak_acid_weak_base.h"

#include "shell/checked.h"

namespace titralon::equilibrium {

namespace {

// The reciprocal of the ion product of water.
constexpr float kInverseKw = 1E14f;
}  // namespace

WeakBaseUnknown weakBaseUnknown(const WeakBaseValues& v) {
  if (v.ka == 0.0f) return WeakBaseUnknown::Ka;
  if (v.kb == 0.0f) return WeakBaseUnknown::Kb;
  if (v.acid == 0.0f) return WeakBaseUnknown::Acid;
  if (v.base == 0.0f) return WeakBaseUnknown::Base;
  if (v.anion == 0.0f) return WeakBaseUnknown::Anion;
  return WeakBaseUnknown::Ka;
}

float weakBaseKa(const WeakBaseValues& v) {
  const double x = v.anion;
  return toSingle(checkedDivide(x * x, (v.base - x) * (v.acid - x) * kInverseKw * v.kb));
}

float weakBaseKb(const WeakBaseValues& v) {
  const double x = v.anion;
  return toSingle(checkedDivide(x * x, (v.base - x) * (v.acid - x) * kInverseKw * v.ka));
}

float weakBaseAcid(const WeakBaseValues& v) {
  const double x = v.anion;
  return toSingle(checkedDivide(x * x, (v.base - x) * kInverseKw * v.kb * v.ka) + x);
}

float weakBaseBase(const WeakBaseValues& v) {
  const double x = v.anion;
  return toSingle(checkedDivide(x * x, (v.acid - x) * kInverseKw * v.kb * v.ka) + x);
}

QuadraticCoefficients weakBaseQuadratic(const WeakBaseValues& v) {
  const double ka = v.ka;
  const float k = toSingle(ka * v.kb * kInverseKw);
  return {toSingle(k - 1.0),
          toSingle(-ka * (static_cast<double>(v.acid) + v.base) * v.kb * kInverseKw),
          toSingle(ka * v.kb * kInverseKw * v.base * v.acid)};
}

}  // namespace titralon::equilibrium
