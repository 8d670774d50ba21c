#include "kinetics/enzyme_kinetics.h"

#include "shell/checked.h"
#include "shell/condition.h"

namespace titralon::kinetics {

EnzymeChoice enzymeChoiceOf(float typed) {
  const int choice = toInt16(typed);
  if (choice < 0 || choice > 255) raiseCondition(Condition::IllegalFunctionCall);
  if (choice == 2) return EnzymeChoice::Inhibitor;
  if (choice == 3) return EnzymeChoice::None;
  return EnzymeChoice::Plain;
}

float reciprocal(float v) {
  return toSingle(checkedDivide(1.0, v));
}

float maximumVelocity(const LineFit& fit) {
  return toSingle(checkedDivide(1.0, fit.b));
}

float michaelisConstant(const LineFit& fit) {
  return toSingle(checkedDivide(fit.m, fit.b));
}

float inhibitorConstant(const LineFit& fit, float km, float inhibitor) {
  const double apparent = checkedDivide(fit.m, fit.b);
  return toSingle(checkedDivide(km, apparent - km) * inhibitor);
}

}  // namespace titralon::kinetics
