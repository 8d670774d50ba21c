// SPDX-License-Identifier: MIT
// Files that cannot be read, through the whole program: a message that names
// the file and the reason, then the menu, where the user can go on; never a
// bare error number, never a wait for ever.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/child_process.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

using FileFaultsTest = InTemporaryFolder;

// Ends the test binary when the program blocks instead of letting it hang.
class TimeLimit {
 public:
  explicit TimeLimit(unsigned seconds) { ::alarm(seconds); }
  ~TimeLimit() { ::alarm(0); }
};

// The message and the key prompt stand on the two rows above the cursor.
void expectMessageAboveCursor(ScreenSession& s, const std::string& message) {
  const int row = s.console().cursorRow();
  s.expectRows(row - 2, {message, "Press any key to continue", ""});
  // In blinking light red, as the error trap's messages are.
  const std::string blinking = "1-" + std::to_string(message.size()) + " 28/0,";
  EXPECT_EQ(s.colourRuns(row - 2).substr(0, blinking.size()), blinking);
}

TEST_F(FileFaultsTest, ACompoundsFileThatCannotBeReadIsNamedAndLeadsBackToTheMenu) {
  struct Case {
    const char* what;
    bool (*make)();  // false where the runtime cannot make it (WebAssembly's)
    std::string message;
  };
  const Case cases[] = {
      {"a FIFO", [] { return ::mkfifo("1.cpd", 0644) == 0; },
       "Cannot read 1.cpd: Not a regular file."},
      {"/dev/zero",
       [] {
         if (::access("/dev/zero", F_OK) != 0) return false;
         fs::create_symlink("/dev/zero", "1.cpd");
         return true;
       },
       "Cannot read 1.cpd: Not a regular file."},
      {"a folder", [] { return fs::create_directory("1.cpd"); },
       "Cannot read 1.cpd: Is a directory."},
      {"2 GB",
       [] {
         std::error_code e;
         fs::resize_file((writeFile("1.cpd", ""), "1.cpd"), std::uintmax_t{2} << 30, e);
         return !e;
       },
       "Cannot read 1.cpd: Larger than 16 MB."},
  };
  const TimeLimit limit(30);
  std::string lacking;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("1.cpd");
    if (!c.make()) {
      lacking += std::string(lacking.empty() ? "" : ", ") + c.what;
      continue;
    }
    ScreenSession s{"30\r"};
    s.run();
    expectMessageAboveCursor(s, c.message);
    ScreenSession back{"30\r "};
    back.run();
    EXPECT_TRUE(showsMainMenu(back));
  }
  fs::remove_all("1.cpd");
  // A file the user may not read (root reads every file: nobody does not).
  writeFile("1.cpd", "one\r\n");
  ::chmod("1.cpd", 0);
  AsNobody nobody;
  ScreenSession s{"30\r"};
  s.run();
  if (::geteuid() != 0) expectMessageAboveCursor(s, "Cannot read 1.cpd: Permission denied.");
  if (!lacking.empty())
    GTEST_SKIP() << "this runtime cannot make " << lacking << ": only the other cases were checked";
}

TEST_F(FileFaultsTest, ADataFileThatCannotBeReadIsNamedAndLeadsBackToTheMenu) {
  fs::create_directory("folder");
  writeFile("big.dat", " 2 \r\n 1E39  2 \r\n 3  4 \r\n");
  writeFile("token.dat", " 2 \r\n" + std::string(1 << 20, '7'));
  struct Case {
    const char* name;
    std::string message;
    bool made = true;  // the WebAssembly runtime has no FIFO and no /dev/zero
  };
  const Case cases[] = {
      {"folder", "Cannot read folder: Is a directory."},
      {"fifo", "Cannot read fifo: Not a regular file.", ::mkfifo("fifo", 0644) == 0},
      {"/dev/zero", "Cannot read /dev/zero: Not a regular file.", ::access("/dev/zero", F_OK) == 0},
      {"big.dat", "Cannot read big.dat: A number too large for single precision."},
      {"token.dat", "The data file \"token.dat\" holds something that is not a number."},
  };
  const TimeLimit limit(30);
  std::string lacking;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.made) {
      lacking += std::string(lacking.empty() ? "" : ", ") + c.name;
      continue;
    }
    const std::string keys = std::string("19\rf\r") + c.name + "\r";
    ScreenSession s{keys};
    s.run();
    expectMessageAboveCursor(s, c.message);
    ScreenSession back{keys + " "};
    back.run();
    EXPECT_TRUE(showsMainMenu(back));
  }
  if (!lacking.empty())
    GTEST_SKIP() << "this runtime cannot make " << lacking << ": only the other cases were checked";
}

// /dev/zero as a data file or behind 1.cpd, in a child process whose memory
// is bounded: refused at once, never read until memory runs out.
TEST_F(FileFaultsTest, DevZeroIsRefusedWithinATimeAndMemoryBound) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  fs::create_symlink("/dev/zero", "1.cpd");
  const TimeLimit limit(30);
  for (const char* keys : {"19\rf\r/dev/zero\r", "30\r"}) {
    SCOPED_TRACE(keys);
    const pid_t pid = ::fork();
    if (pid == 0) {
#if !defined(__SANITIZE_ADDRESS__)
      const rlimit memory{rlim_t{256} << 20, rlim_t{256} << 20};
      ::setrlimit(RLIMIT_AS, &memory);
#endif
      ScreenSession s{keys};
      s.run();
      const int row = s.console().cursorRow();
      ::_exit(s.row(row - 1) == padRow("Press any key to continue") ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

}  // namespace
}  // namespace titralon::test
