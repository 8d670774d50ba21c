// SPDX-License-Identifier: MIT
// Menu item 16: activation enthalpy, entropy and free energy from rate
// constants, and rate constants from them.
#include "chemistry/thermochemistry.h"
#include "kinetics/activation_parameters.h"
#include "kinetics/rate_constants.h"
#include "kinetics/screens.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::kinetics {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu",
                               keys::kLowerC};

// Works in calories and kelvin throughout; only the printed dH and dG are turned into kcal. T1 and
// T2 must differ, since the dH formula divides by T1 - T2, and both rates must be above 0 for the
// logarithms.
void enthalpyAndEntropy(ConsoleScreen& console) {
  auto [k1, k2, t1, t2] =
      console.promptedInput<float, float, float, float>("k1,k2,T1,T2(deg C):", QuestionMark::No);
  // The typed Celsius values are overwritten, so every later use of t1 and t2 is in kelvin.
  t1 = chemistry::toKelvin(t1);
  t2 = chemistry::toKelvin(t2);
  console.setColors(kGreen);
  const float dH = activationEnthalpy(k1, k2, t1, t2);
  console.printText("delta H~= ");
  console.printNumber(chemistry::toKilocalories(dH));
  console.printText("kcal", Ending::LineEnd);
  // Takes dH in calories, because dS is in cal/deg; the kcal figure above is for display only.
  const float dS = activationEntropy(dH, k1, t1);
  console.printText("delta S~= ");
  console.printNumber(dS);
  console.printText("cal/deg", Ending::LineEnd);
  // This free energy holds at T1. Putting the dS formula into dH - T1*dS cancels dH, so apart from
  // rounding the result is what freeEnergyFromRate gives for k1 at T1.
  const float dG = chemistry::freeEnergy(dH, dS, t1);
  console.printText("dG~=");
  console.printNumber(chemistry::toKilocalories(dG));
  console.printText(" kcal", Ending::LineEnd);
}

// One rate and its temperature are enough for dG; splitting it into dH and dS takes a second pair.
// k1 must be above 0.
void freeEnergy(ConsoleScreen& console) {
  auto [k1, t1] = console.promptedInput<float, float>("k1,T1( deg C):", QuestionMark::No);
  t1 = chemistry::toKelvin(t1);
  const float dG = freeEnergyFromRate(k1, t1);
  console.printText("delta G~= ");
  console.printNumber(chemistry::toKilocalories(dG));
  console.printText("kcal", Ending::LineEnd);
}

// The rate constant for dG at T1, and its half-life as a first-order constant.
void ratePart(ConsoleScreen& console, float dG, float t1) {
  console.blankLine();
  const float k1 = rateFromFreeEnergy(dG, t1);
  console.printText("k1=");
  console.printNumber(k1, Ending::LineEnd);
  console.printText("(if k1 is a first order rate constant, t(1/2)=");
  console.printNumber(halfLife(k1));
  console.printText(")", Ending::LineEnd);
}

void rateFromG(ConsoleScreen& console) {
  auto [dG, t1] = console.promptedInput<float, float>("dG~(kcal),T1 (deg C):", QuestionMark::No);
  t1 = chemistry::toKelvin(t1);
  // rateFromFreeEnergy divides by R*T1 with R in calories, so a typed 20 kcal must become 20000
  // cal first.
  dG = chemistry::toCalories(dG);
  ratePart(console, dG, t1);
}

void rateFromHS(ConsoleScreen& console) {
  auto [dH, dS, t1] = console.promptedInput<float, float, float>(
      "dH~(kcal), dS~(cal/deg), T(deg C) :", QuestionMark::No);
  // dS needs no scaling: it is typed in cal/deg, so both terms of dH - T*dS are in calories. With
  // dH = 20 kcal, dS = -10 and 300 K, dG = 20000 + 3000 = 23000 cal, shown as 23 kcal.
  dH = chemistry::toCalories(dH);
  t1 = chemistry::toKelvin(t1);
  console.blankLine();
  const float dG = chemistry::freeEnergy(dH, dS, t1);
  console.printText("dG=");
  console.printNumber(chemistry::toKilocalories(dG));
  console.printText(" kcal", Ending::LineEnd);
  ratePart(console, dG, t1);
}

// One pass: the four choices, the chosen calculation.
void activationParametersPass(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(10, 1);
  console.setColors(kLightBlue);
  console.printText("To calculate dH~ & dS~ from 2 rate constants enter '1'", Ending::LineEnd);
  console.printText("To calculate dG~ from one rate constant enter '2'", Ending::LineEnd);
  console.printText("To calculate a rate constant from a dG~ value enter '3'", Ending::LineEnd);
  console.printText("To calculate a rate constant from dH~ & dS~ enter '4'", Ending::LineEnd);
  const float typed = console.inputNumber("", QuestionMark::Yes);
  // Everything up to the prompt in red, but the results of the first calculation.
  console.setColors(kRed);
  // Halves round to even, so 2.5 runs the second calculation and 3.5 the fourth, while 0 or 9 runs
  // the first. A choice out of range raises its error here, before any calculation asks for input.
  switch (activationChoiceOf(typed)) {
    case ActivationChoice::EnthalpyAndEntropy:
      enthalpyAndEntropy(console);
      break;
    case ActivationChoice::FreeEnergy:
      freeEnergy(console);
      break;
    case ActivationChoice::RateFromFreeEnergy:
      rateFromG(console);
      break;
    case ActivationChoice::RateFromEnthalpyAndEntropy:
      rateFromHS(console);
      break;
  }
  console.setColors(kWhite);
  console.blankLine();
}

}  // namespace

void activationParametersScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, activationParametersPass);
}

}  // namespace titralon::kinetics
