// SPDX-License-Identifier: MIT
// Menu item 5: weight, volume and mole percent of a binary solvent mixture.
#include <string>

#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"
#include "shell/table_lookup.h"
#include "units/screen_parts.h"
#include "units/screens.h"
#include "units/solvent_mixture.h"

namespace titralon::units {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu: ",
                               keys::kLowerC};

// The longest left name, "tert.butyl alcohol", has 18 characters and leaves the cursor at 19, just
// short of column 20. A name of 20 characters or more would push its symbol onto a new row.
constexpr LegendColumns kLegendColumns{20, 40, 60};

// Kept apart from kSolvents, so a solvent added there appears in the legend only if it is added
// here too. The letters must match its symbols in case as well: "D" and "d" are different
// solvents.
constexpr LegendRow kLegend[] = {
    {"Solvent", "Symbol", "Solvent", "Symbol"},
    {"=======", "======", "=======", "======"},
    {"Acetic acid", "   A", "ethylene glycol", "  g"},
    {"acetone", "   a", "formic acid", "  f"},
    {"acetonitrile", "   n", "methanol", "  m"},
    {"tert.butyl alcohol", "   b", "sulfuric acid", "  s"},
    {"Dimethylsulfoxide", "   D", "tetrahydrofuran", "  t"},
    {"dioxane", "   d", "urea", "  u"},
    {"ethanol", "   e", "water", "  w"},
};

constexpr int kResultColumn = 55;

void drawLegend(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(10, 1);
  console.printText("Converts between wt%, vol%, and mol% ", Ending::LineEnd);
  console.printText("of binary mixtures of the folowing solvents:", Ending::LineEnd);
  console.blankLine();
  for (const LegendRow& r : kLegend) printLegendRow(console, kLegendColumns, r);
  console.setColors(kWhite);
  console.blankLine();
}

// " =", the value and its unit text, from column 55 (a new row when the
// cursor is already past it). The value is computed after " =" is printed.
template <class Compute>
void printResult(ConsoleScreen& console, Compute value, std::string_view unitText) {
  // The first result continues the line with the given percentage; the second starts on a fresh
  // row, and the shared column puts it right below the first.
  console.toColumn(kResultColumn);
  console.printText(" =");
  console.printNumber(value());
  console.printText(unitText, Ending::LineEnd);
}

// One pass: legend, the two typed lines, results or message.
void solventMixturePass(ConsoleScreen& console) {
  drawLegend(console);
  console.printText("Enter:");
  console.toColumn(7);  // already there
  console.setColors(kLightRed);
  console.printText(" solvent 1, solvent 2 ");
  console.toColumn(29);  // already there
  console.setColors(kWhite);
  console.printText(" (use above symbols)", Ending::LineEnd);
  // Both symbols come from one typed line and are looked up only after the second line is entered,
  // so a wrong symbol is reported after the percentage and unit have been typed.
  const auto [symbol1, symbol2] =
      console.promptedInput<std::string, std::string>("", QuestionMark::Yes);

  console.printText("Enter:");
  console.toColumn(7);
  console.setColors(kGreen);
  console.printText(" % of solvent 1 (0 to 100), ");
  // The 28 characters printed from column 7 end at column 34.
  console.toColumn(35);  // already there
  console.setColors(kWhite);
  console.printText("unit  (w, v or m)", Ending::LineEnd);
  const auto [percent, unit] = console.promptedInput<float, std::string>("", QuestionMark::Yes);

  const Solvent* solvent1 = findEntry(kSolvents, &Solvent::symbol, symbol1);
  const Solvent* solvent2 = findEntry(kSolvents, &Solvent::symbol, symbol2);
  // The checks run in order and stop at the first failure: with two unknown symbols only the first
  // is named. The solvent pointers are dereferenced only in the last branch, where both are known
  // to be non-null.
  if (!solvent1) {
    printNotRecognised(console, symbol1, "' , use symbols shown above");
  } else if (!solvent2) {
    printNotRecognised(console, symbol2, "' , use symbols shown above");
  } else if (const CompositionUnit* texts =
                 findEntry(kCompositionUnits, &CompositionUnit::letter, unit)) {
    // Calling result(0) or result(1) computes nothing yet; it returns a function that printResult
    // calls when it needs the number. The inner lambda copies which, because that parameter is
    // gone once the outer call returns. The other values are references to locals of this pass, so
    // the returned function must not outlive it.
    auto result = [&, &percent = percent, &unit = unit](int which) {
      return [&, which] { return compositionResult(which, percent, unit, *solvent1, *solvent2); };
    };
    console.blankLine();
    console.printNumber(percent);
    console.printText(texts->givenText);
    console.printText(solvent1->name);
    console.printText("/");
    console.printText(solvent2->name);
    // The index and the text must stay paired: for "v", 0 is weight % with firstText and 1 is mole
    // % with secondText.
    printResult(console, result(0), texts->firstText);
    printResult(console, result(1), texts->secondText);
  }
  console.blankLine();
}

}  // namespace

void solventMixtureScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, solventMixturePass);
}

}  // namespace titralon::units
