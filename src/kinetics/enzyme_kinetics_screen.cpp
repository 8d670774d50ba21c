// SPDX-License-Identifier: MIT
// Menu item 17: Vmax and Km, or Vmax and Ki with a competitive inhibitor,
// from a Lineweaver-Burk plot of initial velocities against substrate
// concentrations.
#include <array>
#include <span>
#include <string_view>

#include "kinetics/enzyme_kinetics.h"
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

// clang-format off
constexpr std::array<std::string_view, 8> kPlainIntroduction = {
    "For the equation 1/Vo = Km/Vmax[S]  + 1/Vmax ",
    "",
    "      where Vo is the initial velocity,",
    "      Km is the Michaelis-Menten constant,",
    "      Vmax is the maximum initial velocity,",
    "      and [S] is the substrate concentration,",
    "",
    "calculates Km and Vmax from Vo and [S] values.",
};
constexpr std::array<std::string_view, 10> kInhibitorIntroduction = {
    "For the equation 1/Vo = (Km/Vmax)(1+[I]/Ki) + 1/Vmax ",
    "",
    "      where Vo is the initial velocity,",
    "      Km is the Michaelis-Menten constant,",
    "      Vmax is the maximum initial velocity,",
    "      [S] is the substrate concentration,",
    "      [I] is the inhibitor concentration,",
    "      and Ki is the inhibitor constant, Ki=[E][I] /[EI]",
    "",
    "calculates Ki from Km, [I] and from Vo and [S] values.",
};
// clang-format on

// False when the points could not be loaded or no line goes through them:
// back to the main menu.
bool calculate(ConsoleScreen& console, EnzymeChoice choice) {
  const bool inhibitor = choice == EnzymeChoice::Inhibitor;
  const std::span<const std::string_view> introduction =
      inhibitor ? std::span<const std::string_view>(kInhibitorIntroduction) : kPlainIntroduction;
  console.setColors(kLightBlue);
  for (std::string_view line : introduction) console.printText(line, Ending::LineEnd);
  console.setColors(kWhite);
  points::PointSet p;
  if (!points::pointSetDialogue(console,
                                inhibitor ? points::PointSetUse::VelocitySubstrateWithKmI
                                          : points::PointSetUse::VelocitySubstrate,
                                p))
    return false;
  for (int i = 1; points::inSet(i, p.count); ++i) {
    p.y[i] = reciprocal(p.vo[i]);
    p.x[i] = reciprocal(p.s[i]);
  }
  const std::optional<points::LineFit> fit = points::fitAndPlot(console, p);
  if (!fit) return false;
  // Both constants before the line is begun, so one that fails (b = 0, or an
  // apparent Km equal to the typed one) leaves no part of the result.
  const float vmax = maximumVelocity(*fit);
  const float constant =
      inhibitor ? inhibitorConstant(*fit, p.header[0], p.header[1]) : michaelisConstant(*fit);
  console.setColors(kGreen);
  console.printText("Vmax=");
  console.printNumber(vmax);
  if (inhibitor) {
    console.printText("   Ki=");
    console.printNumber(constant, Ending::LineEnd);
  } else {
    // No line end: the prompt follows on this line when it fits.
    console.printText("   Km=");
    console.printNumber(constant);
  }
  return true;
}

// One pass: the two choices, the points, the fit, its plot and the constants.
PassEnd enzymeKineticsPass(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(10, 1);
  console.printText("Enter '1' for a Lineweaver-Burk plot.", Ending::LineEnd);
  console.printText("Enter '2' for a Lineweaver-Burk plot with a competitive inhibitor.",
                    Ending::LineEnd);
  const EnzymeChoice choice = enzymeChoiceOf(console.inputNumber("", QuestionMark::Yes));
  if (choice != EnzymeChoice::None && !calculate(console, choice)) return PassEnd::Leave;
  console.setColors(kWhite);
  return PassEnd::Prompt;
}

}  // namespace

void enzymeKineticsScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, enzymeKineticsPass);
}

}  // namespace titralon::kinetics
