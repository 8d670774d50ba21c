// SPDX-License-Identifier: MIT
// Tests of the file lock: only a writer of the file holds it against a save,
// every name of the file is the same lock, and a lock taken on a file that a
// save has since replaced is taken again on the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "shell/text_file.h"
#include "support/child_process.h"
#include "support/holding_process.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using FileLockTest = InTemporaryFolder;

struct HeldBy {
  const char* what;
  void (*hold)();
  bool blocks;  // whether a save must wait for it
};

const HeldBy kHolders[] = {
    // What any reader may take: they never hold up a save.
    {"the folder, locked through a read-only handle",
     [] { (void)::flock(::open(".", O_RDONLY | O_DIRECTORY), LOCK_EX); }, false},
    {"the file, locked through a read-only handle",
     [] { (void)::flock(::open("data.txt", O_RDONLY), LOCK_EX); }, false},
    // Another instance saving the file, under this name or another one.
    {"another instance saving it", [] { new FileLock("data.txt"); }, true},
    {"another instance saving it through a hard link in another folder",
     [] { new FileLock("other/data.txt"); }, true},
    {"another instance saving it through a symbolic link", [] { new FileLock("link.txt"); }, true},
};

TEST_F(FileLockTest, OnlyAnotherWriterOfTheSameFileHoldsUpASave) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("data.txt", "old\r\n");
  fs::create_directory("other");
  if (::link("data.txt", "other/data.txt") != 0) GTEST_SKIP() << "this runtime makes no hard link";
  fs::create_symlink("data.txt", "link.txt");
  for (const HeldBy& h : kHolders) {
    SCOPED_TRACE(h.what);
    Holder holder(h.hold);
    const auto start = std::chrono::steady_clock::now();
    const FileLock lock("data.txt", 300ms);
    EXPECT_EQ(lock.held(), !h.blocks);
    if (!h.blocks) EXPECT_LT(std::chrono::steady_clock::now() - start, 250ms);
  }
}

// A lock waited for on a file that the holder then replaced by a rename is
// the old file's: the lock is taken again, on the file the name now names.
TEST_F(FileLockTest, ALockOnAFileReplacedMeanwhileIsTakenAgainOnTheNewOne) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("data.txt", "old\r\n");
  writeFile("new.txt", "new\r\n");
  Holder saver([] { new FileLock("data.txt"); }, [] { fs::rename("new.txt", "data.txt"); });
  std::optional<FileLock> lock;
  std::thread waiting([&] { lock.emplace("data.txt", 10s); });
  std::this_thread::sleep_for(100ms);  // waiting on the old file's lock
  saver.release();
  waiting.join();
  ASSERT_TRUE(lock->held());
  // What is held is the new file's lock.
  EXPECT_FALSE(FileLock("data.txt", 100ms).held());
}

}  // namespace
}  // namespace titralon::test
