// SPDX-License-Identifier: MIT
// Tests of loading, saving and walking the compounds files.
#include "compounds/compounds_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "compounds/compounds_fixture.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

using compounds::CompoundRecord;
using compounds::CompoundsFile;
using compounds::LoadResult;
using compounds::SaveStatus;

using CompoundsFileTest = InTemporaryFolder;

CompoundsFile loaded(const std::string& name = "1.cpd") {
  CompoundsFile f(name);
  EXPECT_EQ(f.loadFile(), LoadResult::Loaded);
  return f;
}

TEST(CompoundRecord, LabelsAreTheScreensOwnTexts) {
  const char* expected[] = {
      "   Compound name:",  "Compound nickname",  "      Mol.formula:", "   M.W.:",
      "Commercial source:", "Notebook ref. no.:", "Location",           "   M.p.:",
      " B.p. and density:", " UV/Vis:",           " 1H NMR:",           "13C NMR:",
      "   M.S.:",           "Suppl. data:",       "Literature: "};
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(compounds::fieldLabel(n), expected[n - 1]) << n;
}

TEST(CompoundRecord, MatchingIsExactCaseSensitiveAndUntrimmed) {
  CompoundRecord r;
  r.field(1) = "acetic acid";
  r.field(3) = "C2H4O2";
  r.field(15) = " J. Org. Chem. ";
  struct Case {
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"acid", true},     {"acetic", true},        {"Acetic", false}, {"ACID", false},
      {"C2H4", true},     {"c2h4", false},         {"Chem. ", true},  {" J.", true},
      {"Chem.  ", false}, {"acetic  acid", false}, {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(r.contains(c.text), c.matches) << '"' << c.text << '"';

  // The empty text occurs in no empty field: a record of empty fields never matches.
  EXPECT_FALSE(CompoundRecord{}.contains(""));
  EXPECT_FALSE(CompoundRecord{}.contains(" "));
  CompoundRecord blank;
  blank.field(9) = " ";
  EXPECT_TRUE(blank.contains(""));
}

TEST(CompoundsFileChain, NextNameCountsOnInDecimal) {
  struct Case {
    const char* name;
    const char* next;
  };
  const Case cases[] = {
      {"1.cpd", "2.cpd"}, {"9.cpd", "10.cpd"}, {"59.cpd", "60.cpd"}, {"99.cpd", "100.cpd"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CompoundsFile(c.name).nextName(), c.next);
  }
}

TEST_F(CompoundsFileTest, LoadsFifteenLinesPerCompound) {
  writeFile("1.cpd", fileOf({"acetic acid", "ethanol"}));
  CompoundsFile f = loaded();
  EXPECT_EQ(f.count(), 2);
  EXPECT_FALSE(f.full());
  EXPECT_EQ(f.record(1).field(1), "acetic acid");
  EXPECT_EQ(f.record(1).field(15), "acetic acid field 15");
  EXPECT_EQ(f.record(2).field(1), "ethanol");
  EXPECT_EQ(f.record(2).field(7), "ethanol field 7");
}

// Lines that make no whole compound (a compound cut short at the end, lines
// past the 900th) are not read, are counted for the note at the load, and
// come back byte for byte after the compounds in every save; a file where
// nothing changed is not written at all.
TEST_F(CompoundsFileTest, LinesThatMakeNoWholeCompoundAreKeptByteForByte) {
  std::string cutShort;
  for (int n = 1; n <= 14; ++n) cutShort += "three line " + std::to_string(n) + "\n";
  const std::string sixty = fileOf(numberedNames("c", 60));
  std::string tenThousand;
  for (int n = 61; n <= 10000; ++n) tenThousand += fileOf({"c" + std::to_string(n)});
  struct Case {
    const char* what;
    std::string whole;    // the whole compounds, as written
    std::string untaken;  // the rest, kept
    int count;
    int untakenLines;
  };
  const Case cases[] = {
      {"a compound cut short, LF only", fileOf({"one", "two"}), cutShort, 2, 14},
      {"no line end on the last line", fileOf({"one"}), "x\r\ny", 1, 2},
      {"lines shorter than a compound", "", "just a name\r\n", 0, 1},
      {"exactly 900 lines", sixty, "", 60, 0},
      {"a few lines more", sixty, "x\r\ny\r\n", 60, 2},
      {"10,000 compounds", sixty, tenThousand, 60, 9940 * 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("1.cpd", c.whole + c.untaken);
    CompoundsFile f = loaded();
    EXPECT_EQ(f.count(), c.count);
    EXPECT_EQ(f.full(), c.count == 60);
    EXPECT_EQ(f.untakenLines(), c.untakenLines);
    if (c.count < 60) EXPECT_EQ(f.record(c.count + 1), CompoundRecord{});
    EXPECT_FALSE(f.changed());
    // Nothing changed: nothing is written, not even a file of the same bytes.
    ::chmod("1.cpd", 0444);
    {
      AsNobody nobody;
      ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
    }
    ::chmod("1.cpd", 0644);
    EXPECT_EQ(readFile("1.cpd"), c.whole + c.untaken);
    // A compound added: the compounds, then the same lines as they were.
    if (c.count == 60)
      f.record(60).field(2) = "edited";
    else
      f.append({{"new"}});
    ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
    std::string expected = c.whole;
    if (c.count == 60) {
      expected.replace(expected.find("c60 field 2"), 11, "edited");
    } else {
      expected += "new\r\n";
      for (int n = 2; n <= 15; ++n) expected += "\r\n";
    }
    EXPECT_EQ(readFile("1.cpd"), expected + c.untaken);
    EXPECT_EQ(loaded().untakenLines(), c.untakenLines);
  }
}

TEST_F(CompoundsFileTest, AnExistingEmptyFileIsEmpty) {
  writeFile("1.cpd", "");
  CompoundsFile f;
  f.append({{"held"}});
  EXPECT_EQ(f.loadFile(), LoadResult::Empty);
  EXPECT_EQ(f.count(), 0);
  EXPECT_EQ(f.record(1), CompoundRecord{});
  EXPECT_FALSE(f.startedNew());
  EXPECT_FALSE(f.changedOnDisk());
}

TEST_F(CompoundsFileTest, LinesShorterThanACompoundLoadNone) {
  // One empty line is a line: the file loads, with no whole compound in it.
  for (const char* text : {"\r\n", "\n", "just a name\r\n"}) {
    writeFile("1.cpd", text);
    CompoundsFile f = loaded();
    EXPECT_EQ(f.count(), 0) << text;
  }
}

TEST_F(CompoundsFileTest, AMissingFileIsMissingWithNothingChanged) {
  CompoundsFile f;
  f.append({{"kept"}});
  f.append();
  f.append();
  EXPECT_EQ(f.loadFile(), LoadResult::Missing);
  EXPECT_EQ(f.count(), 3);
  EXPECT_EQ(f.record(1).field(1), "kept");
  EXPECT_TRUE(f.startedNew());
  // Whatever it holds is to be written: the disk holds none of it.
  EXPECT_TRUE(f.changed());
}

TEST_F(CompoundsFileTest, FieldsComeBackByteForByte) {
  const std::string longField(300, 'L');
  const std::string latin1 =
      "\xE9thanol \xB0"
      "C";  // old code-page bytes, not UTF-8
  const std::string broken = "\xC3(\xFF\x80";
  std::vector<std::string> fields = {"  blank-edged  ",
                                     longField,
                                     latin1,
                                     "",
                                     broken,
                                     "\t tab",
                                     "a\rb",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     " "};
  std::string text;
  for (const std::string& f : fields) text += f + "\r\n";
  writeFile("1.cpd", text);
  CompoundsFile f = loaded();
  ASSERT_EQ(f.count(), 1);
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(f.record(1).field(n), fields[n - 1]) << n;
  // Written twice (a field changed and changed back), the bytes are as they were.
  f.record(1).field(4) = "x";
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  f.record(1).field(4) = "";
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  EXPECT_EQ(readFile("1.cpd"), text);
}

TEST_F(CompoundsFileTest, LineFeedOnlyFilesLoadAndAreWrittenWithCrLf) {
  std::string lf;
  for (const std::string& f : compoundFields("lf")) lf += f + "\n";
  writeFile("1.cpd", lf);
  CompoundsFile f = loaded();
  ASSERT_EQ(f.count(), 1);
  EXPECT_EQ(f.record(1).fields[14], "lf field 15");
  f.record(1).field(2) = "lf field 2";  // the same text again changes nothing
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  EXPECT_EQ(readFile("1.cpd"), lf);
  f.record(1).field(2) = "two";
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  EXPECT_EQ(readFile("1.cpd"), fileOfFields({fieldsWith("lf", {{2, "two"}})}));
}

TEST_F(CompoundsFileTest, SavingKeepsThePermissionBits) {
  writeFile("1.cpd", fileOf({"one"}));
  ::chmod("1.cpd", 0640);
  CompoundsFile f = loaded();
  f.record(1).field(2) = "edited";
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  struct stat st {};
  ASSERT_EQ(::stat("1.cpd", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(CompoundsFileTest, NextFileOnlyPastAFullFile) {
  writeFile("1.cpd", fileOf(numberedNames("a", 59)));
  writeFile("2.cpd", fileOf({"b1"}));
  CompoundsFile f = loaded();
  EXPECT_EQ(f.nextFile(), LoadResult::Loaded);
  EXPECT_EQ(f.name(), "1.cpd");
  EXPECT_EQ(f.count(), 59);

  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  f = loaded();
  EXPECT_EQ(f.nextFile(), LoadResult::Loaded);
  EXPECT_EQ(f.name(), "2.cpd");
  EXPECT_EQ(f.count(), 1);
  EXPECT_EQ(f.record(1).field(1), "b1");
  EXPECT_EQ(f.record(2), CompoundRecord{});
}

TEST_F(CompoundsFileTest, AMissingSuccessorStartsANewFileThatTheSaveCreates) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  CompoundsFile f = loaded();
  EXPECT_EQ(f.nextFile(), LoadResult::Missing);
  EXPECT_EQ(f.name(), "2.cpd");
  // Every position was emptied on the way.
  EXPECT_EQ(f.record(60), CompoundRecord{});
  f.startNewFile();
  EXPECT_EQ(f.count(), 1);
  f.record(1).fields = {"new"};
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  std::string expected = "new\r\n";
  for (int n = 2; n <= 15; ++n) expected += "\r\n";
  EXPECT_EQ(readFile("2.cpd"), expected);
  EXPECT_EQ(readFile("1.cpd"), fileOf(numberedNames("a", 60)));
}

TEST_F(CompoundsFileTest, AFileChangedOnDiskIsNotOverwrittenUnasked) {
  struct Case {
    const char* what;
    void (*change)();
  };
  const Case cases[] = {
      {"rewritten", [] { writeFile("1.cpd", fileOf({"theirs"})); }},
      {"same size, other bytes", [] { writeFile("1.cpd", fileOf({"mina"})); }},
      {"removed", [] { fs::remove("1.cpd"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("1.cpd", fileOf({"mine"}));
    CompoundsFile f = loaded();
    f.record(1).field(2) = "edited";
    c.change();
    const auto onDisk = [] { return fs::exists("1.cpd") ? readFile("1.cpd") : "(none)"; };
    const std::string before = onDisk();
    EXPECT_TRUE(f.changedOnDisk());
    EXPECT_EQ(f.saveFile().status, SaveStatus::ChangedOnDisk);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(f.record(1).field(2), "edited");
    // Told to, the save overwrites; then the file is ours again.
    EXPECT_EQ(f.saveFile(true).status, SaveStatus::Saved);
    EXPECT_EQ(readFile("1.cpd").substr(0, 16), "mine\r\nedited\r\nmi");
    EXPECT_FALSE(f.changedOnDisk());
    EXPECT_EQ(f.saveFile().status, SaveStatus::Saved);
  }
}

TEST_F(CompoundsFileTest, ANewFileFoundOnDiskAtSaveTimeIsAChange) {
  CompoundsFile f;
  ASSERT_EQ(f.loadFile(), LoadResult::Missing);
  f.startNewFile();
  f.record(1).field(1) = "mine";
  writeFile("1.cpd", fileOf({"theirs"}));
  EXPECT_EQ(f.saveFile().status, SaveStatus::ChangedOnDisk);
  EXPECT_EQ(readFile("1.cpd"), fileOf({"theirs"}));
}

TEST_F(CompoundsFileTest, StartingANewFileOverAnExistingOneAsksFirst) {
  // A file loaded earlier, then a new file started under the same name: the
  // old compounds are not replaced by the one new compound unasked.
  writeFile("1.cpd", fileOf({"one", "two"}));
  CompoundsFile f = loaded();
  f.startNewFile();
  EXPECT_EQ(f.saveFile().status, SaveStatus::ChangedOnDisk);
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one", "two"}));
}

// The folder and the file are made read-only (a file its user may write is
// written in place) and, when the tests run as root, the save is made as user
// nobody (seteuid), whom they stop.
TEST_F(CompoundsFileTest, ARefusedSaveLeavesTheOldFileAndKeepsTheRecords) {
  writeFile("1.cpd", fileOf({"one"}));
  ::chmod("1.cpd", 0444);
  CompoundsFile f = loaded();
  f.append({{"typed"}});
  makeReadOnly(folder());
  {
    AsNobody nobody;
    const compounds::SaveResult r = f.saveFile();
    EXPECT_EQ(r.status, SaveStatus::Failed);
    EXPECT_EQ(r.reason, "Permission denied");
  }
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one"}));
  EXPECT_EQ(f.count(), 2);
  EXPECT_EQ(f.record(2).field(1), "typed");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // Once the folder and the file are writable, the same records are saved
  // (in place: the file is root's).
  fs::permissions(folder(), fs::perms::all);
  ::chmod("1.cpd", 0666);
  {
    AsNobody nobody;
    ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  }
  std::string expected = fileOf({"one"}) + "typed\r\n";
  for (int n = 2; n <= 15; ++n) expected += "\r\n";
  EXPECT_EQ(readFile("1.cpd"), expected);
}

// A folder where the file should be stops root as well.
TEST_F(CompoundsFileTest, AFolderInPlaceOfTheFileIsARefusedSave) {
  CompoundsFile f;
  ASSERT_EQ(f.loadFile(), LoadResult::Missing);
  f.startNewFile();
  f.record(1).field(1) = "typed";
  fs::create_directory("1.cpd");
  // The folder is a change on disk first; told to overwrite, the system refuses.
  EXPECT_EQ(f.saveFile().status, SaveStatus::ChangedOnDisk);
  const compounds::SaveResult r = f.saveFile(true);
  EXPECT_EQ(r.status, SaveStatus::Failed);
  EXPECT_EQ(r.reason, "Is a directory");
  EXPECT_EQ(fileNames(), std::vector<std::string>{"1.cpd"});
  EXPECT_EQ(f.record(1).field(1), "typed");
}

// Our changes on top of the file as another instance left it: added
// compounds appended, edited ones in place of what they were where the other
// left that unchanged, appended where it did not.
TEST_F(CompoundsFileTest, ReloadingAddsOurChangesToTheFileOnDisk) {
  struct Case {
    const char* what;
    std::vector<std::string> theirs;  // 1.cpd as the other instance wrote it
    std::vector<std::string> merged;
  };
  // Loaded: one, two, three; ours: two edited to "TWO", "four" added.
  const Case cases[] = {
      {"they added one", {"one", "two", "three", "five"}, {"one", "TWO", "three", "five", "four"}},
      {"they removed one", {"two", "three"}, {"TWO", "three", "four"}},
      {"they moved ours", {"three", "one", "two"}, {"three", "one", "TWO", "four"}},
      {"they edited ours too", {"one", "deux", "three"}, {"one", "deux", "three", "TWO", "four"}},
      {"they removed the file", {}, {"TWO", "four"}},
      {"they emptied the file", {""}, {"TWO", "four"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("1.cpd", fileOf({"one", "two", "three"}));
    CompoundsFile f = loaded();
    f.record(2).field(1) = "TWO";
    const std::vector<std::string> four = compoundFields("four");
    const int added = f.append();
    for (int n = 1; n <= 15; ++n) f.record(added).field(n) = four[static_cast<std::size_t>(n - 1)];
    if (c.theirs.empty())
      fs::remove("1.cpd");
    else if (c.theirs[0].empty())
      writeFile("1.cpd", "");
    else
      writeFile("1.cpd", fileOf(c.theirs));
    ASSERT_EQ(f.saveFile().status, SaveStatus::ChangedOnDisk);
    ASSERT_EQ(f.reloadAndAddOurs(), compounds::MergeResult::Merged);
    ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
    std::vector<std::vector<std::string>> expected;
    for (const std::string& name : c.merged)
      expected.push_back(name == "TWO" ? fieldsWith("two", {{1, "TWO"}}) : compoundFields(name));
    EXPECT_EQ(readFile("1.cpd"), fileOfFields(expected));
  }
}

TEST_F(CompoundsFileTest, AFileFullOnDiskHasNoRoomForOursAndStaysAsItIs) {
  writeFile("1.cpd", fileOf(numberedNames("c", 59)));
  CompoundsFile f = loaded();
  f.append({{"ours"}});
  writeFile("1.cpd", fileOf(numberedNames("t", 60)));
  EXPECT_EQ(f.reloadAndAddOurs(), compounds::MergeResult::NoRoom);
  EXPECT_EQ(f.count(), 60);
  EXPECT_EQ(f.record(60).field(1), "ours");
  const compounds::SaveResult r = f.saveAddingToDisk();
  EXPECT_EQ(r.status, SaveStatus::Failed);
  EXPECT_EQ(r.reason, "1.cpd has no room for them on disk");
  EXPECT_EQ(readFile("1.cpd"), fileOf(numberedNames("t", 60)));
}

// What the user drops is what was typed since the load or the last save.
TEST_F(CompoundsFileTest, DroppingChangesGoesBackToTheLastSaveOrToTheDisk) {
  writeFile("1.cpd", fileOf({"one"}));
  CompoundsFile f = loaded();
  f.append({{"two"}});
  ASSERT_EQ(f.saveFile().status, SaveStatus::Saved);
  f.append({{"three"}});
  f.record(1).field(1) = "ONE";
  EXPECT_TRUE(f.changed());
  f.dropChanges();
  EXPECT_FALSE(f.changed());
  EXPECT_EQ(f.count(), 2);
  EXPECT_EQ(f.record(1).field(1), "one");
  writeFile("1.cpd", fileOf({"theirs"}));
  f.append({{"three"}});
  f.keepDiskVersion();
  EXPECT_EQ(f.count(), 1);
  EXPECT_EQ(f.record(1).field(1), "theirs");
  EXPECT_FALSE(f.changedOnDisk());
  // Emptied on disk: kept, it is an empty file.
  writeFile("1.cpd", "");
  f.append({{"mine"}});
  f.keepDiskVersion();
  EXPECT_EQ(f.count(), 0);
  EXPECT_FALSE(f.changedOnDisk());
  EXPECT_FALSE(f.changed());
}

}  // namespace
}  // namespace titralon::test
