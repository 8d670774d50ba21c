// SPDX-License-Identifier: MIT
// Two instances of the program writing one compounds file at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "compounds/compounds_file.h"
#include "compounds/compounds_fixture.h"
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
pid_t addingInstance(const std::string& name, const int go[2]) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::close(go[1]);
  CompoundsFile f;
  if (f.loadFile() != LoadResult::Loaded) ::_exit(2);
  f.append({{name}});
  char c;
  (void)!::read(go[0], &c, 1);
  ::_exit(f.saveAddingToDisk().status == SaveStatus::Saved ? 0 : 1);
}

// Both instances add a compound and save at once, again and again: each
// time both compounds are in the file.
TEST_F(ConcurrentSaveTest, TwoInstancesAddingAtOnceLoseNothing) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  constexpr int kTries = 300;
  int lost = 0;
  for (int t = 0; t < kTries; ++t) {
    writeFile("1.cpd", fileOf({"base"}));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t a = addingInstance("a", go);
    const pid_t b = addingInstance("b", go);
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

}  // namespace
}  // namespace titralon::test
