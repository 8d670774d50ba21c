// SPDX-License-Identifier: MIT
// Menu item 18: the roots of a*x^2 + b*x + c = 0, real or complex.
#include "math/quadratic_equation.h"
#include "math/quadratic_solver.h"
#include "math/screens.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::math {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu ",
                               keys::kLowerC};

// One pass: a, b and c typed on one line, the two roots.
void quadraticEquationPass(ConsoleScreen& console) {
  console.setColors(kGreen);
  console.clearScreen();
  console.moveCursor(12, 1);
  console.printText("For a quadratic equation, ax^2+bx+c=0", Ending::LineEnd);
  console.setColors(kWhite);
  const auto [typedA, typedB, typedC] =
      console.promptedInput<float, float, float>("Enter a,b,c:", QuestionMark::No);
  // Coefficients whose squares leave single precision are scaled first: the
  // roots are the same, and the arithmetic can hold them.
  const auto [a, b, c] = scaledCoefficients(typedA, typedB, typedC);

  if (a == 0.0f) {
    console.setColors(kLightRed);
    console.printText("When a=0 it's not a quadratic equation", Ending::LineEnd);
    console.setColors(kWhite);
  } else if (const float d = discriminant(a, b, c); d < 0.0f) {
    console.printText("Roots are imaginary", Ending::LineEnd);
    console.printText("First root is, x=");
    const float real = complexRealPart(a, b);
    console.printNumber(real);
    console.printText("+");
    const float imaginary = complexImaginaryPart(a, b, c);
    console.printNumber(imaginary);
    console.printText("i", Ending::LineEnd);
    // No "+" here: the sign shown is the number's own.
    console.printText("Second root is, x=");
    console.printNumber(real);
    console.printNumber(-imaginary);
    console.printText("i", Ending::LineEnd);
  } else {
    // Each root without cancellation: the textbook formula alone prints 0
    // for the small root of x^2 - 10000 x + 1 = 0.
    console.blankLine();
    console.printText("First root is, x=");
    console.printNumber(stableRootPlus(a, b, c), Ending::LineEnd);
    console.printText("Second root is, x=");
    console.printNumber(stableRootMinus(a, b, c), Ending::LineEnd);
  }

  console.blankLine();
}

}  // namespace

void quadraticEquationScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, quadraticEquationPass);
}

}  // namespace titralon::math
