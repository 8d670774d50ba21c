// SPDX-License-Identifier: MIT
// Menu item 1: energy and spectroscopic units, through joules per mole.
#include <string>

#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"
#include "units/energy_units.h"
#include "units/screen_parts.h"
#include "units/screens.h"

namespace titralon::units {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu: ",
                               keys::kEitherC};

constexpr LegendColumns kLegendColumns{20, 45, 65};

constexpr LegendRow kLegend[] = {
    {"UNIT", "ABBREVIATION", "UNIT", "ABBREVIATION"},
    {"====", "============", "====", "============"},
    {"Calories", "cal", "Liter-atm.", "l atm"},
    {"Kilocalories", "kcal", "          ", "     "},
    {"Joules", "J", "    ", "     "},
    {"Kilojoules", "kJ", "nm", "nm"},
    {"electron volts", "eV", "cm -1", "K"},
    {"Kilowatt-hours", "kW hr", "Hz    ", "Hz     "},
};

// Clears the screen first, so each pass starts from the same layout. The last two units are
// printed apart from the table because they fill only the left-hand pair of columns.
void drawLegend(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(10, 1);
  console.toColumn(25);
  console.printText("Energy and Spectroscopy Units", Ending::LineEnd);
  console.blankLine();
  for (const LegendRow& r : kLegend) printLegendRow(console, kLegendColumns, r);
  printLegendRow(console, kLegendColumns, "Horsepower-hours", "hp hr");
  printLegendRow(console, kLegendColumns, "Foot pounds", "ft lb  ");
}

// One pass: legend, typed line, result or message.
void energyUnitsPass(ConsoleScreen& console) {
  drawLegend(console);
  console.blankLine();
  console.blankLine();
  console.blankLine();
  printValueUnitsLegend(console);
  // The prompt text is empty because printValueUnitsLegend has already written above the input
  // what to type.
  const auto [value, source, target] =
      console.promptedInput<float, std::string, std::string>("", QuestionMark::Yes);

  // Unrecognised names do not stop the conversion: they come back as null units, which the
  // branches below test before result is used.
  const EnergyConversion c = convertEnergy(value, source, target);
  // With either name left empty, neither a result nor a message appears, and the pass goes
  // straight to its closing blank line.
  if (!source.empty() && !target.empty()) {
    // The source is tested first, so when both names are unknown only the source is reported.
    if (!c.source) {
      printNotRecognised(console, source, "' , use abbreviations shown above");
    } else if (!c.target) {
      printNotRecognised(console, target, "' , use abbreviations shown above");
    } else {
      console.blankLine();
      console.printNumber(value);
      // Names are printed as typed and the labels follow them: 1 eV to kJ shows "/mole" after kJ
      // and nothing after eV.
      console.printText(source);
      console.printText(c.sourceLabel);
      console.printText(" =");
      console.printNumber(c.result());
      console.printText(target);
      console.printText(c.targetLabel, Ending::LineEnd);
    }
  }
  console.blankLine();
}

}  // namespace

// The pass returns nothing, so repeating or leaving is settled by repeatScreen with the keys in
// kEndPrompt.
void energyUnitsScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, energyUnitsPass);
}

}  // namespace titralon::units
