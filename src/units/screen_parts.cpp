// SPDX-License-Identifier: MIT
// Legend rows and messages the unit-conversion screens share.
#include "units/screen_parts.h"

#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::units {

using namespace palette;

// The left name is printed in whatever colours are current on entry, so the caller must arrive in
// white; each row ends by setting white again for the next one. A text must also end before the
// next column, or toColumn moves on to a new row.
void printLegendRow(ConsoleScreen& console, const LegendColumns& columns, const LegendRow& row) {
  console.printText(row.leftName);
  console.toColumn(columns.leftSymbol);
  console.setColors(kLightRed);
  console.printText(row.leftSymbol);
  console.toColumn(columns.rightName);
  console.setColors(kWhite);
  console.printText(row.rightName);
  console.toColumn(columns.rightSymbol);
  console.setColors(kLightRed);
  console.printText(row.rightSymbol, Ending::LineEnd);
  console.setColors(kWhite);
}

void printLegendRow(ConsoleScreen& console, const LegendColumns& columns, std::string_view name,
                    std::string_view symbol) {
  // Uses only leftSymbol of the columns, so the other two may hold anything here.
  console.printText(name);
  console.toColumn(columns.leftSymbol);
  console.setColors(kLightRed);
  console.printText(symbol, Ending::LineEnd);
  console.setColors(kWhite);
}

void printValueUnitsLegend(ConsoleScreen& console) {
  console.printText("Enter:");
  console.toColumn(6);  // the cursor stands at 7: a new row and 5 blanks
  console.setColors(kGreen);
  console.printText("  num. value");
  // The twelve characters printed from column 6 fill columns 6 to 17, which leaves the cursor at
  // 18.
  console.toColumn(18);  // already there
  console.setColors(kLightRed);
  console.printText(" , unit , new unit", Ending::LineEnd);
  console.setColors(kWhite);
}

void printNotRecognised(ConsoleScreen& console, std::string_view typed, std::string_view tail) {
  console.printText("I don't recognize '");
  console.printText(typed);
  // The tail has to bring the closing quote, since nothing here prints one.
  console.printText(tail, Ending::LineEnd);
}

}  // namespace titralon::units
