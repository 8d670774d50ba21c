// SPDX-License-Identifier: MIT
#pragma once

// The compounds file's screens, which the start screen and the program loop call.

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "compounds/chain.h"
#include "compounds/compounds_file.h"

namespace titralon {
class ConsoleScreen;
}

// The screens of the compounds file, each working on the chain of the
// working folder and the file of it loaded. A screen that ends tells where
// the user goes next.
namespace titralon::compounds {

enum class Next { CompoundsScreen, MainMenu };

// Whether the key is one of these keys (exact, case counting).
inline bool isOneOf(const std::string& key, std::span<const std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The CompoundsScreen: loads 1.cpd, explains the commands, reads a response
// and runs the command it names.
Next compoundsScreen(ConsoleScreen& console, Chain& chain);
// Runs the compounds screens from `next` on until the user leaves for the menu.
void runCompounds(ConsoleScreen& console, Chain& chain, Next next);

// Shows every compound that contains the text, file after file of the chain.
Next searchCompounds(ConsoleScreen& console, Chain& chain, const std::string& text);
// Lists the names of all compounds, file after file.
Next listCompounds(ConsoleScreen& console, Chain& chain);
// Shows, edits and shows again every compound that contains the text.
Next findAndEdit(ConsoleScreen& console, Chain& chain, const std::string& text);

// Adds compounds at the end of the chain while the user asks for another.
Next addCompounds(ConsoleScreen& console, Chain& chain);
// Starts the file loaded anew with data entry of its first compound, then
// goes on as adding does.
Next startNewFileEntry(ConsoleScreen& console, Chain& chain);

// The walk of the chain (Chain::walk) as the search, the listing, the
// find-and-edit walk and the adding show it: `visit` works through the file
// loaded (false stops the walk); past a full file, `leave` runs (the edit
// walk saves there), then the next file is loaded and visited. A file that
// holds lines that are not compounds is noted when it is loaded
// (noteUntakenLines); one that holds no line at all raises InputPastEnd.
// Done, Stopped, or NewFile (the caller starts the new file).
WalkEnd walkChain(ConsoleScreen& console, Chain& chain, const std::function<bool()>& visit,
                  const std::function<void()>& leave = {});

// Says, when the file loaded holds lines that are not read as compounds,
// that they are kept as they are; with `wait`, then waits for a key.
void noteUntakenLines(ConsoleScreen& console, const CompoundsFile& file, bool wait);

// The text, then " not found." and the end of the line.
void printNotFound(ConsoleScreen& console, const std::string& text);

// The compound being shown (the dialogue's `current`) on one screen; waits
// for a key and returns it.
std::string showRecord(ConsoleScreen& console, const CompoundRecord& r);
// Data entry of all 15 fields of the compound being entered.
void enterRecord(ConsoleScreen& console, CompoundRecord& r);
// Field-by-field editing of the compound being edited.
void editRecord(ConsoleScreen& console, CompoundRecord& r);

// Saves the file, when anything changed. When the system refuses, says which
// file and why and lets the user try again or give up (the changes are
// dropped); when the file changed on disk since it was read, lets the user
// add our changes to it as it is now, overwrite it, or keep it (ours are
// dropped); when another instance holds the file's lock, lets the user wait
// again or give up (the changes are kept for a later save). True when the
// file holds our records. A file that cannot be read back when ours are
// to be added to it is a refused save (try again, or give up). Given the
// chain, compounds we added that no longer fit in the file on disk (another
// instance filled it) go on to the next file of the chain with room, as an
// add does, and are saved there; without it, the user overwrites or keeps.
bool saveWithUser(ConsoleScreen& console, CompoundsFile& file, Chain* chain = nullptr);

}  // namespace titralon::compounds
