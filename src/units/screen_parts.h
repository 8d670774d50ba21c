// SPDX-License-Identifier: MIT
#pragma once

// Legend rows and messages the unit-conversion screens share.

#include <string_view>

namespace titralon {

class ConsoleScreen;

// Pieces the unit-conversion screens share.
namespace units {

// Where the legend's columns start: the left entry's symbol, the right
// entry's name and the right entry's symbol (the left name starts at 1).
struct LegendColumns {
  int leftSymbol;
  int rightName;
  int rightSymbol;
};

// One two-column legend row, as printed: the texts keep their blanks.
struct LegendRow {
  std::string_view leftName, leftSymbol, rightName, rightSymbol;
};

// One legend row: names in white, symbols in light red, each at its column,
// then a line end and white again.
void printLegendRow(ConsoleScreen& console, const LegendColumns& columns, const LegendRow& row);

// A legend row with the left entry only.
void printLegendRow(ConsoleScreen& console, const LegendColumns& columns, std::string_view name,
                    std::string_view symbol);

// "Enter:" and, on the row below from column 6, "  num. value" in green and
// " , unit , new unit" in light red; white again afterwards.
void printValueUnitsLegend(ConsoleScreen& console);

// "I don't recognize '", the text as typed, then the tail (for instance
// "' , use abbreviations shown above"), with a line end.
void printNotRecognised(ConsoleScreen& console, std::string_view typed, std::string_view tail);

}  // namespace units
}  // namespace titralon
