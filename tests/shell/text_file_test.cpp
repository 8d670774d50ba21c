// SPDX-License-Identifier: MIT
// Tests of text files under every fault: special files, huge files and long
// lines on reading; links, modes and owners on writing; temporary files
// after signals and kills.
#include "shell/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/fatal_signals.h"
#include "support/child_process.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public InTemporaryFolder {
 protected:
  // The names of the program's temporary files in the folder.
  std::vector<std::string> temporaries(const fs::path& in = ".") const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(in))
      if (e.path().filename().string().rfind(".titralon-", 0) == 0)
        names.push_back(e.path().filename().string());
    return names;
  }
};

// The message of the condition the step raises, or "(none)".
template <class F>
std::string messageOf(F&& step) {
  try {
    step();
  } catch (const ConditionError& e) {
    return e.message.empty() ? "(condition " + std::to_string(e.number()) + ")" : e.message;
  }
  return "(none)";
}

// Ends the test binary when a step blocks (a FIFO opened for reading waits
// for a writer) instead of letting the test run hang.
class TimeLimit {
 public:
  explicit TimeLimit(unsigned seconds) { ::alarm(seconds); }
  ~TimeLimit() { ::alarm(0); }
};

void writeAndClose(const std::string& name, const std::string& text) {
  OutputFile out(name);
  out.printAsIs(text);
  ASSERT_TRUE(out.close());
}

TEST_F(TextFileTest, WhatIsNotARegularFileOfABoundedSizeIsRefusedAtOnceWithItsReason) {
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  bool sparseMade = false;
  {
    const int fd = ::open("sparse", O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    sparseMade = ::ftruncate(fd, off_t{2} << 30) == 0;  // 2 GB of nothing
    ::close(fd);
  }
  struct Case {
    const char* name;
    std::string message;
    bool made;  // the WebAssembly runtime has no FIFO, no /dev/zero, no 2 GB file
    const char* lacking;
  };
  const Case cases[] = {
      {"fifo", "Cannot read fifo: Not a regular file.", ::mkfifo("fifo", 0644) == 0, "FIFO"},
      {"/dev/zero", "Cannot read /dev/zero: Not a regular file.", ::access("/dev/zero", F_OK) == 0,
       "/dev/zero"},
      {"folder", "Cannot read folder: Is a directory.", true, ""},
      {"sparse", "Cannot read sparse: Larger than 16 MB.", sparseMade, "2 GB file"},
  };
  const TimeLimit limit(20);
  std::string lacking;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.made) {
      lacking += std::string(lacking.empty() ? "" : ", ") + c.lacking;
      continue;
    }
    EXPECT_EQ(messageOf([&] { InputFile::openIfExists(c.name); }), c.message);
    EXPECT_EQ(messageOf([&] { readWholeFile(c.name); }), c.message);
  }
  if (!lacking.empty())
    GTEST_SKIP() << "this runtime makes no " << lacking << ": only the other cases were checked";
}

TEST_F(TextFileTest, LongLinesAndTokensAndHugeNumbersAreNamedNotNumbered) {
  writeFile("line.cpd", std::string(kMaxLineLength + 10, 'x') + "\r\n");
  writeFile("token.dat", std::string(1 << 20, '1'));
  writeFile("big.dat", " 1E39 ");
  writeFile("fits.dat", std::string(kMaxLineLength, 'x') + "\r\n" + std::string(254, '0') + "1");
  EXPECT_EQ(messageOf([] { InputFile("line.cpd").readLine(); }),
            "Cannot read line.cpd: A line longer than 65536 characters.");
  EXPECT_EQ(conditionOf([] { InputFile("token.dat").readNumber(); }), Condition::TypeMismatch);
  EXPECT_EQ(messageOf([] { InputFile("token.dat").readNumber(); }),
            "Cannot read token.dat: A value longer than 255 characters.");
  EXPECT_EQ(conditionOf([] { InputFile("big.dat").readNumber(); }), Condition::Overflow);
  EXPECT_EQ(messageOf([] { InputFile("big.dat").readNumber(); }),
            "Cannot read big.dat: A number too large for single precision.");
  // Up to the limits, all is read.
  InputFile fits("fits.dat");
  EXPECT_EQ(fits.readLine().size(), kMaxLineLength);
  EXPECT_EQ(fits.readNumber(), 1.0f);
}

