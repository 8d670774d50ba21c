// SPDX-License-Identifier: MIT
// Menu item 2: length, area, volume, mass and pressure units.
#include <string>

#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"
#include "shell/table_lookup.h"
#include "units/other_units.h"
#include "units/screen_parts.h"
#include "units/screens.h"

namespace titralon::units {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{"Press 'c' to continue, press 'm' to return to main menu: ",
                               keys::kEitherC};

struct CategoryRow {
  std::string_view label, list;
};

constexpr CategoryRow kLegend[] = {
    {"        Length:", " A,  in,  ft,  m,  km,  mile,  light yr,  parsec"},
    {"          Area:", " barn,  sq cm,  sq in,  sq ft,  hectare,  acre,  sq km,  sq mi "},
    {"        Volume:", " cc,  qt,  L,  gal,  bu,  bbl(petr) "},
    {"Weight or Mass:", " au,  g,  lb,  kg,  ton "},
    {"      Pressure:", " Torr,  Pa,  lb/sq in,  ftH2O,  bar,  atm"},
};

void drawLegend(ConsoleScreen& console) {
  console.clearScreen();
  console.setColors(kLightRed);
  console.blankLine();
  console.printText("******************", Ending::LineEnd);
  console.printText("*UNIT CONVERSIONS*", Ending::LineEnd);
  console.printText("******************", Ending::LineEnd);
  console.setColors(kWhite);
  console.blankLine();
  console.blankLine();
  for (const CategoryRow& r : kLegend) {
    console.printText(r.label);
    console.toColumn(16);  // the 15-character label leaves the cursor there
    console.setColors(kLightRed);
    console.printText(r.list, Ending::LineEnd);
    // After the last row the colour stays light red through the blank lines.
    if (&r != &kLegend[std::size(kLegend) - 1]) console.setColors(kWhite);
  }
  console.blankLine();
  console.blankLine();
  console.blankLine();
  console.setColors(kWhite);
}

// One pass: legend, typed line, result or message.
PassEnd otherUnitsPass(ConsoleScreen& console) {
  drawLegend(console);
  printValueUnitsLegend(console);
  const auto [value, source, target] =
      console.promptedInput<float, std::string, std::string>("", QuestionMark::Yes);
  const Unit* from = findEntry(kUnits, &Unit::abbreviation, source);
  const Unit* to = findEntry(kUnits, &Unit::abbreviation, target);
  console.setColors(kWhite);

  // After a recognition message the key is awaited with no prompt line.
  if (!from || !to) {
    printNotRecognised(console, from ? target : source, "' , use abbreviations shown above");
    const std::string key = console.waitForKey();
    return key == "c" || key == "C" ? PassEnd::Repeat : PassEnd::Leave;
  }

  if (from->category != to->category) {
    console.printText("Can't convert a ");
    console.printText(from->category);
    console.printText(" into a ");
    console.printText(to->category, Ending::LineEnd);
  } else {
    console.blankLine();
    console.printNumber(value);
    console.printText(source);
    console.printText(" =");
    console.printNumber(convertUnit(value, *from, *to));
    console.printText(" ");
    console.printText(target, Ending::LineEnd);
  }
  console.blankLine();
  return PassEnd::Prompt;
}

}  // namespace

void otherUnitsScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, otherUnitsPass);
}

}  // namespace titralon::units
