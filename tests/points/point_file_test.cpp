// SPDX-License-Identifier: MIT
// Tests of data-point files.
#include "points/point_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "point_set_session.h"
#include "points/point_set.h"
#include "points/point_set_screen.h"
#include "shell/text_file.h"
#include "support/child_process.h"
#include "support/holding_process.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {

using namespace titralon::points;
namespace {

namespace fs = std::filesystem;

class PointFileTest : public InTemporaryFolder {
 protected:
  using Run = DialogueRun;
};

TEST_F(PointFileTest, SavedFilesAreNumbersInPrintZonesWithCrLf) {
  Run second{PointSetUse::FractionTimeWithAoBo, "k\r2\r.1,.2\r.5\r10\r.2\r30\rnyrates.dat\r"};
  EXPECT_TRUE(second.completed);
  EXPECT_EQ(readFile("rates.dat"),
            " 2             .1            .2 \r\n"
            " .5            10 \r\n"
            " .2            30 \r\n");
  second.expectEnding({"Save data? (y/n)", "", "What is the file name: ", "? rates.dat", ""});

  // A count of 2.5 is written as typed; two points follow.
  Run pairs{PointSetUse::XYPairs, "k\r2.5\r1\r2\r3\r4\rnypairs.dat\r"};
  EXPECT_EQ(readFile("pairs.dat"),
            " 2.5 \r\n"
            " 1             2 \r\n"
            " 3             4 \r\n");
  EXPECT_EQ(fileNames(), (std::vector<std::string>{"pairs.dat", "rates.dat"}));
}

TEST_F(PointFileTest, ExtremeValuesReadBackBitForBit) {
  PointSet p;
  p.count = 4;
  const float x[] = {1e38f, -1.5e-38f, 0.0f, 25.5f};
  const float y[] = {1234567.0f, -0.1234567f, 1.5e-7f, 7654321.0f};
  for (int i = 0; i < 4; ++i) p.x[i + 1] = x[i], p.y[i + 1] = y[i];
  savePointFile("extreme.dat", p, variantOf(PointSetUse::XYPairs));
  EXPECT_EQ(readFile("extreme.dat"),
            " 4 \r\n"
            " 1E+38         1234567 \r\n"
            "-1.5E-38      -.1234567 \r\n"
            " 0             1.5E-07 \r\n"
            " 25.5          7654321 \r\n");
  PointSet back;
  ASSERT_EQ(loadPointFile("extreme.dat", back, variantOf(PointSetUse::XYPairs)),
            LoadOutcome::Loaded);
  EXPECT_EQ(back.count, 4.0f);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.x[i]), std::bit_cast<std::uint32_t>(p.x[i]));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.y[i]), std::bit_cast<std::uint32_t>(p.y[i]));
  }
}

// Typed values that seven digits would merge or change: 1000000.5, 1000001.5
// and 1000002.25 would come back as 1000001, 1000002 and 1000002.
TEST_F(PointFileTest, TypedValuesComeBackAsTheyWereStored) {
  Run r{PointSetUse::XYPairs,
        "k\r3\r1000000.5\r1\r1000001.5\r2\r1000002.25\r24.000005\rnyclose.dat\r"};
  EXPECT_TRUE(r.completed);
  // The listing shows seven digits as ever; the file keeps what it needs.
  EXPECT_EQ(readFile("close.dat"),
            " 3 \r\n"
            " 1000000.5     1 \r\n"
            " 1000001.5     2 \r\n"
            " 1000002.25    24.000006 \r\n");
  PointSet back;
  ASSERT_EQ(loadPointFile("close.dat", back, variantOf(PointSetUse::XYPairs)), LoadOutcome::Loaded);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.x[i]), std::bit_cast<std::uint32_t>(r.points.x[i]));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.y[i]), std::bit_cast<std::uint32_t>(r.points.y[i]));
  }
}

