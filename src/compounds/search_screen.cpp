// SPDX-License-Identifier: MIT
// The search: every compound that contains the response, file after file of
// the chain, each shown by showRecord.
#include <string>

#include "compounds/compound_screens.h"
#include "compounds/search.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"

namespace titralon::compounds {

namespace {

// The prompt that ends the screen, and the keys that return to the
// compounds file's start.
constexpr EndPrompt kEndPrompt{
    "Press 'c' to return to  Compounds file, press 'M' to return to main menu ", keys::kEitherC};

}  // namespace

Next searchCompounds(ConsoleScreen& console, Chain& chain, const std::string& text) {
  const CompoundsFile& file = chain.file();
  bool found = false;
  const WalkEnd end = walkChain(console, chain, [&] {
    const MatchList matches = findMatches(file, text);
    if (matches.tooMany) return false;
    if (!matches.numbers.empty()) found = true;
    for (int current : matches.numbers) showRecord(console, file.record(current));
    return true;
  });
  if (end == WalkEnd::NewFile) return startNewFileEntry(console, chain);
  if (end == WalkEnd::Stopped) {
    // More than 50 in one file: none of them is shown; the message stands
    // under the screen.
    console.blankLine();
    console.blankLine();
    console.printText("There are more than 50 occurences of '");
    console.printText(text);
    console.printText("'. ");
    console.printText(" Use a more definitive search term.", Ending::LineEnd);
  } else {
    console.clearScreen();
    console.blankLine();
    console.blankLine();
    if (!found) printNotFound(console, text);
  }
  console.blankLine();
  return console.continuePrompt(kEndPrompt) ? Next::CompoundsScreen : Next::MainMenu;
}

}  // namespace titralon::compounds
