// SPDX-License-Identifier: MIT
// The program in the browser page: the same menu and screens as on a
// terminal, drawn by the page's terminal, with its files in the browser's
// persistent storage.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/program.h"
#include "compounds/chain.h"
#include "compounds/compounds_file.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "web/web_terminal.h"

// Mounts the browser's storage at the folder, loads what it holds and keeps
// it written through (page.js); answers once the files are there.
EM_ASYNC_JS(void, titralon_mount_storage, (const char* folder),
            { await Module.titralonPage.mountStorage(UTF8ToString(folder)); });

namespace titralon {

// Adds the compounds of an uploaded compounds file (outside the program's
// folder) to the chain of the working folder, as the command line's import
// adds its rows: after the last compound of the first file with room, 60 to
// a file, each file saved on top of what another instance added meanwhile.
// Answers the sentence the page shows.
std::string addUploadedCompounds(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const auto uploaded =
      std::make_unique<compounds::CompoundsFile>(path.substr(slash + 1), path.substr(0, slash));
  const std::string name = uploaded->name();
  std::string files;
  int added = 0;
  const auto notAll = [&](const std::string& reason) {
    return (added == 0 ? "Nothing of " + name + " was added: "
                       : "Only " + std::to_string(added) + " compounds of " + name +
                             " were added (" + files + "): ") +
           reason;
  };
  try {
    if (uploaded->loadFile() != compounds::LoadResult::Loaded || uploaded->count() == 0)
      return notAll("it holds no whole compound.");
    compounds::Chain chain;
    const compounds::LoadResult head = chain.start();
    compounds::CompoundsFile& file = chain.file();
    int next = 1;
    while (next <= uploaded->count()) {
      if (head == compounds::LoadResult::Empty || chain.append(uploaded->record(next)) == 0)
        return notAll("a file of the chain holds no line at all.");
      int here = 1;
      for (++next; next <= uploaded->count() && !file.full(); ++next, ++here)
        chain.append(uploaded->record(next));
      const compounds::SaveResult saved = file.saveAddingToDisk();
      if (saved.status != compounds::SaveStatus::Saved)
        return notAll(file.name() + " could not be written: " + saved.reason);
      added += here;
      files += (files.empty() ? "" : ", ") + file.name();
    }
  } catch (const ConditionError& e) {
    return notAll(e.message.empty() ? "error " + std::to_string(e.number()) + "." : e.message);
  }
  return "Added the " + std::to_string(added) + (added == 1 ? " compound" : " compounds") + " of " +
         name + " to the chain: " + files + ".";
}

}  // namespace titralon

int main() {
  // The runtime starts with every permission masked, which would create the
  // program's files unreadable; the usual mask instead.
  ::umask(022);
  titralon_mount_storage("/titralon");
  if (::chdir("/titralon") != 0) return 1;

  titralon::WebTerminal terminal;
  terminal.answerPage = titralon::addUploadedCompounds;
  titralon::ConsoleScreen console(terminal);
  titralon::runProgram(console);
  // The last screen as the program left it, also what it did after its last wait.
  console.present(false);
  terminal.finish();
  return 0;
}
