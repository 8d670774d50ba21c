// SPDX-License-Identifier: MIT
// Tests of saving with the user: refused writes and files changed on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "compounds/compounds_fixture.h"
#include "compounds/screens.h"
#include "shell/text_file.h"
#include "support/child_process.h"
#include "support/holding_process.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;
using SavingScreenTest = InTemporaryFolder;

// The screen rows after the add prompt, as a save question leaves them.
// The folder and 1.cpd writable by everyone again.
void makeWritable() {
  fs::permissions(fs::current_path(), fs::perms::all);
  fs::permissions("1.cpd", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read |
                               fs::perms::others_write);
}

std::vector<std::string> questionRows(const std::string& problem, const std::string& choice) {
  return {"Press 'a' to add another cpd, press to 'c' to return to  Compounds file,",
          "press 'm' to return to main menu ",
          "",
          problem,
          choice,
          ""};
}

TEST_F(SavingScreenTest, ARefusedSaveKeepsTheOldFileAndTheCompoundUntilARetrySucceeds) {
  writeFile("1.cpd", fileOf({"one"}));
  ::chmod("1.cpd", 0444);  // read-only for its owner too, a normal user
  makeReadOnly(folder());
  // Saved as soon as the 15th field is entered: the question comes before
  // the key that leads on.
  const std::string keys = "30\r+\r" + typedLines(compoundFields("two"));
  {
    AsNobody nobody;
    ScreenSession s{keys};
    s.run();
    s.expectRows(19, questionRows("Cannot save 1.cpd: Permission denied.",
                                  "Press 'r' to try again, press 'g' to give up (the changes are "
                                  "not saved)"));
    EXPECT_EQ(s.colourRuns(21), "1-80 0/7");
    EXPECT_EQ(s.colourRuns(22), "1-37 28/0, 38-80 7/0");
    EXPECT_EQ(s.colourRuns(23), "1-72 7/0, 73-80 28/0");
  }
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one"}));
  EXPECT_EQ(fileNames(), std::vector<std::string>{"1.cpd"});

  // Keys other than r and g change nothing; r tries again once the folder and
  // the file are writable, and the compound typed before is written.
  AsNobody nobody;
  HookedTerminal terminal{keys + "xr" + "m"};
  std::string beforeRetry;
  terminal.before(2, [&] {
    beforeRetry = readFile("1.cpd");
    nobody.asBefore(makeWritable);
  });
  ScreenSession s{terminal};
  s.run();
  EXPECT_TRUE(terminal.stepRan());
  EXPECT_EQ(beforeRetry, fileOf({"one"}));
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one", "two"}));
}

TEST_F(SavingScreenTest, GivingUpDropsTheChangesAsItSays) {
  writeFile("1.cpd", fileOf({"one"}));
  ::chmod("1.cpd", 0444);  // read-only for its owner too, a normal user
  makeReadOnly(folder());
  AsNobody nobody;
  // "a" with a refused save, given up; then a third compound, whose save is
  // tried again once the file is writable: the one given up is not written.
  HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("two")) + "g" + "a" +
                          typedLines(compoundFields("three")) + "r" + "m"};
  terminal.before(2, [&] { nobody.asBefore(makeWritable); });
  ScreenSession s{terminal};
  s.run();
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one", "three"}));
}

TEST_F(SavingScreenTest, GivingUpLeavesTheFileAsItWas) {
  writeFile("1.cpd", fileOf({"one"}));
  ::chmod("1.cpd", 0444);  // read-only for its owner too, a normal user
  makeReadOnly(folder());
  AsNobody nobody;
  ScreenSession s{"30\r+\r" + typedLines(compoundFields("two")) + "G" + "c"};
  s.run();
  // The key pressed after the save decides where the user goes.
  EXPECT_EQ(s.row(5), padRow("* Compounds file *"));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one"}));
  nobody.asBefore(makeWritable);
}

