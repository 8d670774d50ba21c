// SPDX-License-Identifier: MIT
// Menu item 10: the missing quantity of ROH + OH- <===> RO-.
#include "equilibrium/screens.h"
#include "equilibrium/weak_acid_strong_base.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::equilibrium {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu ",
                               keys::kLowerC};

constexpr int kWarningColumn = 25;

// The warning for a given [RO-] larger than a stoichiometric amount, at
// column 25 of the line after the result.
void warn(ConsoleScreen& console, const char* warning) {
  console.toColumn(kWarningColumn);
  console.printText(warning, Ending::LineEnd);
}

// Leaves the limiting message readable until a key is pressed; the pass then
// starts again.
void notLimiting(ConsoleScreen& console) {
  console.blankLine();
  console.printText("[ROH] must be limiting!  ([ROH] must be less than [OH-])", Ending::LineEnd);
  console.waitForKey();
}

// One root line: "[RO-] = " x "   [RO-]/[ROH] =" ratio.
void rootLine(ConsoleScreen& console, const StrongBaseValues& v, const AnionRoot& x) {
  console.printText("[RO-] = ");
  console.printNumber(x.printed);
  console.printText("   [RO-]/[ROH] =");
  console.printNumber(anionRatio(v, x));
}

// Carries out one case; false when the pass must start again at once.
bool solve(ConsoleScreen& console, const StrongBaseValues& v) {
  switch (strongBaseUnknown(v)) {
    case StrongBaseUnknown::Ka:
      if (!acidIsLimiting(v)) {
        notLimiting(console);
        return false;
      }
      console.printText("Ka= ");
      console.printNumber(strongBaseKa(v), Ending::LineEnd);
      if (v.anion > v.acid || v.anion > v.hydroxide)
        warn(console, "S*I*C*K*O  (Silly Input Causes Krazy Output)");
      return true;

    case StrongBaseUnknown::Acid:
      console.printText("[ROH]= ");
      console.printNumber(strongBaseAcid(v), Ending::LineEnd);
      if (v.anion > v.hydroxide)
        warn(console, "GARBLE  (Goofy Arguments Return Bizarre, Laughable Estimates)");
      return true;

    case StrongBaseUnknown::Hydroxide:
      console.printText("[OH-]= ");
      console.printNumber(strongBaseHydroxide(v), Ending::LineEnd);
      if (v.anion > v.acid) warn(console, "F*I*G*O (Foolish Input - Garbage Output)");
      return true;

    case StrongBaseUnknown::Anion: {
      if (!acidIsLimiting(v)) {
        notLimiting(console);
        return false;
      }
      if (anionRootsAreImaginary(v)) {
        console.printText("Roots are imaginary", Ending::LineEnd);
        return true;
      }
      const AnionRoot x1 = anionRootPlus(v);
      console.blankLine();
      console.blankLine();
      rootLine(console, v, x1);
      console.printText("    or", Ending::LineEnd);
      const AnionRoot x2 = anionRootMinus(v);
      rootLine(console, v, x2);
      console.printText("", Ending::LineEnd);
      return true;
    }
  }
  return true;
}

// One pass: the reaction, the four values typed on one line, the missing one;
// when [ROH] is not limiting the pass starts again at once.
PassEnd weakAcidStrongBasePass(ConsoleScreen& console) {
  console.clearScreen();
  console.setColors(kLightBlue);
  console.blankLine();
  console.blankLine();
  console.blankLine();
  console.printText("For the reaction: ROH + OH- <===> RO-", Ending::LineEnd);
  console.printText("where [ROH] is limiting,", Ending::LineEnd);
  console.blankLine();
  console.setColors(kWhite);
  console.printText("Enter: ", Ending::LineEnd);
  console.setColors(kRed);
  console.printText("Ka , [ROH]stoi , [OH-]stoi , [RO-]", Ending::LineEnd);
  console.setColors(kWhite);
  console.printText("leaving blank the variable to be calculated", Ending::LineEnd);
  const auto [ka, acid, hydroxide, anion] =
      console.promptedInput<float, float, float, float>("", QuestionMark::Yes);

  console.setColors(kGreen);
  if (!solve(console, {ka, acid, hydroxide, anion})) return PassEnd::Repeat;

  console.setColors(kWhite);
  console.blankLine();
  return PassEnd::Prompt;
}

}  // namespace

void weakAcidStrongBaseScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, weakAcidStrongBasePass);
}

}  // namespace titralon::equilibrium