TEST_F(PointFileTest, FilesOfTheSameHeaderCountServeEveryUse) {
  struct Case {
    PointSetUse writer;
    PointSetUse reader;
  };
  const Case cases[] = {
      {PointSetUse::XYPairs, PointSetUse::FractionTime},
      {PointSetUse::XYPairs, PointSetUse::VelocitySubstrate},
      {PointSetUse::FractionTime, PointSetUse::XYPairs},
      {PointSetUse::VelocitySubstrate, PointSetUse::FractionTime},
      {PointSetUse::FractionTimeWithAoBo, PointSetUse::VelocitySubstrateWithKmI},
      {PointSetUse::VelocitySubstrateWithKmI, PointSetUse::FractionTimeWithAoBo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.writer) * 10 + static_cast<int>(c.reader));
    const PointSetVariant& w = variantOf(c.writer);
    const PointSetVariant& r = variantOf(c.reader);
    PointSet out;
    out.count = 3;
    out.header = {0.25f, 4.0f};
    for (int i = 1; i <= 3; ++i) {
      (out.*w.first.field)[i] = 0.1f * i;
      (out.*w.second.field)[i] = 60.0f * i;
    }
    savePointFile("shared.dat", out, w);
    PointSet in;
    ASSERT_EQ(loadPointFile("shared.dat", in, r), LoadOutcome::Loaded);
    EXPECT_EQ(in.count, 3.0f);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ((in.*r.first.field)[i], (out.*w.first.field)[i]);
      EXPECT_EQ((in.*r.second.field)[i], (out.*w.second.field)[i]);
    }
    if (r.header != HeaderKind::None) {
      EXPECT_EQ(in.header, out.header);
    }
  }
}

TEST_F(PointFileTest, BlanksCommasAndLineEndsAllSeparate) {
  for (const char* text : {"2\n1,2\n3 4\n", "2,1,2,3,4", " 2 \r\n\r\n 1\t2 \n3,4"}) {
    SCOPED_TRACE(text);
    writeFile("loose.dat", text);
    PointSet p;
    ASSERT_EQ(loadPointFile("loose.dat", p, variantOf(PointSetUse::XYPairs)), LoadOutcome::Loaded);
    EXPECT_EQ(p.count, 2.0f);
    EXPECT_EQ(std::vector<float>(p.x.begin() + 1, p.x.begin() + 3), (std::vector<float>{1, 3}));
    EXPECT_EQ(std::vector<float>(p.y.begin() + 1, p.y.begin() + 3), (std::vector<float>{2, 4}));
  }
}

TEST_F(PointFileTest, AFileThatCannotBeUsedIsNamedAndLeadsBackToTheMenu) {
  std::string many = "26\r\n";
  for (int i = 1; i <= 26; ++i) many += std::to_string(i) + " 1\r\n";
  writeFile("many.dat", many);
  writeFile("word.dat", " 2 \r\n 1  abc\r\n");
  writeFile("suffix.dat", " 2 \r\n 1  12abc\r\n 3 4\r\n");
  struct Case {
    const char* name;
    std::string message;
  };
  const Case cases[] = {
      {"none.dat", "There is no data file \"none.dat\"."},
      {"many.dat", "The data file \"many.dat\" holds more than 25 points."},
      {"word.dat", "The data file \"word.dat\" holds something that is not a number."},
      {"suffix.dat", "The data file \"suffix.dat\" holds something that is not a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run r{PointSetUse::XYPairs, std::string("f\r") + c.name + "\r "};
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.loaded);
    r.session.expectRows(1, {"Use data from a file or from the keyboard? (f/k)", "? f",
                             std::string("What is the name of the file? ") + c.name, c.message,
                             "Press any key to continue", ""});
    EXPECT_EQ(r.session.colourRuns(4), "1-" + std::to_string(c.message.size()) + " 28/0, " +
                                           std::to_string(c.message.size() + 1) + "-80 7/0");
  }
}

TEST_F(PointFileTest, AFileThatEndsEarlyRaisesInputPastEnd) {
  writeFile("short.dat", " 3 \r\n 1  2 \r\n 3 ");
  EXPECT_EQ(conditionOf([] {
              PointSet p;
              loadPointFile("short.dat", p, variantOf(PointSetUse::FractionTime));
            }),
            Condition::InputPastEnd);
}

TEST_F(PointFileTest, LoadedPointsAreOfferedForSavingOnlyAfterAnEdit) {
  writeFile("one.dat", " 1 \r\n 1             2 \r\n");
  Run unedited{PointSetUse::XYPairs, "f\rone.dat\rn"};
  EXPECT_TRUE(unedited.completed);
  unedited.expectEnding({" 1       1              2", "Do you wish to edit the data? (y/n)", ""});

  Run edited{PointSetUse::XYPairs, "f\rone.dat\ry1\r5\r6\rn"};
  EXPECT_FALSE(edited.completed);
  edited.expectEnding(
      {" 1       5              6", "Do you wish to edit the data? (y/n)", "Save data? (y/n)", ""});
}

