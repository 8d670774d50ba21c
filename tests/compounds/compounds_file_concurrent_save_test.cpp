// SPDX-License-Identifier: MIT
// Two instances of the program writing one compounds file at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "compounds/compounds_file.h"
#include "compounds/compounds_fixture.h"
#include "shell/text_file.h"
#include "support/child_process.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

using compounds::CompoundsFile;
using compounds::LoadResult;
using compounds::SaveStatus;

using ConcurrentSaveTest = InTemporaryFolder;

// A second instance: loads 1.cpd, adds the compound, waits until the pipe
// closes, then saves as the add command does when told to add ours to a
// changed file. Exits 0 when its compound is saved.
pid_t addingInstance(const std::string& name, const int go[2], const std::string& folder = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::close(go[1]);
  CompoundsFile f("1.cpd", folder);
  if (f.loadFile() != LoadResult::Loaded) ::_exit(2);
  f.append({{name}});
  char c;
  (void)!::read(go[0], &c, 1);
  ::_exit(f.saveAddingToDisk().status == SaveStatus::Saved ? 0 : 1);
}

// Both instances add a compound and save at once, again and again: each
// time both compounds are in the file. The same through two names of one
// file, hard links in two folders (so the file is written in place): the
// names share one lock.
struct Folders {
  const char* what;
  const char* a;
  const char* b;
};
const Folders kFolders[] = {
    {"one name", "", ""},
    {"hard links in two folders", "", "other"},
};

TEST_F(ConcurrentSaveTest, TwoInstancesAddingAtOnceLoseNothing) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  for (const Folders& folders : kFolders) {
    SCOPED_TRACE(folders.what);
    constexpr int kTries = 300;
    int lost = 0;
    for (int t = 0; t < kTries; ++t) {
      writeFile("1.cpd", fileOf({"base"}));
      if (*folders.b != '\0') {
        std::filesystem::create_directories(folders.b);
        const std::string other = std::string(folders.b) + "/1.cpd";
        std::filesystem::remove(other);
        if (::link("1.cpd", other.c_str()) != 0) GTEST_SKIP() << "this runtime makes no hard link";
      }
      int go[2];
      ASSERT_EQ(::pipe(go), 0);
      const pid_t a = addingInstance("a", go, folders.a);
      const pid_t b = addingInstance("b", go, folders.b);
      ::close(go[0]);
      ::close(go[1]);  // both start saving now
      int statusA = 0, statusB = 0;
      ::waitpid(a, &statusA, 0);
      ::waitpid(b, &statusB, 0);
      EXPECT_EQ(statusA, 0);
      EXPECT_EQ(statusB, 0);
      CompoundsFile f;
      ASSERT_EQ(f.loadFile(), LoadResult::Loaded);
      bool hasA = false, hasB = false;
      for (int n = 1; n <= f.count(); ++n) {
        hasA = hasA || f.record(n).field(1) == "a";
        hasB = hasB || f.record(n).field(1) == "b";
      }
      if (f.count() != 3 || !hasA || !hasB || f.record(1).field(1) != "base") ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << kTries << " tries";
  }
}

// Another instance holding the file's lock for longer than the patience:
// nothing is written, and our compound stays to be saved later.
TEST_F(ConcurrentSaveTest, AFileAnotherInstanceHoldsIsNeverWrittenUnlocked) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("1.cpd", fileOf({"base"}));
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const FileLock lock("1.cpd");
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  CompoundsFile f;
  ASSERT_EQ(f.loadFile(), LoadResult::Loaded);
  f.append({{"ours"}});
  setLockPatience(std::chrono::milliseconds(200));
  EXPECT_EQ(f.saveFile().status, SaveStatus::Busy);
  EXPECT_EQ(f.saveAddingToDisk().status, SaveStatus::Busy);
  EXPECT_EQ(readFile("1.cpd"), fileOf({"base"}));
  EXPECT_TRUE(f.changed());
  (void)!::write(done[1], &c, 1);
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_EQ(f.saveFile().status, SaveStatus::Saved);
  CompoundsFile saved;
  ASSERT_EQ(saved.loadFile(), LoadResult::Loaded);
  EXPECT_EQ(saved.count(), 2);
  EXPECT_EQ(saved.record(2).field(1), "ours");
  setLockPatience(std::chrono::seconds(2));
}

}  // namespace
}  // namespace titralon::test
