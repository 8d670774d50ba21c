// SPDX-License-Identifier: MIT
// Menu item 25: formula weight and percent composition.
#include <string>
#include <variant>

#include "formula/formula_weight.h"
#include "formula/screens.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::formula {

namespace {

using namespace palette;

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu",
                               keys::kEitherC};

constexpr std::string_view kStars = "**********************************";

// Draws the title and the examples and reads one formula (row 11).
std::string askFormula(ConsoleScreen& c) {
  c.clearScreen();
  c.blankLine();
  c.blankLine();
  c.setColors(kBrown, kBlack);
  c.printText(kStars, Ending::LineEnd);
  c.setColors(kLightGreen, kBrown);
  c.printText(" FORMULA WEIGHT AND % COMPOSITION ");
  c.toColumn(35);
  c.setColors(kBrown, kBlack);
  c.blankLine();
  c.printText(kStars, Ending::LineEnd);
  c.setColors(kGreen);
  c.blankLine();
  c.blankLine();
  c.printText("Enter a molecular formula, e.g.");
  c.toColumn(33);
  c.setColors(kYellow);
  c.printText("C2H4O2", Ending::LineEnd);
  c.setColors(kGreen);
  c.printText("or a condensed structural formula e.g.");
  c.toColumn(40);
  c.setColors(kYellow);
  c.printText("CH3COOH ");
  c.toColumn(48);
  c.setColors(kGreen);
  c.printText(":", Ending::LineEnd);
  c.blankLine();
  return c.inputText("", QuestionMark::Yes);
}

// A failure the user can correct: the message, then any key to try again.
void reportRetry(ConsoleScreen& c, std::string_view message) {
  c.setColors(kGreen);
  c.printText(message, Ending::LineEnd);
  c.printText("Press any key to continue", Ending::LineEnd);
  c.waitForKey();
}

// One formula, from the question to its results; a failure the user can
// correct asks again at once, a count that is too long leaves.
PassEnd oneFormula(ConsoleScreen& c) {
  ParseResult parsed = parseFormula(askFormula(c));
  if (const auto* failure = std::get_if<ParseFailure>(&parsed)) {
    if (failure->kind != ParseFailureKind::CountTooLong) {
      reportRetry(c, failure->message);
      return PassEnd::Repeat;
    }
    c.setColors(kGreen);
    c.printText(failure->message, Ending::LineEnd);
    c.blankLine();
    c.blankLine();
    c.blankLine();
    c.printText("Press any key to continue.", Ending::LineEnd);
    c.waitForKey();
    return PassEnd::Leave;
  }
  auto computed = computeComposition(std::get<std::vector<FormulaEntry>>(std::move(parsed)));
  if (const auto* unknown = std::get_if<UnknownSymbol>(&computed)) {
    reportRetry(c, "I DON'T RECOGNIZE ELEMENT " + unknown->symbol);
    return PassEnd::Repeat;
  }
  const Composition& result = std::get<Composition>(computed);
  c.setColors(kLightGreen);
  c.printText("M.W.=");
  c.printNumber(result.weight, Ending::LineEnd);
  c.blankLine();
  for (const ElementShare& share : result.shares) {
    c.printText("%" + share.symbol + "=");
    c.printNumber(share.percent, Ending::LineEnd);
  }
  c.blankLine();
  c.blankLine();
  return PassEnd::Prompt;
}

}  // namespace

void formulaWeightScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, oneFormula);
}

}  // namespace titralon::formula
