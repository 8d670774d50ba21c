// SPDX-License-Identifier: MIT
// showRecord: one compound on one screen, shared by the search and the editing.
#include <string>

#include "compounds/compound_screens.h"
#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

constexpr int kPairedLabelColumn = 30;
constexpr int kPairedValueColumn = 48;
constexpr int kValueColumn = 9;
constexpr int kLongLabelValueColumn = 13;
constexpr int kLastRowBeforePause = 20;

// "To see the rest of <name> data, press any key", then a key.
void pause(ConsoleScreen& console, const CompoundRecord& r) {
  console.setColors(kCyan, kRed);
  console.printText("To see the rest of ");
  console.printText(r.field(1));
  console.printText(" data, press any key", Ending::LineEnd);
  console.waitForKey();
  console.setColors(kWhite, kBlack);
}

// Label n in its colours, column positioning, field n in its colours.
void labelled(ConsoleScreen& console, const CompoundRecord& r, int n, int fg, int labelBg,
              int valueColumn) {
  console.setColors(fg, labelBg);
  console.printText(fieldLabel(n));
  console.toColumn(valueColumn);
  console.setColors(fg, kBlack);
  console.printText(r.field(n));
}

// Two labelled fields on one row: the first label from column 1, the second
// at column 30, their values at columns 9 and 48.
void pairRow(ConsoleScreen& console, const CompoundRecord& r, int left, int right, int fg,
             int labelBg) {
  labelled(console, r, left, fg, labelBg, kValueColumn);
  console.toColumn(kPairedLabelColumn);
  labelled(console, r, right, fg, labelBg, kPairedValueColumn);
  console.printText("", Ending::LineEnd);
}

}  // namespace

std::string showRecord(ConsoleScreen& console, const CompoundRecord& r) {
  bool paused = false;
  console.clearScreen();
  console.blankLine();

  console.setColors(kCyan, kRed);
  console.printText(r.field(1));
  console.toColumn(Grid::kCols);
  console.printText("", Ending::LineEnd);

  console.setColors(kYellow, kBlack);
  console.printText(r.field(2));
  console.toColumn(kPairedLabelColumn);
  labelled(console, r, 3, kYellow, kBrown, kPairedValueColumn);
  console.printText("", Ending::LineEnd);
  pairRow(console, r, 4, 6, kYellow, kBrown);
  pairRow(console, r, 7, 5, kYellow, kBrown);
  pairRow(console, r, 8, 9, kGreen, kRed);
  for (int n = 10; n <= 13; ++n) {
    labelled(console, r, n, kLightRed, kBlue, kValueColumn);
    console.printText("", Ending::LineEnd);
  }

  if (console.cursorRow() > kLastRowBeforePause) {
    paused = true;
    pause(console, r);
  }
  labelled(console, r, 14, kLightBlue, kBlue, kLongLabelValueColumn);
  console.printText("", Ending::LineEnd);
  if (console.cursorRow() > kLastRowBeforePause && !paused) pause(console, r);

  console.setColors(kBlack, kWhite);
  console.printText(fieldLabel(15));
  console.toColumn(kLongLabelValueColumn);
  console.setColors(kWhite, kBlack);
  console.printText(r.field(15), Ending::LineEnd);

  console.setColors(kCyan, kRed);
  console.printText("Press any key to continue");
  console.toColumn(Grid::kCols);
  console.printText("", Ending::LineEnd);
  std::string key = console.waitForKey();
  console.setColors(kWhite, kBlack);
  return key;
}

}  // namespace titralon::compounds
