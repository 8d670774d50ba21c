// SPDX-License-Identifier: MIT
// The missing quantity of a weak acid titrated with a strong base.
#include "equilibrium/weak_acid_strong_base.h"

#include <cmath>

#include "equilibrium/water.h"
#include "math/quadratic_solver.h"
#include "shell/checked.h"
#include "shell/formula_or_accurate.h"

namespace titralon::equilibrium {

// Solves the equilibrium of a weak acid with a strong base for the quantity entered as 0, which
// strongBaseUnknown picks out. Ka, [ROH] and [OH-] each come from one direct expression, while
// [RO-] is a root of a quadratic. That root is computed twice, by the textbook formula from
// single-precision coefficients and in double by accurateRoots. AnionRoot carries both results on
// to anionRatio, which measures the printed ratio against the accurate root.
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
  // The quotient is the [ROH] left unreacted, so x is added back to get the amount put in; x equal
  // to [OH-] makes the divisor 0.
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

namespace {

// K as the quadratic's a stores it.
double storedK(const StrongBaseValues& v) {
  // Rounded exactly as coefficient a is, so that the textbook and the accurate path solve for the
  // same K.
  return toSingle(static_cast<double>(v.ka) * kInverseKw);
}

// The roots of K x^2 - (K [ROH] + K [OH-] + 1) x + K [ROH] [OH-] = 0 in double.
math::RootPair accurateRoots(const StrongBaseValues& v) {
  const double k = storedK(v);
  return math::stableRoots(k, -(k * v.acid + k * v.hydroxide + 1.0), k * v.acid * v.hydroxide,
                           strongBaseDiscriminant(v));
}

}  // namespace

double strongBaseDiscriminant(const StrongBaseValues& v) {
  const double k = storedK(v);
  const double difference = static_cast<double>(v.acid) - v.hydroxide;
  // Squaring K (A + B) + 1 and subtracting 4 K^2 A B leaves these terms. With K = 100, A = .1, B =
  // .2 they are 100 + 60 + 1 = 161, the same as 31^2 - 800.
  return k * k * difference * difference + 2.0 * k * (static_cast<double>(v.acid) + v.hydroxide) +
         1.0;
}

bool anionRootsAreImaginary(const StrongBaseValues& v) {
  return strongBaseDiscriminant(v) < 0.0;
}

AnionRoot anionRootPlus(const StrongBaseValues& v) {
  const auto [a, b, c] = strongBaseQuadratic(v);
  const double accurate = accurateRoots(v).plus;
  return {formulaOrAccurate([a = a, b = b, c = c] { return math::rootPlus(a, b, c); }, accurate),
          accurate};
}

AnionRoot anionRootMinus(const StrongBaseValues& v) {
  const auto [a, b, c] = strongBaseQuadratic(v);
  // At x = [ROH] the quadratic equals -[ROH], so for positive entries [ROH] lies between the roots
  // and only the minus root is below it.
  const double accurate = accurateRoots(v).minus;
  return {formulaOrAccurate([a = a, b = b, c = c] { return math::rootMinus(a, b, c); }, accurate),
          accurate};
}

float anionRatio(const StrongBaseValues& v, const AnionRoot& root) {
  const double x = root.accurate;
  const double toAcid = v.acid - x;
  const double toHydroxide = v.hydroxide - x;
  // The larger difference loses fewer digits. For 1.8E-05, .05, .1 the minus root is almost .05,
  // so toAcid is nearly 0 and the ratio comes from 1.8E+09 * .05.
  const double accurate =
      std::fabs(toAcid) >= std::fabs(toHydroxide) ? x / toAcid : storedK(v) * toHydroxide;
  return formulaOrAccurate([&] { return anionToAcidRatio(root.printed, v.acid); }, accurate);
}

}  // namespace titralon::equilibrium
