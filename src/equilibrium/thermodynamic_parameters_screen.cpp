// SPDX-License-Identifier: MIT
// Menu item 12: enthalpy, entropy, free energy and equilibrium constants.
#include "chemistry/thermochemistry.h"
#include "equilibrium/screens.h"
#include "equilibrium/thermodynamic_parameters.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::equilibrium {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu",
                               keys::kEitherC};

// Runs one thermodynamic calculation per pass: the pass shows four choices, reads a number and
// hands over to one of four helpers. Each helper prompts for its own values, converts what was
// typed to kelvin and cal, calls the formula and prints the result, with energies back in kcal.
// The helpers keep nothing between passes and share only the console. repeatScreen drives the
// passes with the end prompt.
void enthalpyAndEntropy(ConsoleScreen& console) {
  auto [k1, k2, t1, t2] =
      console.promptedInput<float, float, float, float>("K1,K2,T1,T2(deg C):", QuestionMark::No);
  console.setColors(kGreen);
  // Both temperatures must be in kelvin before either formula runs, because they enter as factors
  // and divisors and not just as a difference.
  t1 = chemistry::toKelvin(t1);
  t2 = chemistry::toKelvin(t2);
  const float dH = vantHoffEnthalpy(k1, k2, t1, t2);
  console.printText("delta H= ");
  console.printNumber(chemistry::toKilocalories(dH));
  console.printText("kcal", Ending::LineEnd);
  // Takes dH still in cal, not the kcal figure just printed: R and dS are in cal, so kcal here
  // would shrink the dH / T1 term a thousandfold.
  const float dS = vantHoffEntropy(k1, t1, dH);
  console.printText("delta S= ");
  console.printNumber(dS);
  console.printText("cal/deg", Ending::LineEnd);
}

void freeEnergyFromK(ConsoleScreen& console) {
  auto [k, t] = console.promptedInput<float, float>("K, T(deg. C):", QuestionMark::No);
  console.setColors(kGreen);
  t = chemistry::toKelvin(t);
  const float dG = freeEnergyFromConstant(k, t);
  console.printText("delta G= ");
  console.printNumber(chemistry::toKilocalories(dG));
  console.printText("kcal", Ending::LineEnd);
}

void constantFromHS(ConsoleScreen& console) {
  auto [dH, dS, t] = console.promptedInput<float, float, float>("dH(kcal), dS(cal/deg), T1(deg C):",
                                                                QuestionMark::No);
  console.setColors(kGreen);
  // Only dH needs scaling to cal; dS is typed in cal/deg, the unit the formula takes.
  dH = chemistry::toCalories(dH);
  t = chemistry::toKelvin(t);
  const float k = constantFromEnthalpyEntropy(dH, dS, t);
  console.printText("K=");
  console.printNumber(k, Ending::Zone);
  console.printText("dG=");
  // dG is worked out from dH, dS and t again and not from k, so it does not pick up the rounding
  // of the exponential.
  console.printNumber(chemistry::toKilocalories(chemistry::freeEnergy(dH, dS, t)), Ending::LineEnd);
}

void constantFromG(ConsoleScreen& console) {
  auto [dG, t] = console.promptedInput<float, float>("dG(kcal), T(deg C):", QuestionMark::No);
  console.setColors(kGreen);
  // The exponent divides by R * T in cal, so 1 kcal must enter as 1000: near 298 K that gives
  // exp(-1000 / 592), a K of about .18.
  dG = chemistry::toCalories(dG);
  t = chemistry::toKelvin(t);
  const float k = constantFromFreeEnergy(dG, t);
  console.printText("K=");
  console.printNumber(k, Ending::LineEnd);
}

// One pass: the four choices, the chosen calculation.
void thermodynamicParametersPass(ConsoleScreen& console) {
  console.setColors(kLightBlue, kBlack);
  console.clearScreen();
  for (int i = 0; i < 4; ++i) console.blankLine();
  console.printText(
      "To calculate dH and dS from equilibrium constants at 2 temperatures, enter '1'",
      Ending::LineEnd);
  console.printText("To calculate dG~ from an equilibrium constant enter '2'", Ending::LineEnd);
  console.printText("To calculate an equilibrium constant  from dH and dS values enter '3'",
                    Ending::LineEnd);
  console.printText("To calculate an equilibrium constant from dG enter '4'", Ending::LineEnd);
  // Read as a float and rounded by thermodynamicChoiceOf: 2.4 selects the second calculation,
  // while 0 or 7 falls back to the first.
  const float typed = console.inputNumber("", QuestionMark::Yes);

  // The chosen helper's prompt appears in white; the helper turns to green once its values are in.
  console.setColors(kWhite);
  switch (thermodynamicChoiceOf(typed)) {
    case ThermodynamicChoice::EnthalpyAndEntropy:
      enthalpyAndEntropy(console);
      break;
    case ThermodynamicChoice::FreeEnergyFromConstant:
      freeEnergyFromK(console);
      break;
    case ThermodynamicChoice::ConstantFromEnthalpyAndEntropy:
      constantFromHS(console);
      break;
    case ThermodynamicChoice::ConstantFromFreeEnergy:
      constantFromG(console);
      break;
  }

  console.setColors(kWhite, kBlue);
  console.blankLine();
}

}  // namespace

void thermodynamicParametersScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, thermodynamicParametersPass);
}

}  // namespace titralon::equilibrium
