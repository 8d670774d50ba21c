// SPDX-License-Identifier: MIT
// Menu item 30: the compounds file's start screen and its four commands.
#include "compounds/compound_screens.h"
#include "compounds/screens.h"
#include "shell/condition.h"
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

// Row and column are fixed by hand to fit the text lengths: " list" starts at column 3 and fills
// five cells, so the next piece starts at 8. Lengthening one piece means moving those after it on
// its row.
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

// The chain of the working folder, for the whole run.
Chain& theChain() {
  // Built on the first call and then shared by both entry points below, so they work on the same
  // chain.
  static Chain chain;
  return chain;
}

}  // namespace

Next compoundsScreen(ConsoleScreen& console, Chain& chain) {
  console.setColors(kCyan, kBlack);
  console.clearScreen();
  for (int i = 0; i < 3; ++i) console.blankLine();
  console.printText("******************", Ending::LineEnd);
  console.setColors(kCyan, kRed);
  console.printText("* Compounds file *", Ending::LineEnd);
  console.setColors(kCyan, kBlack);
  console.printText("******************", Ending::LineEnd);

  switch (chain.start()) {
    case LoadResult::Missing:
      return startNewFileEntry(console, chain);
    case LoadResult::Empty:
      // There is no break here: the case relies on raiseCondition not returning, or an empty file
      // would go on as a loaded one.
      raiseCondition(Condition::InputPastEnd);
    case LoadResult::Loaded:
      break;
  }

  for (const Piece& p : kInstructions) {
    console.moveCursor(p.row, p.column);
    console.setColors(p.colour);
    console.printText(p.text);
  }
  console.moveCursor(kNoteRow, 1);
  // Written before the prompt although it stands two rows below it, because lineInput then holds
  // the screen until the user answers.
  noteUntakenLines(console, chain.file(), false);
  console.moveCursor(kResponseRow, 1);
  console.setColors(kCyan);
  const std::string response = console.lineInput("Enter appropriate response:");

  // Only the first slash is removed: "/acetic acid" edits the matches of "acetic acid".
  if (!response.empty() && response[0] == '/')
    return findAndEdit(console, chain, response.substr(1));
  // The whole response must match, so "+x" is searched for as text.
  if (response == "+") return addCompounds(console, chain);
  if (response == "*") return listCompounds(console, chain);
  // An empty response also ends up here, and the empty text matches every compound with a
  // non-empty field.
  return searchCompounds(console, chain, response);
}

// Screens return where to go instead of calling the start screen themselves, so repeated visits
// don't nest calls.
void runCompounds(ConsoleScreen& console, Chain& chain, Next next) {
  while (next == Next::CompoundsScreen) next = compoundsScreen(console, chain);
}

void compoundsFileScreen(ConsoleScreen& console) {
  runCompounds(console, theChain(), Next::CompoundsScreen);
}

void newCompoundsFileScreen(ConsoleScreen& console) {
  console.setColors(kWhite, kBlack);
  // Data entry runs while the arguments are evaluated, before the loop; if it returns MainMenu,
  // the start screen is never drawn.
  runCompounds(console, theChain(), startNewFileEntry(console, theChain()));
}

}  // namespace titralon::compounds
