// SPDX-License-Identifier: MIT
// Tests of the redo journal of files written in place: a kill in the middle
// of the write leaves the file whole once it is read again, and only the
// user's own journal of that very file is ever replayed.
#include "shell/redo_journal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/text_file.h"
#include "support/child_process.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

class RedoJournalTest : public InTemporaryFolder {
 protected:
  static std::string journalOf(const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::stat(name.c_str(), &st), 0);
    return journalName("", st.st_dev, st.st_ino);
  }
  static bool hardLinksWork() {
    writeFile("probe", "");
    const bool made = ::link("probe", "probe.link") == 0;
    fs::remove("probe");
    fs::remove("probe.link");
    return made;
  }
};

// A child that writes the journal of `content` for the file, then the first
// half of the content over the file's bytes, and is killed there.
void killedHalfWay(const std::string& name, const std::string& content) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct stat st {};
    (void)::stat(name.c_str(), &st);
    RedoJournal journal;
    if (!journal.write(name, st, content)) ::_exit(2);
    const int fd = ::open(name.c_str(), O_WRONLY);
    (void)!::pwrite(fd, content.data(), content.size() / 2, 0);
    ::raise(SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
}

const std::string kOld = std::string(4000, 'o') + "\r\n";
const std::string kNew = std::string(6000, 'n') + "\r\n";

// What a kill left, and how the journal was tampered with afterwards.
struct LeftJournal {
  const char* what;
  void (*tamper)(const std::string& journal);
  bool needsRoot;
  bool replayed;        // the file reads as the new content
  bool journalRemains;  // the journal is still there afterwards
};

const LeftJournal kLeftJournals[] = {
    {"a whole journal", [](const std::string&) {}, false, true, false},
    {"a torn journal", [](const std::string& j) { ASSERT_EQ(::truncate(j.c_str(), 100), 0); },
     false, false, false},
    {"a journal with a changed byte",
     [](const std::string& j) {
       const int fd = ::open(j.c_str(), O_WRONLY);
       (void)!::pwrite(fd, "x", 1, static_cast<off_t>(fs::file_size(j) - 3));
       ::close(fd);
     },
     false, false, false},
    {"a link to a whole journal",
     [](const std::string& j) {
       fs::rename(j, "elsewhere");
       fs::create_symlink("elsewhere", j);
     },
     false, false, true},
    {"a journal of another user",
     [](const std::string& j) { ASSERT_EQ(::chown(j.c_str(), 65534, 65534), 0); }, true, false,
     true},
};

TEST_F(RedoJournalTest, OnlyTheUsersOwnWholeJournalOfTheFileIsReplayed) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  for (const LeftJournal& c : kLeftJournals) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) {
      std::printf("skipped case \"%s\": needs a second user, run as root\n", c.what);
      continue;
    }
    fs::remove("elsewhere");
    writeFile("data.txt", kOld);
    const std::string journal = journalOf("data.txt");
    killedHalfWay("data.txt", kNew);
    ASSERT_TRUE(fs::exists(fs::symlink_status(journal)));
    c.tamper(journal);
    const std::string cut = readFile("data.txt");
    // A torn journal means the file was never touched: the child wrote
    // only after a whole one; here it did write, so put the old bytes back.
    if (!c.replayed) writeFile("data.txt", kOld);
    const std::optional<std::string> read = readWholeFile("data.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.replayed ? kNew : kOld);
    EXPECT_NE(cut, kNew);
    EXPECT_EQ(fs::exists(fs::symlink_status(journal)), c.journalRemains);
    fs::remove(journal);
  }
}

// The journal names its file by device and inode: once another file has
// taken the name (a save by rename), the journal writes nothing.
TEST_F(RedoJournalTest, AJournalOfAFileReplacedSinceWritesNothing) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("data.txt", kOld);
  const std::string journal = journalOf("data.txt");
  killedHalfWay("data.txt", kNew);
  writeFile("other.txt", "someone else's\r\n");
  fs::rename("other.txt", "data.txt");
  EXPECT_TRUE(completeLeftWrites(".").empty());
  EXPECT_EQ(readFile("data.txt"), "someone else's\r\n");
  EXPECT_FALSE(fs::exists(journal));
  // A journal renamed to the new file's name, holding another file's numbers.
  writeFile("another.txt", kOld);
  const std::string another = journalOf("another.txt");
  killedHalfWay("another.txt", kNew);
  fs::rename(another, journalOf("data.txt"));
  EXPECT_EQ(*readWholeFile("data.txt"), "someone else's\r\n");
  EXPECT_FALSE(fs::exists(journalOf("data.txt")));
}

TEST_F(RedoJournalTest, TheStartCompletesEveryWriteLeftAndNamesTheFiles) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("1.cpd", kOld);
  writeFile("2.cpd", kOld);
  killedHalfWay("1.cpd", kNew);
  killedHalfWay("2.cpd", kNew + kNew);
  std::vector<std::string> done = completeLeftWrites(".");
  std::sort(done.begin(), done.end());
  EXPECT_EQ(done, (std::vector<std::string>{"1.cpd", "2.cpd"}));
  EXPECT_EQ(readFile("1.cpd"), kNew);
  EXPECT_EQ(readFile("2.cpd"), kNew + kNew);
  EXPECT_EQ(fileNames(), (std::vector<std::string>{"1.cpd", "2.cpd"}));
}

// Real kills at any moment of a save of a hard-linked file (written in
// place): the file read afterwards is the old one or the new one, whole.
TEST_F(RedoJournalTest, KillsDuringAnInPlaceSaveLeaveTheFileWhole) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  if (!hardLinksWork()) GTEST_SKIP() << "this runtime makes no hard link";
  const std::string oldContent(1 << 21, 'o');
  const std::string newContent(3 << 20, 'n');
  int left = 0, cut = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    writeFile("data.txt", oldContent);
    fs::remove("link.txt");
    fs::create_hard_link("data.txt", "link.txt");
    const std::string journal = journalOf("data.txt");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      OutputFile out("data.txt");
      out.printAsIs(newContent);
      (void)!::write(ready[1], "x", 1);
      out.close();
      ::_exit(0);
    }
    // Killed once the content is complete, a little later each run.
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(run * 700));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (fs::exists(fs::symlink_status(journal))) ++left;
    const std::string onDisk = readFile("link.txt");
    if (onDisk != oldContent && onDisk != newContent) ++cut;
    const std::optional<std::string> read = readWholeFile("link.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == oldContent || *read == newContent) << read->size();
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
  }
  std::printf("of 40 kills, %d left a journal, %d of them a file cut short\n", left, cut);
}

}  // namespace
}  // namespace titralon::test
