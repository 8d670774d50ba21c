// Saving with the user: a refused write or a file changed on disk since it
// was read is never passed over in silence, and nothing typed is dropped
// unless the user says so.
#include <string>

#include "compounds/compound_screens.h"
#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

// Shows the problem and the choice, then waits for one of the two keys
// (either case); every other key is ignored. True for the first key.
bool ask(ConsoleScreen& console, const std::string& problem, const char* choice, char first,
         char second) {
  console.setColors(kLightRed + kBlink, kBlack);
  console.printText(problem, Ending::LineEnd);
  console.setColors(kWhite, kBlack);
  console.printText(choice, Ending::LineEnd);
  for (;;) {
    const std::string key = console.waitForKey();
    if (key.size() != 1) continue;
    const char k = static_cast<char>(key[0] | 0x20);
    if (k == first) return true;
    if (k == second) return false;
  }
}

}  // namespace

bool saveWithUser(ConsoleScreen& console, CompoundsFile& file) {
  bool overwrite = false;
  for (;;) {
    const SaveResult result = file.saveFile(overwrite);
    switch (result.status) {
      case SaveStatus::Saved:
        return true;
      case SaveStatus::ChangedOnDisk: {
        const std::string problem =
            file.startedNew() ? file.name + " has been created on disk since this file was started."
                              : file.name + " has been changed on disk since it was read.";
        if (!ask(console, problem,
                 "Press 'o' to overwrite it, press 'k' to keep it (the changes are not saved)", 'o',
                 'k'))
          return false;
        overwrite = true;
        break;
      }
      case SaveStatus::Failed:
        if (!ask(console, "Cannot save " + file.name + ": " + result.reason + ".",
                 "Press 'r' to try again, press 'g' to give up (the changes are not saved)", 'r',
                 'g'))
          return false;
        break;
    }
  }
}

}  // namespace titralon::compounds
