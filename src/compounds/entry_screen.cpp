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
#include "shell/unsaved_entry.h"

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
// Returns its number, the dialogue's `current`.
int placeNewCompound(ConsoleScreen& console, Chain& chain) {
  CompoundsFile& file = chain.file();
  if (walkChain(console, chain, [] { return true; }) == WalkEnd::NewFile) {
    file.startNewFile();
    return 1;
  }
  return file.append();
}

// Data entry of the compound at `current`, the question, the save; then
// another compound, or where the key leads.
Next enterAndAsk(ConsoleScreen& console, Chain& chain, int current) {
  CompoundsFile& file = chain.file();
  for (;;) {
    enterRecord(console, file.record(current));
    console.setColors(kBlack, kWhite);
    console.blankLine();
    for (std::string_view line : kAddAnotherCompound) console.printText(line);
    console.toColumn(Grid::kCols);
    console.printText("", Ending::LineEnd);
    // Saved before the key is read, so that a kill at the question, or the
    // terminal closed there, loses nothing typed.
    saveWithUser(console, chain.file(), &chain);
    const std::string key = console.waitForKey();
    console.setColors(kWhite, kBlack);
    if (isOneOf(key, kCompoundsFileKeys)) return Next::CompoundsScreen;
    if (!isOneOf(key, kAddAnotherKeys)) return Next::MainMenu;
    current = placeNewCompound(console, chain);
  }
}

}  // namespace

void enterRecord(ConsoleScreen& console, CompoundRecord& r) {
  console.clearScreen();
  console.setColors(kWhite);
  for (int i = 0; i < 3; ++i) console.blankLine();
  console.printText("             DATA ENTRY", Ending::LineEnd);
  console.printText("             __________", Ending::LineEnd);
  console.blankLine();
  console.printText("Enter data as prompted", Ending::LineEnd);
  UnsavedEntry entry;
  for (int n = 1; n <= kFieldCount; ++n) {
    console.setColors(kGreen);
    console.printText(fieldLabel(n), Ending::LineEnd);
    console.setColors(kWhite);
    r.field(n) = console.lineInput("");
    entry.fieldTaken();
  }
}

Next addCompounds(ConsoleScreen& console, Chain& chain) {
  const int current = placeNewCompound(console, chain);
  return enterAndAsk(console, chain, current);
}

Next startNewFileEntry(ConsoleScreen& console, Chain& chain) {
  chain.file().startNewFile();
  return enterAndAsk(console, chain, 1);
}

}  // namespace titralon::compounds