TEST_F(SavingScreenTest, AFileChangedOnDiskSinceItWasReadIsNotOverwrittenUnasked) {
  struct Case {
    const char* answer;
    std::string onDisk;
  };
  const Case cases[] = {
      {"a", fileOf({"theirs", "two"})},  // the file as it is on disk, with ours added
      {"A", fileOf({"theirs", "two"})},
      {"k", fileOf({"theirs"})},  // keep the file on disk, drop ours
      {"K", fileOf({"theirs"})},
      {"o", fileOf({"one", "two"})},  // overwrite it with the file in memory
      {"O", fileOf({"one", "two"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    writeFile("1.cpd", fileOf({"one"}));
    // Another program writes the file while the compound is typed.
    HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("two")) + "x" + c.answer + "m"};
    terminal.before(4, [] { writeFile("1.cpd", fileOf({"theirs"})); });
    ScreenSession s{terminal};
    s.run();
    EXPECT_TRUE(showsMainMenu(s));
    EXPECT_EQ(readFile("1.cpd"), c.onDisk);
  }

  writeFile("1.cpd", fileOf({"one"}));
  HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("two"))};
  terminal.before(1, [] { writeFile("1.cpd", fileOf({"theirs"})); });
  ScreenSession s{terminal};
  s.run();
  s.expectRows(19, questionRows("1.cpd has been changed on disk since it was read.",
                                "Press 'a' to add ours to it, 'o' to overwrite it, 'k' to keep it "
                                "and drop ours"));
  EXPECT_EQ(s.colourRuns(22), "1-49 28/0, 50-80 7/0");
}

// After "k" the file in memory is the one on disk: the next compound added
// goes after theirs, and nothing is asked again.
TEST_F(SavingScreenTest, KeepingTheFileOnDiskAddsTheNextCompoundToIt) {
  writeFile("1.cpd", fileOf({"one"}));
  HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("two")) + "k" + "a" +
                          typedLines(compoundFields("three")) + "m"};
  terminal.before(typedLines(compoundFields("three")).size() + 4,
                  [] { writeFile("1.cpd", fileOf({"theirs"})); });
  ScreenSession s{terminal};
  s.run();
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"theirs", "three"}));
}

// Another instance filled the file on disk meanwhile: the compound added
// goes on to the next file of the chain with room, as an add does, and the
// other's compounds stay; "k" keeps the full file and drops ours.
TEST_F(SavingScreenTest, AddingOursToAFileThatFilledUpOnDiskGoesOnToTheNextFileWithRoom) {
  struct Case {
    const char* what;
    const char* answer;
    std::optional<std::string> secondBefore;
    std::optional<std::string> secondAfter;
  };
  const Case cases[] = {
      {"no second file", "a", std::nullopt, fileOf({"ours"})},
      {"a second file with room", "a", fileOf({"x"}), fileOf({"x", "ours"})},
      {"kept", "k", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("2.cpd");
    writeFile("1.cpd", fileOf(numberedNames("c", 59)));
    if (c.secondBefore) writeFile("2.cpd", *c.secondBefore);
    HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("ours")) + c.answer + "m"};
    terminal.before(3, [] { writeFile("1.cpd", fileOf(numberedNames("t", 60))); });
    ScreenSession s{terminal};
    s.run();
    EXPECT_TRUE(showsMainMenu(s));
    EXPECT_EQ(readFile("1.cpd"), fileOf(numberedNames("t", 60)));
    EXPECT_EQ(fs::exists("2.cpd"), c.secondAfter.has_value());
    if (c.secondAfter) EXPECT_EQ(readFile("2.cpd"), *c.secondAfter);
  }
}

// The file on disk has become unreadable (a folder took its name) when ours
// are to be added to it: ours stay, and the user may try again.
TEST_F(SavingScreenTest, AddingOursToAFileThatBecameUnreadableKeepsOursAndAsksToTryAgain) {
  writeFile("1.cpd", fileOf({"one"}));
  const auto intoFolder = [] {
    fs::remove("1.cpd");
    fs::create_directory("1.cpd");
  };
  {
    HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("two")) + "a"};
    terminal.before(2, intoFolder);
    ScreenSession s{terminal};
    s.run();
    s.expectRows(22,
                 {"Cannot save 1.cpd: Is a directory.",
                  "Press 'r' to try again, press 'g' to give up (the changes are not saved)", ""});
  }
  fs::remove("1.cpd");
  writeFile("1.cpd", fileOf({"one"}));
  // Tried again once a file is back: its compounds, and ours after them.
  HookedTerminal terminal{"30\r+\r" + typedLines(compoundFields("two")) + "a" + "r" + "a" + "m"};
  terminal.before(5, intoFolder);
  terminal.before(3, [] {
    fs::remove("1.cpd");
    writeFile("1.cpd", fileOf({"theirs"}));
  });
  ScreenSession s{terminal};
  s.run();
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"theirs", "two"}));
}

