// Saving with the user: a refused write or a file changed on disk since it
// was read is never passed over in silence, and nothing typed is dropped
// unless the user says so.
#include <span>
#include <string>
#include <string_view>

#include "compounds/compound_screens.h"
#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::compounds {

using namespace palette;

namespace {

constexpr std::string_view kRetryKeys[] = {"r", "R"};
constexpr std::string_view kGiveUpKeys[] = {"g", "G"};
constexpr std::string_view kOverwriteKeys[] = {"o", "O"};
constexpr std::string_view kKeepKeys[] = {"k", "K"};

// Below an empty row, shows the problem in blinking light red and the choice
// in white, then waits for a key of either choice; every other key is
// ignored, so that nothing is decided by a stray key. True for the first
// choice.
bool ask(ConsoleScreen& console, const std::string& problem, std::string_view choice,
         std::span<const std::string_view> yes, std::span<const std::string_view> no) {
  console.setColors(kWhite, kBlack);
  console.blankLine();
  console.setColors(kLightRed + kBlink, kBlack);
  console.printText(problem, Ending::LineEnd);
  console.setColors(kWhite, kBlack);
  console.printText(choice, Ending::LineEnd);
  for (;;) {
    const std::string key = console.waitForKey();
    if (isOneOf(key, yes)) return true;
    if (isOneOf(key, no)) return false;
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
                 "Press 'o' to overwrite it, press 'k' to keep it (the changes are not saved)",
                 kOverwriteKeys, kKeepKeys))
          return false;
        overwrite = true;
        break;
      }
      case SaveStatus::Failed:
        if (!ask(console, "Cannot save " + file.name + ": " + result.reason + ".",
                 "Press 'r' to try again, press 'g' to give up (the changes are not saved)",
                 kRetryKeys, kGiveUpKeys))
          return false;
        break;
    }
  }
}

}  // namespace titralon::compounds
