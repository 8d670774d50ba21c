// SPDX-License-Identifier: MIT
// The missing quantity of a weak acid with a weak base.
#include "equilibrium/weak_acid_weak_base.h"

#include "equilibrium/water.h"
#include "math/quadratic_solver.h"
#include "shell/checked.h"
#include "shell/formula_or_accurate.h"

namespace titralon::equilibrium {

// Solves the proton transfer between a weak acid and a weak base for the quantity entered as 0.
// [RO-] appears squared because [BH+] equals it; the other four quantities have direct
// expressions, while [RO-] is a root of a quadratic whose leading coefficient K - 1 can be zero or
// negative. Each root is computed by the textbook formula and again in double from storedK and
// weakBaseDiscriminant, and formulaOrAccurate settles which is returned.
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

namespace {
// K as the quadratic's coefficients take it, rounded to single precision.
float storedK(const WeakBaseValues& v) {
  return toSingle(static_cast<double>(v.ka) * v.kb * kInverseKw);
}
}  // namespace

QuadraticCoefficients weakBaseQuadratic(const WeakBaseValues& v) {
  const double ka = v.ka;
  const float k = storedK(v);
  // For K between 0 and 1 a is negative while c stays positive for positive amounts, so the roots
  // have opposite signs and only one can be a concentration.
  return {toSingle(k - 1.0),
          toSingle(-ka * (static_cast<double>(v.acid) + v.base) * v.kb * kInverseKw),
          toSingle(ka * v.kb * kInverseKw * v.base * v.acid)};
}

double weakBaseDiscriminant(const WeakBaseValues& v) {
  const double k = storedK(v);
  const double difference = static_cast<double>(v.acid) - v.base;
  // In b^2 - 4ac the -1 of a supplies the 4K term. With K = .25 and both amounts .1 this is .01,
  // and the roots are .0333 and -.1.
  return k * k * difference * difference + 4.0 * k * v.acid * v.base;
}

namespace {
// The roots of (K - 1) x^2 - K ([ROH] + [B]) x + K [ROH] [B] = 0 in double.
math::RootPair accurateRoots(const WeakBaseValues& v) {
  const double k = storedK(v);
  return math::stableRoots(k - 1.0, -k * (static_cast<double>(v.acid) + v.base),
                           k * v.acid * v.base, weakBaseDiscriminant(v));
}
}  // namespace

float weakBaseRootMinus(const WeakBaseValues& v) {
  const auto [a, b, c] = weakBaseQuadratic(v);
  return formulaOrAccurate([a = a, b = b, c = c] { return math::rootMinus(a, b, c); },
                           accurateRoots(v).minus);
}

float weakBaseRootPlus(const WeakBaseValues& v) {
  // For K above 1 the quadratic equals -[ROH]^2 at x = [ROH], so with positive amounts this root
  // lies above [ROH] and the minus root below it.
  const auto [a, b, c] = weakBaseQuadratic(v);
  return formulaOrAccurate([a = a, b = b, c = c] { return math::rootPlus(a, b, c); },
                           accurateRoots(v).plus);
}

}  // namespace titralon::equilibrium
