// SPDX-License-Identifier: MIT
// Menu item 19: the least-squares line through typed or loaded (x, y) pairs,
// its rough plot, and the line evaluated for a given x or y.
#include "math/least_squares_line.h"
#include "math/screens.h"
#include "points/line_fit_screen.h"
#include "points/point_set_screen.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::math {

using namespace palette;
using points::LineFit;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu",
                               keys::kLowerC};

constexpr int kInstructionColumn = 60;

void printResult(ConsoleScreen& console, const LineFit& fit) {
  console.setColors(kGreen);
  console.printText("The slope, m=");
  console.printNumber(fit.m);
  console.printText(",");
  console.printText(" sigma=");
  if (const std::optional<float> percent = sigmaPercent(fit)) {
    console.printNumber(fit.sigma);
    console.printText("(");
    console.printNumber(*percent);
    console.printText("%)", Ending::Zone);
  } else {
    console.printNumber(fit.sigma, Ending::Zone);
  }
  console.printText("The intercept, b=");
  console.printNumber(fit.b, Ending::LineEnd);
}

// "y" gives y for a typed x, "x" gives x for a typed y; any other answer leaves.
void evaluationLoop(ConsoleScreen& console, const LineFit& fit) {
  for (;;) {
    console.setColors(kWhite);
    console.printText("To calculate a y value from an x value enter 'y'.");
    console.toColumn(kInstructionColumn);
    console.printText("To continue press", Ending::LineEnd);
    console.printText("To calculate an x value from a y value enter 'x'.");
    console.toColumn(kInstructionColumn);
    console.printText("'enter'.", Ending::LineEnd);
    const std::string answer = console.inputText("(y/x/?)", QuestionMark::Yes);
    if (answer == "y") {
      const float x = console.inputNumber(" Enter x value:", QuestionMark::No);
      console.printText("When x=");
      console.printNumber(x);
      console.printText(", y=");
      console.printNumber(yAt(fit, x), Ending::LineEnd);
    } else if (answer == "x") {
      const float y = console.inputNumber(" Enter y value:", QuestionMark::No);
      if (const std::optional<float> x = xAt(fit, y)) {
        console.printText("When y=");
        console.printNumber(y);
        console.printText(", x=");
        console.printNumber(*x, Ending::LineEnd);
      } else {
        console.setColors(kLightRed);
        console.printText("The slope is 0: no x can be found from y.", Ending::LineEnd);
      }
    } else {
      return;
    }
  }
}

// One pass: the points, the fit, its plot, the line and its evaluation.
PassEnd leastSquaresLinePass(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(10, 1);
  console.setColors(kGreen);
  console.printText(
      "For an equation, y=mx +b, calculates the least squares slope, m, the intercept,b",
      Ending::LineEnd);
  console.printText("and gives a rough plot of the data.", Ending::LineEnd);
  console.setColors(kWhite);
  points::PointSet points;
  if (!points::pointSetDialogue(console, points::PointSetUse::XYPairs, points))
    return PassEnd::Leave;
  const std::optional<LineFit> fit = points::fitAndPlot(console, points);
  if (!fit) return PassEnd::Leave;
  printResult(console, *fit);
  evaluationLoop(console, *fit);
  console.blankLine();
  return PassEnd::Prompt;
}

}  // namespace

void leastSquaresLineScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, leastSquaresLinePass);
}

}  // namespace titralon::math
