#include "units/solvent_mixture.h"

#include <string>

#include "shell/checked.h"
#include "shell/console_screen.h"
#include "shell/palette.h"
#include "units/screen_parts.h"
#include "units/screens.h"

namespace titralon::units {

using namespace palette;

const Solvent* findSolvent(std::string_view symbol) {
  for (const Solvent& solvent : kSolvents)
    if (solvent.symbol == symbol) return &solvent;
  return nullptr;
}

const CompositionUnit* findCompositionUnit(std::string_view letter) {
  for (const CompositionUnit& unit : kCompositionUnits)
    if (unit.letter == letter) return &unit;
  return nullptr;
}

float compositionResult(int which, float percent, std::string_view unit, const Solvent& solvent1,
                        const Solvent& solvent2) {
  const double p = percent;
  const double q = 100.0 - p;
  const double d1 = solvent1.density, d2 = solvent2.density;
  const double m1 = solvent1.molarMass, m2 = solvent2.molarMass;
  double r = 0;
  if (unit == "v") {
    r = which == 0
            ? checkedDivide(100.0, p * d1 + q * d2) * p * d1
            : checkedDivide(100.0, m1 * (checkedDivide(p * d1, m1) + checkedDivide(q * d2, m2))) *
                  p * d1;
  } else if (unit == "w") {
    r = which == 0 ? checkedDivide(100.0, d1 * (checkedDivide(p, d1) + checkedDivide(q, d2))) * p
                   : checkedDivide(100.0, m1 * (checkedDivide(p, m1) + checkedDivide(q, m2))) * p;
  } else {
    r = which == 0
            ? checkedDivide(100.0, p * m1 + q * m2) * p * m1
            : checkedDivide(100.0, d1 * (checkedDivide(p * m1, d1) + checkedDivide(q * m2, d2))) *
                  p * m1;
  }
  return toSingle(r);
}

std::optional<Composition> convertComposition(float percent, std::string_view unit,
                                              const Solvent& solvent1, const Solvent& solvent2) {
  if (!findCompositionUnit(unit)) return std::nullopt;
  const float first = compositionResult(0, percent, unit, solvent1, solvent2);
  return Composition{first, compositionResult(1, percent, unit, solvent1, solvent2)};
}

namespace {

constexpr LegendColumns kLegendColumns{20, 40, 60};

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
  console.toColumn(kResultColumn);
  console.printText(" =");
  console.printNumber(value());
  console.printText(unitText, Ending::LineEnd);
}

// One pass: legend, the two typed lines, results or message; true to go again.
bool solventMixturePass(ConsoleScreen& console) {
  drawLegend(console);
  console.printText("Enter:");
  console.toColumn(7);  // already there
  console.setColors(kLightRed);
  console.printText(" solvent 1, solvent 2 ");
  console.toColumn(29);  // already there
  console.setColors(kWhite);
  console.printText(" (use above symbols)", Ending::LineEnd);
  const auto [symbol1, symbol2] =
      console.promptedInput<std::string, std::string>("", QuestionMark::Yes);

  console.printText("Enter:");
  console.toColumn(7);
  console.setColors(kGreen);
  console.printText(" % of solvent 1 (0 to 100), ");
  console.toColumn(35);  // already there
  console.setColors(kWhite);
  console.printText("unit  (w, v or m)", Ending::LineEnd);
  const auto [percent, unit] = console.promptedInput<float, std::string>("", QuestionMark::Yes);

  const Solvent* solvent1 = findSolvent(symbol1);
  const Solvent* solvent2 = findSolvent(symbol2);
  if (!solvent1) {
    printNotRecognised(console, symbol1, "' , use symbols shown above");
  } else if (!solvent2) {
    printNotRecognised(console, symbol2, "' , use symbols shown above");
  } else if (const CompositionUnit* texts = findCompositionUnit(unit)) {
    auto result = [&, &percent = percent, &unit = unit](int which) {
      return [&, which] { return compositionResult(which, percent, unit, *solvent1, *solvent2); };
    };
    console.blankLine();
    console.printNumber(percent);
    console.printText(texts->givenText);
    console.printText(solvent1->name);
    console.printText("/");
    console.printText(solvent2->name);
    printResult(console, result(0), texts->firstText);
    printResult(console, result(1), texts->secondText);
  }
  console.blankLine();
  return console.continuePrompt(prompts::kSolventMixture);
}

}  // namespace

void solventMixtureScreen(ConsoleScreen& console) {
  while (units::solventMixturePass(console)) {
  }
}

}  // namespace titralon::units