TEST_F(SavingScreenTest, AnEditWalkAsksBeforeOverwritingAChangedFile) {
  writeFile("1.cpd", fileOf({"one", "two"}));
  // The file changes while "two" is edited; the final save asks.
  HookedTerminal terminal{"30\r/two\rk" + typedLines({"", "changed"}) + std::string(13, '\r') +
                          "k" + "m" + "k"};
  terminal.before(2, [] { writeFile("1.cpd", fileOf({"theirs"})); });
  ScreenSession s{terminal};
  s.run();
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"theirs"}));
}

TEST_F(SavingScreenTest, ANewFileStartedOverAnExistingOneAsksBeforeReplacingIt) {
  // A file not found elsewhere leads to a new compounds file; an existing
  // 1.cpd is not replaced by the one compound typed unasked.
  writeFile("1.cpd", fileOf({"one", "two"}));
  ScreenSession s{typedLines(compoundFields("new")) + "m"};
  s.console().setColors(7, 0);
  EXPECT_FALSE(s.runScreen(compounds::newCompoundsFileScreen));
  EXPECT_EQ(s.row(22), padRow("1.cpd has been created on disk since this file was started."));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one", "two"}));
}

// Another instance holds the file's lock: after a short wait the user is
// asked to wait again or give up; the file is never written unlocked, and
// giving up keeps the compound for the next save.
class LockHeldElsewhere {
 public:
  LockHeldElsewhere() { setLockPatience(std::chrono::milliseconds(100)); }
  ~LockHeldElsewhere() { setLockPatience(std::chrono::seconds(2)); }
  Holder holder{[] { new FileLock("1.cpd"); }};
};

TEST_F(SavingScreenTest, AFileAnotherInstanceIsSavingIsWaitedForOrLeftWithOursKept) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("1.cpd", fileOf({"one"}));
  {
    LockHeldElsewhere held;
    ScreenSession s{"30\r+\r" + typedLines(compoundFields("two")) + "m"};
    s.run();
    s.expectRows(19, questionRows("1.cpd is being saved by another program.",
                                  "Press 'w' to wait again, press 'g' to give up (the changes "
                                  "are kept)"));
    EXPECT_EQ(s.colourRuns(22), "1-40 28/0, 41-80 7/0");
    EXPECT_EQ(readFile("1.cpd"), fileOf({"one"}));
  }
  struct Case {
    const char* what;
    std::string keys;
    std::string onDisk;
  };
  const Case cases[] = {
      // Stray keys change nothing; "w" waits again, until the other is done.
      {"waiting again", "30\r+\r" + typedLines(compoundFields("two")) + "xw" + "w" + "m",
       fileOf({"one", "two"})},
      // Given up, the compound stays and goes with the next save.
      {"giving up",
       "30\r+\r" + typedLines(compoundFields("two")) + "g" + "a" +
           typedLines(compoundFields("three")) + "m",
       fileOf({"one", "two", "three"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("1.cpd", fileOf({"one"}));
    LockHeldElsewhere held;
    HookedTerminal terminal{c.keys};
    std::string beforeRelease;
    terminal.before(2, [&] {
      beforeRelease = readFile("1.cpd");
      held.holder.release();
    });
    ScreenSession s{terminal};
    s.run();
    EXPECT_TRUE(terminal.stepRan());
    EXPECT_EQ(beforeRelease, fileOf({"one"}));
    EXPECT_TRUE(showsMainMenu(s));
    EXPECT_EQ(readFile("1.cpd"), c.onDisk);
  }
}

}  // namespace
}  // namespace titralon::test
