// SPDX-License-Identifier: MIT
// The program in the browser page: the same menu and screens as on a
// terminal, drawn by the page's terminal, with its files in the browser's
// persistent storage.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "shell/console_screen.h"
#include "web/web_terminal.h"

// Mounts the browser's storage at the folder, loads what it holds and keeps
// it written through (page.js); answers once the files are there.
EM_ASYNC_JS(void, titralon_mount_storage, (const char* folder),
            { await Module.titralonPage.mountStorage(UTF8ToString(folder)); });

int main() {
  // The runtime starts with every permission masked, which would create the
  // program's files unreadable; the usual mask instead.
  ::umask(022);
  titralon_mount_storage("/titralon");
  if (::chdir("/titralon") != 0) return 1;

  titralon::WebTerminal terminal;
  titralon::ConsoleScreen console(terminal);
  titralon::runProgram(console);
  // The last screen as the program left it, also what it did after its last wait.
  console.present(false);
  terminal.finish();
  return 0;
}
