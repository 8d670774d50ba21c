// SPDX-License-Identifier: MIT
// Tests of adding compounds.
#include <gtest/gtest.h>

#include "compounds/compounds_fixture.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;
using EntryScreenTest = InTemporaryFolder;

// Field n of a compound is simply its nth line in the file, so a blank, a quote or an empty line
// must reach the disk unaltered or the fields would no longer match what was typed.
TEST_F(EntryScreenTest, TypedLinesAreStoredExactlyAsTyped) {
  writeFile("1.cpd", fileOf({"one"}));
  // The degree sign and the C are separate literals because a hex escape takes in every hex digit
  // that follows: "\xB0C" would be read as one escape.
  const std::vector<std::string> typed = {"  leading blanks",
                                          "trailing blanks  ",
                                          "a, \"quoted\", b",
                                          "",
                                          "\xC3\xA9thanol \xC2\xB0"
                                          "C",
                                          " ",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "last"};
  // "30" and Enter open the compounds file, "+" and Enter start data entry, 15 lines fill the
  // fields, and the closing key triggers the save.
  ScreenSession s{"30\r+\r" + typedLines(typed) + "m"};
  s.run();
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one"}) + fileOfFields({typed}));
}

TEST_F(EntryScreenTest, AnAllEmptyCompoundIsStoredButNeverFound) {
  writeFile("1.cpd", fileOf({"one"}));
  ScreenSession s{"30\r+\r" + std::string(15, '\r') + "c"};
  s.run();
  EXPECT_EQ(s.row(5), padRow("* Compounds file *"));
  // The empty compound still takes 15 bare CR LF pairs, which keeps the file a whole number of
  // 15-line compounds.
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one"}) + fileOfFields({std::vector<std::string>(15)}));
  // The empty search shows "one" only: one key, then the closing prompt.
  ScreenSession search{"30\r\rk"};
  search.run();
  EXPECT_EQ(search.row(4),
            padRow("Press 'c' to return to  Compounds file, press 'M' to return to main menu "));
}

// The question after a compound takes capitals too: "A" goes straight to the next compound's first
// field, "C" back to the start screen.
TEST_F(EntryScreenTest, AnotherCompoundGoesAfterTheLastOne) {
  writeFile("1.cpd", fileOf({"one"}));
  ScreenSession s{"30\r+\r" + typedLines(compoundFields("two")) + "A" +
                  typedLines(compoundFields("three")) + "C"};
  s.run();
  EXPECT_EQ(s.row(5), padRow("* Compounds file *"));
  EXPECT_EQ(readFile("1.cpd"), fileOf({"one", "two", "three"}));
}

// A file is full at 60 compounds, so 59 + 1 fills 1.cpd and the next compound belongs in 2.cpd.
TEST_F(EntryScreenTest, AddingToA59CompoundFileFillsItThenStartsTheNextFile) {
  writeFile("1.cpd", fileOf(numberedNames("a", 59)));
  const std::string first = "30\r+\r" + typedLines(compoundFields("a60")) + "a";
  ScreenSession s{first};
  s.run();
  // The key "a" itself saved a60, before anything of the next compound was typed.
  EXPECT_EQ(readFile("1.cpd"), fileOf(numberedNames("a", 60)));
  // The second session replays the same keys from the start, so 1.cpd must have room for a60
  // again.
  writeFile("1.cpd", fileOf(numberedNames("a", 59)));
  // "a" leads to data entry for the first compound of 2.cpd, not yet on disk.
  s.expectRows(1, {"", "", "", "             DATA ENTRY", "             __________", "",
                   "Enter data as prompted", "   Compound name:", ""});
  EXPECT_FALSE(fs::exists("2.cpd"));

  // "x" is neither "a" nor "c": it leads to the main menu, and b1 is saved all the same.
  ScreenSession saved{first + typedLines(compoundFields("b1")) + "x"};
  saved.run();
  EXPECT_TRUE(showsMainMenu(saved));
  EXPECT_EQ(readFile("2.cpd"), fileOf({"b1"}));
  EXPECT_EQ(readFile("1.cpd"), fileOf(numberedNames("a", 60)));
}

// With 60, 60 and 5 compounds, the new ones become numbers 6 and 7 of 3.cpd, and the full files
// must keep their exact bytes.
TEST_F(EntryScreenTest, AddingPastFullFilesGoesToTheFirstThatIsNotFull) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("2.cpd", fileOf(numberedNames("b", 60)));
  writeFile("3.cpd", fileOf(numberedNames("c", 5)));
  ScreenSession s{"30\r+\r" + typedLines(compoundFields("c6")) + "a" +
                  typedLines(compoundFields("c7")) + "m"};
  s.run();
  EXPECT_EQ(readFile("3.cpd"), fileOf(numberedNames("c", 7)));
  EXPECT_EQ(readFile("1.cpd"), fileOf(numberedNames("a", 60)));
  EXPECT_EQ(readFile("2.cpd"), fileOf(numberedNames("b", 60)));
}

}  // namespace
}  // namespace titralon::test
