// SPDX-License-Identifier: MIT
// Adding compounds: data entry of a new compound at the end of the chain,
// and the question whether to add another.
#include <span>
#include <string>
#include <string_view>

#include "compounds/compound_screens.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

// After a compound is added, two lines: "a" or "A" adds another, "c" or
// "C" returns to the compounds file's start, every other key to the main
// menu.
constexpr std::string_view kAddAnotherCompound[] = {
    "Press 'a' to add another cpd, press to 'c' to return to  Compounds file,",
    "press 'm' to return to main menu "};
constexpr std::span<const std::string_view> kAddAnotherKeys = keys::kEitherA;
constexpr std::span<const std::string_view> kCompoundsFileKeys = keys::kEitherC;

// Makes room for one more compound: past full files (the next file of the
// chain starting anew when it does not exist), then after the last compound.
void placeNewCompound(ConsoleScreen& console, CompoundsFile& file) {
  if (walkChain(console, file, [] { return true; }) == WalkEnd::NewFile) {
    file.startNewFile();
    return;
  }
  ++file.count;
  file.current = file.count;
}

// Data entry of the compound at `current`, the question, the save; then
// another compound, or where the key leads.
Next enterAndAsk(ConsoleScreen& console, CompoundsFile& file) {
  for (;;) {
    enterRecord(console, file);
    console.setColors(kBlack, kWhite);
    console.blankLine();
    for (std::string_view line : kAddAnotherCompound) console.printText(line);
    console.toColumn(Grid::kCols);
    console.printText("", Ending::LineEnd);
    const std::string key = console.waitForKey();
    saveWithUser(console, file);
    console.setColors(kWhite, kBlack);
    if (isOneOf(key, kCompoundsFileKeys)) return Next::CompoundsScreen;
    if (!isOneOf(key, kAddAnotherKeys)) return Next::MainMenu;
    placeNewCompound(console, file);
  }
}

}  // namespace

void enterRecord(ConsoleScreen& console, CompoundsFile& file) {
  console.clearScreen();
  console.setColors(kWhite);
  for (int i = 0; i < 3; ++i) console.blankLine();
  console.printText("             DATA ENTRY", Ending::LineEnd);
  console.printText("             __________", Ending::LineEnd);
  console.blankLine();
  console.printText("Enter data as prompted", Ending::LineEnd);
  CompoundRecord& r = file.currentRecord();
  for (int n = 1; n <= kFieldCount; ++n) {
    console.setColors(kGreen);
    console.printText(fieldLabel(n), Ending::LineEnd);
    console.setColors(kWhite);
    r.field(n) = console.lineInput("");
  }
}

Next addCompounds(ConsoleScreen& console, CompoundsFile& file) {
  placeNewCompound(console, file);
  return enterAndAsk(console, file);
}

Next startNewFileEntry(ConsoleScreen& console, CompoundsFile& file) {
  file.startNewFile();
  return enterAndAsk(console, file);
}

}  // namespace titralon::compounds
