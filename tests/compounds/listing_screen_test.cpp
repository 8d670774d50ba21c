// SPDX-License-Identifier: MIT
// Tests of the listing of all compounds.
#include <gtest/gtest.h>

#include "compounds/compounds_fixture.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

using ListingScreenTest = InTemporaryFolder;

constexpr const char* kListingPrompt =
    "Press 'c' to return to  Compounds file, press 'm' to return to main menu ";

// The listing's row of a compound: its number in its file, then its name.
std::string listingRow(int number, const std::string& name) {
  std::string row = " ";
  row += std::to_string(number);
  row += ' ';
  row += name;
  return row;
}

TEST_F(ListingScreenTest, TwentyCompoundsThenTheNoticeThenThePrompt) {
  writeFile("1.cpd", fileOf(numberedNames("c", 20)));
  ScreenSession s{"30\r*\r"};
  s.run();
  std::vector<std::string> rows;
  const std::vector<std::string> names = numberedNames("c", 20);
  for (int j = 1; j <= 20; ++j) rows.push_back(listingRow(j, names[j - 1]));
  rows.push_back("There are  0  more cpds in file '1.cpd'. Press any key to continue.");
  rows.push_back("");
  rows.push_back("");
  s.expectRows(1, rows);
  EXPECT_EQ(s.colourRuns(1), "1-80 3/0");
  EXPECT_EQ(s.colourRuns(21), "1-67 4/2, 68-80 3/0");
  EXPECT_EQ(s.colourRuns(22), "1-80 7/0");

  ScreenSession end{"30\r*\rk"};
  end.run();
  end.expectRows(
      20, {" 20 c20", "There are  0  more cpds in file '1.cpd'. Press any key to continue.", "",
           kListingPrompt, ""});
  EXPECT_EQ(end.colourRuns(23), "1-73 7/0, 74-80 3/0");
}

TEST_F(ListingScreenTest, FewerThanTwentyHaveNoNotice) {
  writeFile("1.cpd", fileOf({"acetic acid", "", "ethanol"}));
  ScreenSession s{"30\r*\r"};
  s.run();
  s.expectRows(1, {" 1 acetic acid", " 2 ", " 3 ethanol", kListingPrompt, ""});
}

TEST_F(ListingScreenTest, TwoFilesAreListedEachNumberedFromOne) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("2.cpd", fileOf({"b1", "b2", "b3"}));
  // At the third notice the screen has scrolled: the notice after the 40th
  // name has gone off the top, its blank row is row 1.
  ScreenSession s{"30\r*\rkk"};
  s.run();
  std::vector<std::string> rows{""};
  const std::vector<std::string> names = numberedNames("a", 60);
  for (int j = 41; j <= 60; ++j) rows.push_back(listingRow(j, names[j - 1]));
  rows.push_back("There are  0  more cpds in file '1.cpd'. Press any key to continue.");
  rows.push_back("");
  rows.push_back("");
  s.expectRows(1, rows);
  EXPECT_EQ(s.colourRuns(22), "1-67 4/2, 68-80 7/0");
  EXPECT_EQ(s.colourRuns(23), "1-80 7/0");

  ScreenSession second{"30\r*\rkkk"};
  second.run();
  second.expectRows(1, {" 1 b1", " 2 b2", " 3 b3", kListingPrompt, ""});

  // The notices count what is left of the file.
  ScreenSession first{"30\r*\r"};
  first.run();
  EXPECT_EQ(first.row(21),
            padRow("There are  40  more cpds in file '1.cpd'. Press any key to continue."));
  ScreenSession middle{"30\r*\rk"};
  middle.run();
  EXPECT_EQ(middle.row(22),
            padRow("There are  20  more cpds in file '1.cpd'. Press any key to continue."));
}

// A file of the chain with lines that are no compound says so when the walk
// reaches it, and waits for a key before it goes on.
TEST_F(ListingScreenTest, TheNextFilesLinesThatAreNoCompoundAreNoted) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("2.cpd", fileOf({"b1"}) + "cut\r\nshort\r\n");
  ScreenSession s{"30\r*\rkkk"};
  s.run();
  s.expectRows(22, {"2.cpd: 2 lines after the last whole compound are not read; saves keep them.",
                    "Press any key to continue", ""});
  EXPECT_EQ(s.colourRuns(22), "1-75 12/0, 76-80 7/0");
  ScreenSession next{"30\r*\rkkkk"};
  next.run();
  next.expectRows(1, {" 1 b1", kListingPrompt, ""});
}

TEST_F(ListingScreenTest, OnlyCGoesBackToTheCompoundsFile) {
  writeFile("1.cpd", fileOf({"one"}));
  for (const char* key : {"c", "C"}) {
    ScreenSession s{std::string("30\r*\r") + key};
    s.run();
    EXPECT_EQ(s.row(5), padRow("* Compounds file *")) << key;
  }
  for (const char* key : {"m", "M", " "}) {
    ScreenSession s{std::string("30\r*\r") + key};
    s.run();
    EXPECT_TRUE(showsMainMenu(s)) << key;
  }
}

}  // namespace
}  // namespace titralon::test
