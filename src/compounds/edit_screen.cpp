// Find and edit: every compound that contains the text is shown, edited
// field by field and shown again, file after file of the chain.
#include <string>
#include <utility>

#include "compounds/compound_screens.h"
#include "compounds/search.h"
#include "shell/console_screen.h"
#include "shell/palette.h"
#include "shell/terminal.h"

namespace titralon::compounds {

using namespace palette;

namespace {
constexpr int kValueColumn = 19;  // the labels are at most 18 characters long
}  // namespace

void editRecord(ConsoleScreen& console, CompoundsFile& file) {
  CompoundRecord& r = file.currentRecord();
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

Next findAndEdit(ConsoleScreen& console, CompoundsFile& file, const std::string& text) {
  bool found = false;
  const WalkEnd end = walkChain(
      console, file,
      [&] {
        for (int n : findMatches(file, text, kFileCapacity).numbers) {
          found = true;
          file.current = n;
          showRecord(console, file);
          editRecord(console, file);
          // Esc at the pause after a compound ends the walk; what was edited is saved.
          if (showRecord(console, file) == keys::kEscape) return false;
        }
        return true;
      },
      [&] { saveWithUser(console, file); });
  if (end == WalkEnd::NewFile) return startNewFileEntry(console, file);
  if (!found) {
    console.clearScreen();
    console.blankLine();
    printNotFound(console, text);
  }
  console.blankLine();
  const bool back = console.continuePrompt(prompts::kCompoundEdit);
  saveWithUser(console, file);
  console.setColors(kWhite, kBlack);
  return back ? Next::CompoundsScreen : Next::MainMenu;
}

}  // namespace titralon::compounds
