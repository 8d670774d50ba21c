// SPDX-License-Identifier: MIT
// Find and edit: every compound that contains the text is shown, edited
// field by field and shown again, file after file of the chain.
#include <string>
#include <utility>

#include "compounds/compound_screens.h"
#include "compounds/search.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/terminal.h"

namespace titralon::compounds {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that return to the
// compounds file's start.
constexpr EndPrompt kEndPrompt{
    "Press 'c' to return to  Compounds file, press 'm' to return to main menu ", keys::kEitherC};

constexpr int kValueColumn = 19;  // the labels are at most 18 characters long
}  // namespace

void editRecord(ConsoleScreen& console, CompoundRecord& r) {
  console.clearScreen();
  for (int n = 1; n <= kFieldCount; ++n) {
    console.setColors(kYellow, kBrown);
    console.printText(fieldLabel(n));
    console.toColumn(kValueColumn);
    console.setColors(kWhite, kBlack);
    console.printText(r.field(n), Ending::LineEnd);
    console.printText("Enter new value or press 'Enter' to accept old value:", Ending::LineEnd);
    std::string typed = console.lineInput("");
    if (!typed.empty()) r.field(n) = std::move(typed);
    console.blankLine();
  }
}

Next findAndEdit(ConsoleScreen& console, Chain& chain, const std::string& text) {
  CompoundsFile& file = chain.file();
  bool found = false;
  const WalkEnd end = walkChain(
      console, chain,
      [&] {
        for (int current : findMatches(file, text, kFileCapacity).numbers) {
          found = true;
          CompoundRecord& compound = file.record(current);
          showRecord(console, compound);
          editRecord(console, compound);
          // Esc at the pause after a compound ends the walk; what was edited is saved.
          if (showRecord(console, compound) == keys::kEscape) return false;
        }
        return true;
      },
      [&] { saveWithUser(console, file); });
  if (end == WalkEnd::NewFile) return startNewFileEntry(console, chain);
  if (!found) {
    console.clearScreen();
    console.blankLine();
    printNotFound(console, text);
  }
  console.blankLine();
  const bool back = console.continuePrompt(kEndPrompt);
  saveWithUser(console, file);
  console.setColors(kWhite, kBlack);
  return back ? Next::CompoundsScreen : Next::MainMenu;
}

}  // namespace titralon::compounds