TEST_F(TextFileTest, ASymbolicLinkIsWrittenThroughInTheFolderOfItsTarget) {
  fs::create_directory("shared");
  writeFile("shared/data.txt", "old\r\n");
  fs::create_symlink("shared/data.txt", "relative");
  fs::create_symlink(fs::absolute("shared/data.txt"), "absolute");
  fs::create_symlink("relative", "chained");
  fs::create_symlink("shared/new.txt", "dangling");
  for (const char* link : {"relative", "absolute", "chained"}) {
    SCOPED_TRACE(link);
    writeAndClose(link, std::string(link) + "\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile("shared/data.txt"), std::string(link) + "\r\n");
  }
  // A link to a file not there yet creates it, where the link points.
  writeAndClose("dangling", "new\r\n");
  EXPECT_TRUE(fs::is_symlink("dangling"));
  EXPECT_EQ(readFile("shared/new.txt"), "new\r\n");
  EXPECT_TRUE(temporaries().empty());
  EXPECT_TRUE(temporaries("shared").empty());
}

TEST_F(TextFileTest, AHardLinkStaysOneFile) {
  writeFile("one.txt", "old\r\n");
  if (::link("one.txt", "two.txt") != 0)
    GTEST_SKIP() << "this runtime makes no hard link: " << std::strerror(errno);
  writeAndClose("one.txt", "new, and longer\r\n");
  EXPECT_EQ(readFile("two.txt"), "new, and longer\r\n");
  writeAndClose("two.txt", "short\r\n");
  EXPECT_EQ(readFile("one.txt"), "short\r\n");
  EXPECT_EQ(fs::hard_link_count("one.txt"), 2u);
  EXPECT_TRUE(fs::equivalent("one.txt", "two.txt"));
  EXPECT_TRUE(temporaries().empty());
}

// Root writes every file, so the user who may not is nobody.
TEST_F(TextFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
  writeFile("locked.txt", "theirs\r\n");
  ::chmod("locked.txt", 0444);
  fs::permissions(folder(), fs::perms::all);
  {
    AsNobody nobody;
    const std::optional<Condition> c = conditionOf([] { OutputFile out("locked.txt"); });
    EXPECT_EQ(c, Condition::PermissionDenied);
  }
  EXPECT_EQ(readFile("locked.txt"), "theirs\r\n");
  EXPECT_TRUE(temporaries().empty());
}

// A folder where the user may not create a file, holding a file he may
// write (a shared folder): the file is written in place.
TEST_F(TextFileTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  writeFile("shared.txt", "old\r\n");
  ::chmod("shared.txt", 0666);
  makeReadOnly(folder());
  {
    AsNobody nobody;
    writeAndClose("shared.txt", "new, and longer\r\n");
    OutputFile out("shared.txt");
    out.printAsIs("not this");
    EXPECT_FALSE(out.close([] { return false; }));
    EXPECT_EQ(conditionOf([] { OutputFile other("new.txt"); }), Condition::PermissionDenied);
  }
  fs::permissions(folder(), fs::perms::all);
  EXPECT_EQ(readFile("shared.txt"), "new, and longer\r\n");
  EXPECT_EQ(fileNames(), std::vector<std::string>{"shared.txt"});
}

// Whether a file given to another user keeps its new owner (the WebAssembly
// runtime keeps no owners).
bool filesKeepTheirOwner(uid_t owner) {
  writeAndClose("owner.probe", "");
  struct stat st {};
  const bool kept = ::chown("owner.probe", owner, owner) == 0 && ::stat("owner.probe", &st) == 0 &&
                    st.st_uid == owner;
  ::unlink("owner.probe");
  return kept;
}

TEST_F(TextFileTest, OwnerAndGroupStay) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs two users: run as root";
  constexpr uid_t kNobody = 65534;
  if (!AsNobody::available() || !filesKeepTheirOwner(kNobody))
    GTEST_SKIP() << "needs two users, and this runtime has one: files keep no other owner";
  fs::permissions(folder(), fs::perms::all);
  // Another user's file that we may write: written in place, it stays theirs.
  writeFile("theirs.txt", "old\r\n");
  ::chmod("theirs.txt", 0666);
  {
    AsNobody nobody;
    writeAndClose("theirs.txt", "new\r\n");
  }
  struct stat st {};
  ASSERT_EQ(::stat("theirs.txt", &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(readFile("theirs.txt"), "new\r\n");
  // A file of nobody's, replaced by root: still nobody's.
  writeFile("nobodys.txt", "old\r\n");
  ASSERT_EQ(::chown("nobodys.txt", kNobody, kNobody), 0);
  writeAndClose("nobodys.txt", "new\r\n");
  ASSERT_EQ(::stat("nobodys.txt", &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_TRUE(temporaries().empty());
}

// The new file a save renames into place keeps the old one's access list
// and every other extended attribute: after the save the user the list names
// may still write, and the owning group still may not.
TEST_F(TextFileTest, AccessListsAndExtendedAttributesStay) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "this runtime keeps no extended attributes";
#else
  struct Case {
    const char* what;
    const char* command;  // sets the attribute on data.txt
    const char* attribute;
  };
  const Case cases[] = {
      {"an access list", "setfacl -m u:65534:rw,g::r,m::rw data.txt 2>/dev/null",
       "system.posix_acl_access"},
      {"a user attribute", nullptr, "user.origin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("data.txt", "old\r\n");
    ::chmod("data.txt", 0640);
    if (c.command != nullptr ? std::system(c.command) != 0
                             : ::setxattr("data.txt", c.attribute, "lab 3", 5, 0) != 0) {
      std::printf("skipped case \"%s\": this file system or runtime keeps none (or no setfacl)\n",
                  c.what);
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::stat("data.txt", &before), 0);
    std::string value(256, '\0');
    const ssize_t n = ::getxattr("data.txt", c.attribute, value.data(), value.size());
    ASSERT_GT(n, 0);
    value.resize(static_cast<std::size_t>(n));
    writeAndClose("data.txt", "new\r\n");
    EXPECT_EQ(readFile("data.txt"), "new\r\n");
    std::string after(256, '\0');
    const ssize_t m = ::getxattr("data.txt", c.attribute, after.data(), after.size());
    after.resize(m < 0 ? 0 : static_cast<std::size_t>(m));
    EXPECT_EQ(after, value);
    struct stat st {};
    ASSERT_EQ(::stat("data.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, before.st_mode & 07777);
    EXPECT_TRUE(temporaries().empty());
  }
#endif
}

TEST_F(TextFileTest, TheReplaceWaitsForTheLastCheck) {
  writeFile("data.txt", "old\r\n");
  OutputFile out("data.txt");
  out.printAsIs("new\r\n");
  EXPECT_FALSE(out.close([] { return false; }));
  EXPECT_EQ(readFile("data.txt"), "old\r\n");
  EXPECT_TRUE(temporaries().empty());
}

// Nothing of the file a save replaced comes back once the name is removed.
TEST_F(TextFileTest, AReplacedFileOnceRemovedIsGone) {
  writeFile("data.txt", "old\r\n");
  writeAndClose("data.txt", "new\r\n");
  EXPECT_EQ(readFile("data.txt"), "new\r\n");
  ASSERT_EQ(::unlink("data.txt"), 0);
  EXPECT_EQ(readWholeFile("data.txt"), std::nullopt);
  EXPECT_EQ(::access("data.txt", F_OK), -1);
}

// A child process: runs the step, then ends by the signal or exits.
template <class F>
int inChild(F&& step) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    step();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST_F(TextFileTest, ASignalDuringASaveLeavesNoTemporaryFile) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  // Every signal whose default ends the process, the real-time ones too.
  std::vector<int> signals = {SIGTERM, SIGINT,  SIGHUP,  SIGSEGV,   SIGUSR1,
                              SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF};
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  signals.insert(signals.end(), {SIGRTMIN, SIGRTMAX});
#endif
  for (int sig : signals) {
    SCOPED_TRACE(sig);
    const int status = inChild([sig] {
      catchFatalSignals(removeTemporaryAndDie);
      OutputFile out("data.txt");
      out.printAsIs(std::string(1 << 20, 'x'));
      ::raise(sig);
    });
    if (ignoredAtStart(sig)) {
      // Ignored when the tests started (run in the background, say): it stays
      // ignored, and the save goes on.
      EXPECT_TRUE(WIFEXITED(status)) << status;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), sig);
    }
    EXPECT_TRUE(temporaries().empty());
  }
}

// Past the file size limit (ulimit -f) the write fails and says so: the
// program is not ended in the middle of the save, and leaves nothing behind.
TEST_F(TextFileTest, AWritePastTheFileSizeLimitFailsAndSaysSo) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("data.txt", "old\r\n");
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const int status = inChild([&] {
    catchFatalSignals(removeTemporaryAndDie);
    const struct rlimit limit { .rlim_cur = 4096, .rlim_max = RLIM_INFINITY };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason = "(saved)";
    try {
      OutputFile out("data.txt");
      out.printAsIs(std::string(1 << 16, 'x'));
      out.close();
    } catch (const ConditionError& e) {
      reason = fileReason(e);
    }
    (void)!::write(report[1], reason.data(), reason.size());
  });
  ::close(report[1]);
  std::string message(256, '\0');
  message.resize(static_cast<std::size_t>(
      std::max<ssize_t>(0, ::read(report[0], message.data(), message.size()))));
  ::close(report[0]);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(message, std::strerror(EFBIG));
  EXPECT_EQ(readFile("data.txt"), "old\r\n");
  EXPECT_TRUE(temporaries().empty());
}

TEST_F(TextFileTest, StaleTemporaryFilesGoAndLiveOnesStay) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  // One left by a killed save, one held by a live save of another instance.
  const int killed = inChild([] {
    OutputFile out("a.txt");
    out.printAsIs("unfinished");
    ::raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(killed));
  ASSERT_EQ(temporaries().size(), 1u);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t live = ::fork();
  if (live == 0) {
    OutputFile out("b.txt");
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(out.close() ? 0 : 1);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(temporaries().size(), 2u);
  // Files of the program's name shape only, and only the user's own.
  writeFile(".titralon-toolong", "");
  writeFile(".titralon-abc", "");
  std::vector<std::string> kept = {".titralon-abc", ".titralon-toolong"};
  if (::geteuid() == 0) {
    writeFile(".titralon-OTHERS", "");
    ASSERT_EQ(::chown(".titralon-OTHERS", 65534, 65534), 0);
    kept.insert(kept.begin(), ".titralon-OTHERS");
  }
  writeFile("notes.txt", "");
  EXPECT_EQ(removeStaleTemporaryFiles("."), 1);
  (void)!::write(done[1], &c, 1);
  int status = 0;
  ::waitpid(live, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists("b.txt"));
  std::vector<std::string> left = temporaries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, kept);
  EXPECT_TRUE(fs::exists("notes.txt"));
}

}  // namespace
}  // namespace titralon::test
