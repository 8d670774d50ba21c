// SPDX-License-Identifier: MIT
// Saving with the user: a refused write or a file changed on disk since it
// was read is never passed over in silence, and nothing typed is dropped
// unless the user says so; a file where nothing changed is not written.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compounds/compound_screens.h"
#include "shell/console_screen.h"
#include "shell/palette.h"
#include "shell/text_file.h"

namespace titralon::compounds {

using namespace palette;

namespace {

constexpr std::string_view kRetryKeys[] = {"r", "R"};
constexpr std::string_view kGiveUpKeys[] = {"g", "G"};
constexpr std::string_view kOverwriteKeys[] = {"o", "O"};
constexpr std::string_view kKeepKeys[] = {"k", "K"};
constexpr std::string_view kAddKeys[] = {"a", "A"};
constexpr std::string_view kWaitKeys[] = {"w", "W"};

// Below an empty row, shows the problem in blinking light red and the choice
// in white, then waits for a key of one of the choices; every other key is
// ignored, so that nothing is decided by a stray key. Returns the key.
std::string ask(ConsoleScreen& console, const std::string& problem, std::string_view choice,
                std::initializer_list<std::span<const std::string_view>> choices) {
  console.setColors(kWhite, kBlack);
  console.blankLine();
  console.setColors(kLightRed + kBlink, kBlack);
  console.printText(problem, Ending::LineEnd);
  console.setColors(kWhite, kBlack);
  console.printText(choice, Ending::LineEnd);
  for (;;) {
    std::string key = console.waitForKey();
    for (std::span<const std::string_view> keys : choices)
      if (isOneOf(key, keys)) return key;
  }
}

}  // namespace

bool saveWithUser(ConsoleScreen& console, CompoundsFile& file, Chain* chain) {
  bool overwrite = false;
  std::vector<CompoundRecord> moved;  // ours that go on to the next file with room
  std::string refused;                // why the last try failed, when it did
  for (;;) {
    if (refused.empty()) {
      const SaveResult result = file.saveFile(overwrite);
      switch (result.status) {
        case SaveStatus::Saved:
          break;
        case SaveStatus::ChangedOnDisk: {
          const std::string problem =
              file.startedNew()
                  ? file.name() + " has been created on disk since this file was started."
                  : file.name() + " has been changed on disk since it was read.";
          const std::string key = ask(console, problem,
                                      "Press 'a' to add ours to it, 'o' to overwrite it, 'k' to "
                                      "keep it and drop ours",
                                      {kAddKeys, kOverwriteKeys, kKeepKeys});
          try {
            if (isOneOf(key, kKeepKeys)) {
              file.keepDiskVersion();
              return false;
            }
            if (isOneOf(key, kOverwriteKeys)) {
              overwrite = true;
              continue;
            }
            if (file.reloadAndAddOurs(chain != nullptr ? &moved : nullptr) == MergeResult::Merged)
              continue;
          } catch (const ConditionError& e) {
            // The file on disk cannot be read back (a folder has taken its
            // name): ours stay, and the user may try again.
            if (isOneOf(key, kKeepKeys)) {
              file.dropChanges();
              return false;
            }
            refused = fileReason(e);
            continue;
          }
          const std::string full =
              ask(console, file.name() + " has no room for ours on disk.",
                  "Press 'o' to overwrite it, press 'k' to keep it and drop ours",
                  {kOverwriteKeys, kKeepKeys});
          if (isOneOf(full, kKeepKeys)) {
            file.keepDiskVersion();
            return false;
          }
          overwrite = true;
          continue;
        }
        case SaveStatus::Busy:
          // Never written unlocked: wait again, or keep the changes for a later save.
          if (isOneOf(ask(console, file.name() + " is being saved by another program.",
                          "Press 'w' to wait again, press 'g' to give up (the changes are kept)",
                          {kWaitKeys, kGiveUpKeys}),
                      kGiveUpKeys))
            return false;
          continue;
        case SaveStatus::Failed:
          refused = result.reason;
          continue;
      }
      // Saved: what did not fit goes on to the next file with room.
      if (moved.empty() || chain == nullptr) return true;
      for (CompoundRecord& r : moved) chain->append(std::move(r));
      moved.clear();
      overwrite = false;
      continue;
    }
    const std::string key =
        ask(console, "Cannot save " + file.name() + ": " + refused + ".",
            "Press 'r' to try again, press 'g' to give up (the changes are not saved)",
            {kRetryKeys, kGiveUpKeys});
    refused.clear();
    if (isOneOf(key, kGiveUpKeys)) {
      file.dropChanges();
      return false;
    }
  }
}

}  // namespace titralon::compounds
