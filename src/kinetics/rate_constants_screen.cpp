// SPDX-License-Identifier: MIT
// Menu item 15: first-, second- and zero-order rate constants from measured
// fractions reacted and times.
#include "kinetics/rate_constants.h"
#include "kinetics/screens.h"
#include "points/line_fit_screen.h"
#include "points/point_set_screen.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::kinetics {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Enter 'c' to continue, enter 'm' to return to main menu:",
                               keys::kLowerC};

constexpr std::string_view kTimeUnitPrompt =
    "Time input will be seconds, minutes (m), or hours (h)?                          Default is "
    "seconds. Enter:";

// Clears the screen and prints the order's introduction from row 10.
void introduce(ConsoleScreen& console, RateOrder order) {
  console.clearScreen();
  console.moveCursor(10, 1);
  switch (order) {
    case RateOrder::First:
      console.printText(
          "For the equation ln(1/1-x)=kt ,where x is the fraction reacted at time t,       "
          "calculates k.",
          Ending::LineEnd);
      break;
    case RateOrder::Second:
      console.setColors(kLightBlue);
      console.printText(
          "For the equation ln Bo(Ao-x)-ln Ao(Bo-x)=k2 t(Ao-Bo) where x is the fraction    "
          "reacted at time t and Ao, Bo are the initial concentrations, calculates k2.",
          Ending::LineEnd);
      console.printText("When Ao=Bo then uses eqn.: x/(1-x) =k2 Ao t", Ending::LineEnd);
      break;
    case RateOrder::Zero:
      console.setColors(kLightBlue);
      console.printText(
          "Calculates a zero order rate constant, ko=x/t, where x is the fraction reaction.",
          Ending::LineEnd);
      break;
  }
  console.setColors(kWhite);
  for (int i = 0; i < 3; ++i) console.blankLine();
}

// Puts each point in the linear form of its rate law: its time in seconds,
// y = yOf(i) from its fraction x, and the time as the fit's x column.
template <class YOf>
void toLinearForm(points::PointSet& p, float perUnit, YOf yOf) {
  for (int i = 1; points::inSet(i, p.count); ++i) {
    p.t[i] = toSeconds(p.t[i], perUnit);
    p.y[i] = yOf(i);
    p.x[i] = p.t[i];
  }
}

// Each order returns false where no line goes through its points: the
// message has been shown and the calculator goes back to the main menu.
bool firstOrder(ConsoleScreen& console, points::PointSet& p, float perUnit) {
  toLinearForm(p, perUnit, [&](int i) { return firstOrderY(p.x[i]); });
  const std::optional<points::LineFit> fit = points::fitAndPlot(console, p);
  if (!fit) return false;
  // Worked out before the line is begun, so a failing value leaves no part of it:
  // level points (k1 = 0) have no half-life.
  const float halfTime = halfLife(fit->m);
  console.setColors(kGreen);
  console.printText("k1=");
  console.printNumber(fit->m);
  console.printText("/sec   sigma=");
  console.printNumber(fit->sigma);
  console.printText("     t(1/2)=");
  console.printNumber(halfTime);
  console.printText(" sec", Ending::LineEnd);
  return true;
}

bool secondOrder(ConsoleScreen& console, points::PointSet& p, float perUnit) {
  const float ao = p.header[0];
  const float bo = p.header[1];
  const bool equal = ao == bo;
  toLinearForm(p, perUnit, [&](int i) {
    if (!equal) return secondOrderY(p.x[i], ao, bo);
    const float y = equalConcentrationY(p.x[i]);
    console.printText("x(");
    console.printNumber(static_cast<float>(i));
    console.printText(")=");
    console.printNumber(p.x[i]);
    console.printText("y(");
    console.printNumber(static_cast<float>(i));
    console.printText(")=");
    console.printNumber(y, Ending::LineEnd);
    return y;
  });
  const std::optional<points::LineFit> fit = points::fitAndPlot(console, p);
  if (!fit) return false;
  // Both values before the line is begun: Ao = Bo = 0 divides by zero.
  const float k2 = perConcentration(fit->m, ao, bo);
  const float sigma = sigmaPerConcentration(fit->sigma, ao, bo);
  console.setColors(kGreen);
  console.printText("k2=");
  console.printNumber(k2);
  console.printText("l./mol. sec     sigma=");
  console.printNumber(sigma, Ending::LineEnd);
  return true;
}

bool zeroOrder(ConsoleScreen& console, points::PointSet& p, float perUnit) {
  toLinearForm(p, perUnit, [&](int i) { return p.x[i]; });
  const std::optional<points::LineFit> fit = points::fitAndPlot(console, p);
  if (!fit) return false;
  console.setColors(kGreen);
  console.printText("ko=");
  console.printNumber(fit->m);
  console.printText("/sec   sigma=");
  console.printNumber(fit->sigma, Ending::LineEnd);
  return true;
}

// One pass: the order question, the points, the fit, its plot and the constant.
PassEnd rateConstantsPass(ConsoleScreen& console) {
  // Below whatever the screen shows: the menu, or this item's last results.
  console.printText("Enter '1' for a first order rate calculation.", Ending::LineEnd);
  console.printText("Enter '2' for a second order rate calculation.", Ending::LineEnd);
  console.printText("Enter '3' for a zero order rate calculation.", Ending::LineEnd);
  const RateOrder order = rateOrderOf(console.inputNumber("", QuestionMark::Yes));

  introduce(console, order);
  const float perUnit = secondsPerUnit(console.inputText(kTimeUnitPrompt, QuestionMark::No));
  points::PointSet points;
  static constexpr points::PointSetUse kUses[] = {points::PointSetUse::FractionTime,
                                                  points::PointSetUse::FractionTimeWithAoBo,
                                                  points::PointSetUse::FractionTimeTypedOnly};
  if (!points::pointSetDialogue(console, kUses[static_cast<int>(order)], points))
    return PassEnd::Leave;
  static constexpr bool (*kOrders[])(ConsoleScreen&, points::PointSet&, float) = {
      firstOrder, secondOrder, zeroOrder};
  if (!kOrders[static_cast<int>(order)](console, points, perUnit)) return PassEnd::Leave;
  console.setColors(kWhite);
  return PassEnd::Prompt;
}

}  // namespace

void rateConstantsScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, rateConstantsPass);
}

}  // namespace titralon::kinetics
