// SPDX-License-Identifier: MIT
// Menu item 11: the missing quantity of ROH + B <===> RO- + BH+.
#include "equilibrium/screens.h"
#include "equilibrium/weak_acid_weak_base.h"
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

constexpr int kTitleRow = 10;

// One computed quantity after two empty lines: the label, the value, the line end.
void resultLine(ConsoleScreen& console, const char* label, float (*compute)(const WeakBaseValues&),
                const WeakBaseValues& v) {
  console.blankLine();
  console.blankLine();
  console.printText(label);
  console.printNumber(compute(v), Ending::LineEnd);
}

void solve(ConsoleScreen& console, const WeakBaseValues& v) {
  switch (weakBaseUnknown(v)) {
    case WeakBaseUnknown::Ka:
      resultLine(console, "KA = ", weakBaseKa, v);
      return;
    case WeakBaseUnknown::Kb:
      resultLine(console, "Kb = ", weakBaseKb, v);
      return;
    case WeakBaseUnknown::Acid:
      resultLine(console, "ROH = ", weakBaseAcid, v);
      return;
    case WeakBaseUnknown::Base:
      resultLine(console, "B = ", weakBaseBase, v);
      return;
    case WeakBaseUnknown::Anion: {
      // The minus-sign root first; no test of a or of the discriminant. The
      // second line stays open: the empty line before the prompt ends it.
      console.printText("[RO-] = ");
      console.printNumber(weakBaseRootMinus(v));
      console.printText("    or", Ending::LineEnd);
      console.blankLine();
      console.blankLine();
      console.printText("[RO-] = ");
      console.printNumber(weakBaseRootPlus(v));
      return;
    }
  }
}

// One pass: the reaction, the five values typed on one line, the missing one.
void weakAcidWeakBasePass(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(kTitleRow);
  console.setColors(kLightBlue);
  console.printText("For the reaction: ROH + B <===> RO- + BH+", Ending::LineEnd);
  console.printText("where [ROH] is limiting,", Ending::LineEnd);
  console.blankLine();
  console.setColors(kWhite);
  console.printText("Enter: ", Ending::LineEnd);
  console.setColors(kRed);
  console.printText("Ka , Kb , [ROH]stoi , [B]stoi , [RO-]", Ending::LineEnd);
  console.setColors(kWhite);
  console.printText("leaving blank the variable to be calculated", Ending::LineEnd);
  const auto [ka, kb, acid, base, anion] =
      console.promptedInput<float, float, float, float, float>("", QuestionMark::Yes);

  console.setColors(kGreen);
  solve(console, {ka, kb, acid, base, anion});

  console.setColors(kWhite);
  console.blankLine();
}

}  // namespace

void weakAcidWeakBaseScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, weakAcidWeakBasePass);
}

}  // namespace titralon::equilibrium
