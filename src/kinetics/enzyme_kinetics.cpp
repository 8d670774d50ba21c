// SPDX-License-Identifier: MIT
// Vmax, Km and Ki from the line through a Lineweaver-Burk plot.
#include "kinetics/enzyme_kinetics.h"

#include "shell/checked.h"

namespace titralon::kinetics {

EnzymeChoice enzymeChoiceOf(float typed) {
  const int choice = toChoice(typed);
  if (choice == 2) return EnzymeChoice::Inhibitor;
  if (choice == 3) return EnzymeChoice::None;
  return EnzymeChoice::Plain;
}

// A velocity or concentration of 0 has no reciprocal, so the points must be nonzero.
float reciprocal(float v) {
  return toSingle(checkedDivide(1.0, v));
}

float maximumVelocity(const points::LineFit& fit) {
  return toSingle(checkedDivide(1.0, fit.b));
}

float michaelisConstant(const points::LineFit& fit) {
  return toSingle(checkedDivide(fit.m, fit.b));
}

float inhibitorConstant(const points::LineFit& fit, float km, float inhibitor) {
  // With m = 4, b = 2, Km = 1 and [I] = 3, the apparent Km is 2 and Ki = 1 / (2 - 1) * 3 = 3.
  const double apparent = checkedDivide(fit.m, fit.b);
  return toSingle(checkedDivide(km, apparent - km) * inhibitor);
}

}  // namespace titralon::kinetics
