// SPDX-License-Identifier: MIT
// Menu item 30: the compounds file's start screen and its four commands.
#include "compounds/compound_screens.h"
#include "compounds/screens.h"
#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

// One piece of the instructions, at its row and column, in its colour.
struct Piece {
  int row;
  int column;
  int colour;
  const char* text;
};

// Each piece sets its own cursor position, so the blanks inside the texts and the start columns
// must agree. "To find and " fills columns 1 to 12, "display" 13 to 19, and the next piece starts
// at 21, leaving column 20 as cleared.
constexpr Piece kInstructions[] = {
    {8, 1, kCyan, "To find and "},
    {8, 13, kBrightWhite, "display"},
    {8, 21, kCyan, " an item, type the cpd name,"},
    {9, 1, kCyan, "mol. formula or the content of any other data field, e.g."},
    {9, 60, kBrightWhite, "acetic acid"},
    {11, 1, kCyan, "To find and"},
    {11, 13, kLightBlue, " edit"},
    {11, 19, kCyan, " an item, type ' / ', "},
    {12, 1, kCyan, "followed by the content of any single data field, e.g."},
    {12, 60, kLightBlue, "/acetic acid"},
    {14, 30, kCyan, "To"},
    {14, 33, kLightGreen, " add"},
    {14, 37, kCyan, " a new compound type: "},
    {14, 60, kLightGreen, "+"},
    {16, 1, kCyan, "To"},
    {16, 3, kMagenta, " list"},
    {16, 8, kCyan, " the names of all the compounds in the file, type: "},
    {16, 60, kMagenta, "*"},
};
constexpr int kResponseRow = 18;
constexpr int kNoteRow = 20;

// The compounds file of the whole run.
CompoundsFile& theCompoundsFile() {
  // Built on the first call and kept until the program ends, so both entry points work on the same
  // object and its state outlasts a visit.
  static CompoundsFile file;
  return file;
}

}  // namespace

Next compoundsScreen(ConsoleScreen& console, CompoundsFile& file) {
  console.setColors(kCyan, kBlack);
  console.clearScreen();
  for (int i = 0; i < 3; ++i) console.blankLine();
  console.printText("******************", Ending::LineEnd);
  console.setColors(kCyan, kRed);
  console.printText("* Compounds file *", Ending::LineEnd);
  console.setColors(kCyan, kBlack);
  console.printText("******************", Ending::LineEnd);

  // Every pass goes back to the first file, whatever name the last command left in the shared
  // object.
  file.name = "1.cpd";
  // Only a missing file leads straight to data entry; every other load result goes on to the
  // instructions.
  if (file.loadFile() == LoadResult::Missing) return startNewFileEntry(console, file);

  for (const Piece& p : kInstructions) {
    console.moveCursor(p.row, p.column);
    console.setColors(p.colour);
    console.printText(p.text);
  }
  console.moveCursor(kNoteRow, 1);
  // The note goes out before the prompt because lineInput waits for the user; the cursor then
  // moves back up to the response row.
  noteUntakenLines(console, file, false);
  console.moveCursor(kResponseRow, 1);
  console.setColors(kCyan);
  const std::string response = console.lineInput("Enter appropriate response:");

  // The slash is cut off before the search: "/acetic acid" looks for "acetic acid", and "/" alone
  // passes an empty text.
  if (!response.empty() && response[0] == '/')
    return findAndEdit(console, file, response.substr(1));
  // The two signs count only as the whole response; "+x" or an empty line falls through to the
  // search.
  if (response == "+") return addCompounds(console, file);
  if (response == "*") return listCompounds(console, file);
  return searchCompounds(console, file, response);
}

// The screen is drawn only while `next` asks for it, so a caller that passes MainMenu gets an
// immediate return.
void runCompounds(ConsoleScreen& console, CompoundsFile& file, Next next) {
  while (next == Next::CompoundsScreen) next = compoundsScreen(console, file);
}

void compoundsFileScreen(ConsoleScreen& console) {
  runCompounds(console, theCompoundsFile(), Next::CompoundsScreen);
}

void newCompoundsFileScreen(ConsoleScreen& console) {
  console.setColors(kWhite, kBlack);
  // Data entry runs first, as an argument, and its result decides whether the start screen appears
  // at all.
  runCompounds(console, theCompoundsFile(), startNewFileEntry(console, theCompoundsFile()));
}

}  // namespace titralon::compounds