// Failures that stop root too: the name is a folder, a folder in the path is
// a file, a folder in the path does not exist.
TEST_F(PointFileTest, AFailedSaveSaysWhyKeepsThePointsAndAsksAgain) {
  fs::create_directory("sub");
  writeFile("notes.txt", "notes\r\n");
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"sub", "Is a directory"},
      {"notes.txt/data.dat", "Not a directory"},
      {"missing/data.dat", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second name is empty: no save, and the dialogue goes on.
    Run r{PointSetUse::XYPairs, std::string("k\r1\r1\r2\rny") + c.name + "\r\r"};
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(r.loaded);
    r.expectEnding({"Save data? (y/n)", "", "What is the file name: ", std::string("? ") + c.name,
                    std::string("Cannot write ") + c.name + ": " + c.reason, "",
                    "What is the file name: ", "? ", ""});
    EXPECT_EQ(r.points.x[1], 1.0f);
    EXPECT_EQ(r.points.y[1], 2.0f);
  }
  EXPECT_EQ(readFile("notes.txt"), "notes\r\n");
  EXPECT_EQ(fileNames(), (std::vector<std::string>{"notes.txt", "sub"}));

  // After a failure the next name can save.
  Run retry{PointSetUse::XYPairs, "k\r1\r1\r2\rnysub\rgood.dat\r"};
  EXPECT_TRUE(retry.completed);
  EXPECT_EQ(readFile("good.dat"), " 1 \r\n 1             2 \r\n");
}

