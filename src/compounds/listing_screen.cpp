// SPDX-License-Identifier: MIT
// The listing: the names of all compounds, numbered per file, with a pause
// after every 20.
#include <cstdint>

#include "compounds/compound_screens.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that return to the
// compounds file's start.
constexpr EndPrompt kEndPrompt{
    "Press 'c' to return to  Compounds file, press 'm' to return to main menu ", keys::kEitherC};

constexpr int kPage = 20;
}  // namespace

Next listCompounds(ConsoleScreen& console, Chain& chain) {
  const CompoundsFile& file = chain.file();
  const WalkEnd end = walkChain(console, chain, [&] {
    console.clearScreen();
    for (int j = 1; j <= file.count(); ++j) {
      console.printInteger(static_cast<std::int16_t>(j));
      console.printText(file.record(j).field(1), Ending::LineEnd);
      if (j % kPage != 0) continue;
      console.setColors(kRed, kGreen);
      console.printText("There are ");
      console.printInteger(static_cast<std::int16_t>(file.count() - j));
      console.printText(" more cpds in file '");
      console.printText(file.name());
      console.printText("'. Press any key to continue.", Ending::LineEnd);
      // The row under the notice is blanked in white on black.
      console.setColors(kWhite, kBlack);
      console.toColumn(Grid::kCols);
      console.printText(" ", Ending::LineEnd);
      console.waitForKey();
    }
    return true;
  });
  if (end == WalkEnd::NewFile) return startNewFileEntry(console, chain);
  const bool back = console.continuePrompt(kEndPrompt);
  console.setColors(kWhite, kBlack);
  return back ? Next::CompoundsScreen : Next::MainMenu;
}

}  // namespace titralon::compounds
