// SPDX-License-Identifier: MIT
// Tests of editing compounds.
#include <gtest/gtest.h>

#include "compounds/compounds_fixture.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

using EditScreenTest = InTemporaryFolder;

constexpr const char* kEditPrompt =
    "Press 'c' to return to  Compounds file, press 'm' to return to main menu ";

// The keys of editRecord: the new text for field n (the others kept by Enter).
std::string editKeys(std::initializer_list<std::pair<int, std::string>> fields) {
  std::vector<std::string> lines(15);
  for (const auto& [n, text] : fields) lines[static_cast<std::size_t>(n - 1)] = text;
  return typedLines(lines);
}

TEST_F(EditScreenTest, EditingShowsEachFieldWithItsLabel) {
  writeFile("1.cpd", fileOfFields({fieldsWith("acetic acid", {{3, "C2H4O2"}})}));
  ScreenSession s{"30\r/C2H4\rk"};
  s.run();
  s.expectRows(1, {"   Compound name: acetic acid",
                   "Enter new value or press 'Enter' to accept old value:", ""});
  EXPECT_EQ(s.colourRuns(1), "1-18 14/6, 19-80 7/0");
  EXPECT_EQ(s.colourRuns(2), "1-80 7/0");

  // Every value starts in column 19; an empty line keeps it.
  ScreenSession third{"30\r/C2H4\rk\r\r"};
  third.run();
  third.expectRows(
      9, {"      Mol.formula:C2H4O2", "Enter new value or press 'Enter' to accept old value:", ""});
  EXPECT_EQ(third.colourRuns(9), "1-18 14/6, 19-80 7/0");
}

TEST_F(EditScreenTest, AnEmptyLineKeepsAFieldABlankReplacesIt) {
  writeFile("1.cpd", fileOfFields({compoundFields("x")}));
  ScreenSession s{"30\r/x\rk" + editKeys({{2, " "}, {4, "new four"}}) + "km"};
  s.run();
  EXPECT_TRUE(showsMainMenu(s));
  EXPECT_EQ(readFile("1.cpd"), fileOfFields({fieldsWith("x", {{2, " "}, {4, "new four"}})}));
}

TEST_F(EditScreenTest, AWalkEditsAFullFileAndItsSuccessor) {
  // Untouched fields with bytes that are not UTF-8 and blanks at the ends
  // come back as they were.
  std::vector<std::vector<std::string>> first;
  for (const std::string& name : numberedNames("a", 60)) first.push_back(compoundFields(name));
  first[1] = fieldsWith("a2", {{3, "\xE9thanol"}, {5, "edit me"}, {7, "  "}});
  first[59] = fieldsWith("a60", {{9, " edit me "}});
  writeFile("1.cpd", fileOfFields(first));
  writeFile("2.cpd", fileOfFields({fieldsWith("b1", {{15, "edit me"}}), compoundFields("b2")}));

  // a2 and a60 in 1.cpd, b1 in 2.cpd: each shown, edited, shown again.
  const std::string keys = "30\r/edit me\r" + std::string("k") + editKeys({{2, "changed"}}) + "k" +
                           "k" + editKeys({{1, "A60"}}) + "k" + "k" + editKeys({{15, " "}}) + "k";
  ScreenSession s{keys};
  s.run();
  // The prompt stands under the last compound shown.
  s.expectRows(12, {"Literature:  ", "Press any key to continue", "", kEditPrompt, ""});
  // 1.cpd was written before the walk moved on; 2.cpd is written after the key.
  first[1][1] = "changed";
  first[59][0] = "A60";
  EXPECT_EQ(readFile("1.cpd"), fileOfFields(first));
  EXPECT_EQ(readFile("2.cpd"),
            fileOfFields({fieldsWith("b1", {{15, "edit me"}}), compoundFields("b2")}));

  ScreenSession done{keys + "m"};
  done.run();
  EXPECT_TRUE(showsMainMenu(done));
  EXPECT_EQ(readFile("1.cpd"), fileOfFields(first));
  EXPECT_EQ(readFile("2.cpd"), fileOfFields({fieldsWith("b1", {{15, " "}}), compoundFields("b2")}));
}

TEST_F(EditScreenTest, ASlashAloneEditsEveryCompoundWithANonEmptyField) {
  const std::string text =
      fileOfFields({compoundFields("one"), std::vector<std::string>(15), compoundFields("three")});
  writeFile("1.cpd", text);
  // Two walks of a show, 15 lines and a show; the empty compound is passed over.
  const std::string walk = "k" + std::string(15, '\r') + "k";
  ScreenSession s{"30\r/\r" + walk + walk};
  s.run();
  s.expectRows(1, {"", "three"});
  s.expectRows(13, {"Press any key to continue", "", kEditPrompt, ""});
}

// Esc at the pause after a compound ends the walk over a full file and its
// successor: the closing prompt comes at once, what was edited is saved, and
// nothing further is shown or written.
TEST_F(EditScreenTest, EscAtThePauseBetweenCompoundsEndsTheWalk) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("2.cpd", fileOf({"b1"}));
  const std::string keys = "30\r/field\r" + std::string("k") + editKeys({{2, "changed"}}) + "\x1b";
  ScreenSession s{keys};
  s.run();
  EXPECT_EQ(s.row(12), padRow("Literature: a1 field 15"));
  s.expectRows(13, {"Press any key to continue", "", kEditPrompt, ""});
  ScreenSession done{keys + "m"};
  done.run();
  EXPECT_TRUE(showsMainMenu(done));
  std::vector<std::vector<std::string>> first;
  for (const std::string& name : numberedNames("a", 60)) first.push_back(compoundFields(name));
  first[0][1] = "changed";
  EXPECT_EQ(readFile("1.cpd"), fileOfFields(first));
  EXPECT_EQ(readFile("2.cpd"), fileOf({"b1"}));
  // Esc anywhere else in the walk is a key like any other.
  ScreenSession other{"30\r/a60 field\r\x1b" + editKeys({}) + "k"};
  other.run();
  EXPECT_EQ(other.row(2), padRow("a60"));
  other.expectRows(13, {"Press any key to continue", "", kEditPrompt, ""});
}

TEST_F(EditScreenTest, AnEditThatChangesNothingLeavesTheFileAlone) {
  // Line feeds only and a compound cut short: a rewrite would show in the bytes.
  std::string lf;
  for (const std::string& f : compoundFields("lf")) lf += f + "\n";
  writeFile("1.cpd", lf + "cut\nshort\n");
  ScreenSession s{"30\r/zzz\r"};
  s.run();
  s.expectRows(1, {"", "zzz not found.", "", kEditPrompt, ""});
  ScreenSession done{"30\r/zzz\rc"};
  done.run();
  EXPECT_EQ(done.row(5), padRow("* Compounds file *"));
  EXPECT_EQ(readFile("1.cpd"), lf + "cut\nshort\n");
  // A compound found and every field accepted as it was: nothing written either.
  ScreenSession same{"30\r/lf field 3\rk" + std::string(15, '\r') + "k" + "m"};
  same.run();
  EXPECT_TRUE(showsMainMenu(same));
  EXPECT_EQ(readFile("1.cpd"), lf + "cut\nshort\n");
}

}  // namespace
}  // namespace titralon::test