// Another file of the typed name is written over only when the user says so:
// "n" asks for the name again (an empty one saves nothing), other keys are
// ignored, "y" replaces it. The compounds database is such a file too.
TEST_F(PointFileTest, AnotherFileIsReplacedOnlyAfterAYes) {
  const std::string calibration = " 25 \r\n 1             2 \r\n";
  const std::string compounds = "acetic acid\r\n";
  writeFile("cal.dat", calibration);
  writeFile("1.cpd", compounds);
  const std::string question = "The file \"cal.dat\" already exists. Replace it? (y/n)";
  struct Case {
    const char* name;
    std::string question;
    std::string kept;
  };
  const Case cases[] = {
      {"cal.dat", question, calibration},
      {"1.cpd", "The file \"1.cpd\" already exists. Replace it? (y/n)", compounds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run kept{PointSetUse::XYPairs, std::string("k\r2\r1\r2\r3\r4\rny") + c.name + "\rxn\r"};
    EXPECT_TRUE(kept.completed);
    kept.expectEnding({"Save data? (y/n)", "",
                       "What is the file name: ", std::string("? ") + c.name, c.question, "",
                       "What is the file name: ", "? ", ""});
    const int row = kept.cursorRow() - 4;
    EXPECT_EQ(kept.session.colourRuns(row), "1-" + std::to_string(c.question.size()) + " 12/0, " +
                                                std::to_string(c.question.size() + 1) + "-80 7/0");
    EXPECT_EQ(readFile(c.name), c.kept);
  }

  Run replaced{PointSetUse::XYPairs, "k\r2\r1\r2\r3\r4\rnycal.dat\ry"};
  EXPECT_TRUE(replaced.completed);
  replaced.expectEnding({"What is the file name: ", "? cal.dat", question, ""});
  EXPECT_EQ(readFile("cal.dat"), " 2 \r\n 1             2 \r\n 3             4 \r\n");
  EXPECT_EQ(readFile("1.cpd"), compounds);
}

// A terminal that, when `keysLeft` keys are left, writes `bytes` into the
// file `name`: another program changing the file while the dialogue runs.
class ChangesFileOnTheWay : public ScriptedTerminal {
 public:
  ChangesFileOnTheWay(std::string_view keys, std::size_t keysLeft, std::string name,
                      std::string bytes)
      : ScriptedTerminal(keys), at_(keysLeft), name_(std::move(name)), bytes_(std::move(bytes)) {}
  std::optional<std::string> readKey(bool wait) override {
    if (keysLeft() == at_) std::ofstream(name_, std::ios::binary) << bytes_;
    return ScriptedTerminal::readKey(wait);
  }

 private:
  std::size_t at_;
  std::string name_, bytes_;
};

// Points loaded from a file, edited and saved back under its name: no
// question, unless the file changed on disk since it was read.
TEST_F(PointFileTest, TheFileThePointsCameFromIsAskedAboutOnlyWhenItChanged) {
  const std::string original = " 1 \r\n 1             2 \r\n";
  const std::string keys = "f\rsame.dat\ry1\r5\r6\rnysame.dat\r";
  writeFile("same.dat", original);
  Run unchanged{PointSetUse::XYPairs, keys};
  EXPECT_TRUE(unchanged.completed);
  unchanged.expectEnding({"What is the file name: ", "? same.dat", ""});
  EXPECT_EQ(readFile("same.dat"), " 1 \r\n 5             6 \r\n");

  // Saved as another existing file, it is asked about as any other.
  writeFile("same.dat", original);
  writeFile("other.dat", "keep\r\n");
  Run other{PointSetUse::XYPairs, "f\rsame.dat\ry1\r5\r6\rnyother.dat\rn\r"};
  EXPECT_TRUE(other.completed);
  other.expectEnding({"? other.dat", "The file \"other.dat\" already exists. Replace it? (y/n)", "",
                      "What is the file name: ", "? ", ""});
  EXPECT_EQ(readFile("other.dat"), "keep\r\n");

  // Changed by someone else after loading (when the edit question is asked):
  // "n" keeps their file, "y" writes over it.
  const std::string theirs = " 1 \r\n 7             8 \r\n";
  const std::string changed =
      "The file \"same.dat\" has changed on disk since it was read. Replace it? (y/n)";
  struct Case {
    const char* answer;
    std::string after;
  };
  const Case cases[] = {{"n\r", theirs}, {"y", " 1 \r\n 5             6 \r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    writeFile("same.dat", original);
    const std::string typed = keys + c.answer;
    ChangesFileOnTheWay terminal{typed, splitKeys(typed).size() - splitKeys("f\rsame.dat\r").size(),
                                 "same.dat", theirs};
    ScreenSession s{terminal};
    PointSet p;
    EXPECT_TRUE(
        s.runScreen([&](ConsoleScreen& con) { pointSetDialogue(con, PointSetUse::XYPairs, p); }));
    EXPECT_EQ(readFile("same.dat"), c.after);
    int row = s.console().cursorRow();
    while (row > 1 && s.row(row) != padRow("? same.dat")) --row;
    EXPECT_EQ(s.row(row + 1), padRow(changed));
  }
}

// In the child of a death test: becomes user nobody, tries to save into the
// read-only folder "ro", checks the screen and the points, and exits 0 when
// all is as it should be.
[[noreturn]] void saveAsNobody() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
    _exit(2);
  DialogueRun r{PointSetUse::XYPairs, "k\r1\r1\r2\rnyro/data.dat\ry\r"};
  ScreenSession& s = r.session;
  const int first = r.cursorRow() - 6;
  const bool ok =
      r.completed && r.loaded && r.points.x[1] == 1.0f && r.points.y[1] == 2.0f &&
      s.row(first) == padRow("? ro/data.dat") &&
      s.row(first + 1) == padRow("The file \"ro/data.dat\" already exists. Replace it? (y/n)") &&
      s.row(first + 2) == padRow("Cannot write ro/data.dat: Permission denied") &&
      s.row(first + 4) == padRow("What is the file name: ");
  if (!ok) std::cerr << s.rows(1, 24);
  _exit(ok ? 0 : 1);
}

// A read-only folder stops root only after privileges are dropped: the save
// runs in a child process that has become user nobody (as `setpriv
// --reuid=nobody` would) before it tries.
// A data-point save holds the file's lock and checks the file once more just
// before it replaces it, as a compounds save does.
TEST_F(PointFileTest, ASaveTakesTheLockAndMakesTheLastCheck) {
  PointSet p;
  p.count = 1;
  p.x[1] = 1;
  p.y[1] = 2;
  const PointSetVariant& v = variantOf(PointSetUse::XYPairs);
  struct Case {
    const char* what;
    bool existsBefore;
    void (*meanwhile)();  // after the question, before the save
  };
  const Case cases[] = {
      {"written by another program since the question", true,
       [] { writeFile("pts", "theirs\r\n"); }},
      {"made by another program since the question", false, [] { writeFile("pts", "theirs\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("pts");
    if (c.existsBefore) writeFile("pts", "ours before\r\n");
    const FileStamp asked = stampOf("pts");
    c.meanwhile();
    EXPECT_FALSE(savePointFile("pts", p, v, asked));
    EXPECT_EQ(readFile("pts"), "theirs\r\n");
  }
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("pts", "theirs\r\n");
  setLockPatience(std::chrono::milliseconds(100));
  {
    Holder other{[] { new FileLock("pts"); }};
    try {
      savePointFile("pts", p, v);
      ADD_FAILURE() << "saved while another program held the file";
    } catch (const ConditionError& e) {
      EXPECT_EQ(e.message, "Cannot write pts: Another program is saving it.");
    }
    EXPECT_EQ(readFile("pts"), "theirs\r\n");
  }
  setLockPatience(std::chrono::seconds(2));
  EXPECT_TRUE(savePointFile("pts", p, v, stampOf("pts")));
  EXPECT_EQ(readFile("pts"), " 1 \r\n 1             2 \r\n");
}

// A sticky folder that everyone may write (as /tmp is): a link there is
// followed only when it is the user's own or the folder owner's, as the
// kernel's protected_symlinks rule has it, by the save and by the question
// before it alike. Another user's link is refused with a message, and the
// file it points to is left alone.
TEST_F(PointFileTest, LinksInASharedStickyFolderAreFollowedAsTheKernelFollowsThem) {
  constexpr uid_t kNobody = 65534;
  struct Case {
    const char* what;
    bool linkOfNobody;
    bool folderOfNobody;
    fs::perms folderMode;
    bool refused;
  };
  const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
  const Case cases[] = {
      {"another user's link", true, false, sticky, true},
      {"the folder owner's link", true, true, sticky, false},
      {"our own link", false, false, sticky, false},
      {"another user's link in a folder that is not sticky", true, false, fs::perms::all, false},
  };
  PointSet points;
  points.count = 1;
  points.x[1] = 1;
  points.y[1] = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("shared");
    fs::create_directory("shared");
    fs::permissions("shared", c.folderMode);
    writeFile("victim.txt", "private\r\n");
    fs::create_symlink(fs::absolute("victim.txt"), "shared/pts");
    if (c.linkOfNobody || c.folderOfNobody) {
      struct stat st {};
      if (::geteuid() == kNobody ||
          ::lchown("shared/pts", c.linkOfNobody ? kNobody : ::geteuid(), kNobody) != 0 ||
          ::chown("shared", c.folderOfNobody ? kNobody : ::geteuid(), kNobody) != 0 ||
          ::lstat("shared/pts", &st) != 0 ||
          st.st_uid != (c.linkOfNobody ? kNobody : ::geteuid())) {
        std::printf("skipped case \"%s\": needs links of a second user, run as root\n", c.what);
        continue;
      }
    }
    EXPECT_EQ(whatSavingOverwrites("shared/pts", std::nullopt),
              c.refused ? Overwrite::Nothing : Overwrite::AnotherFile);
    std::string message = "(none)";
    try {
      savePointFile("shared/pts", points, variantOf(PointSetUse::XYPairs));
    } catch (const ConditionError& e) {
      message = e.message;
    }
    if (c.refused) {
      EXPECT_EQ(message,
                "Cannot write shared/pts: A link of another user in a folder shared by everyone.");
      EXPECT_EQ(readFile("victim.txt"), "private\r\n");
    } else {
      EXPECT_EQ(message, "(none)");
      EXPECT_EQ(readFile("victim.txt"), " 1 \r\n 1             2 \r\n");
    }
    EXPECT_TRUE(fs::is_symlink("shared/pts"));
  }
}

TEST_F(PointFileTest, ASaveIntoAReadOnlyFolderLeavesTheOldFileWhole) {
  fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory("ro");
  writeFile("ro/data.dat", " 1 \r\n 9             9 \r\n");
  ::chmod("ro/data.dat", 0444);  // a file its user may write is written in place
  makeReadOnly("ro");
  EXPECT_EXIT(saveAsNobody(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(readFile("ro/data.dat"), " 1 \r\n 9             9 \r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("ro"), fs::directory_iterator()), 1);
  fs::permissions("ro", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(PointFileTest, ASaveKeepsThePermissionBitsOfTheFileItReplaces) {
  writeFile("keep.dat", "old\r\n");
  ::chmod("keep.dat", 0640);
  Run r{PointSetUse::XYPairs, "k\r1\r1\r2\rnykeep.dat\ry"};
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(readFile("keep.dat"), " 1 \r\n 1             2 \r\n");
  struct stat st {};
  ASSERT_EQ(::stat("keep.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace titralon::test
