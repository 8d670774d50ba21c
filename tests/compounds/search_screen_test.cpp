// SPDX-License-Identifier: MIT
// Tests of the compounds search and the record screen.
#include <gtest/gtest.h>

#include "compounds/compounds_file.h"
#include "compounds/compounds_fixture.h"
#include "compounds/search.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;
using SearchScreenTest = InTemporaryFolder;

constexpr const char* kSearchPrompt =
    "Press 'c' to return to  Compounds file, press 'M' to return to main menu ";

TEST(FindMatches, TheFirst50MatchesAndWhetherThereAreMore) {
  compounds::CompoundsFile f;
  for (int n = 1; n <= 60; ++n) f.record(f.append()).field(n % 15 + 1) = n % 2 ? "odd" : "even";
  const compounds::MatchList odd = compounds::findMatches(f, "odd");
  EXPECT_EQ(odd.numbers.size(), 30u);
  EXPECT_EQ(odd.numbers.front(), 1);
  EXPECT_EQ(odd.numbers.back(), 59);
  EXPECT_FALSE(odd.tooMany);
  const compounds::MatchList all = compounds::findMatches(f, "");
  EXPECT_EQ(all.numbers.size(), 50u);
  EXPECT_EQ(all.numbers.back(), 50);
  EXPECT_TRUE(all.tooMany);
  // Positions above `count` are not searched.
  const auto firstOf = [&](int count) {
    compounds::CompoundsFile fewer;
    for (int n = 1; n <= count; ++n) fewer.append(f.record(n));
    return compounds::findMatches(fewer, "");
  };
  EXPECT_TRUE(firstOf(51).tooMany);
  EXPECT_FALSE(firstOf(50).tooMany);
}

TEST_F(SearchScreenTest, ACompoundWhoseFieldsFitTakesRows1To13) {
  writeFile("1.cpd", fileOfFields({kAceticAcid}));
  ScreenSession s{"30\rSigma\r"};
  s.run();
  s.expectRows(1, {
                      "",
                      "acetic acid",
                      "HAc                                Mol.formula:C2H4O2",
                      "   M.W.:60.05                Notebook ref. no.:NB1-23",
                      "LocationShelf 3              Commercial source:Sigma",
                      "   M.p.:16.6                  B.p. and density:118, 1.049",
                      " UV/Vis:none",
                      " 1H NMR:2.1 (s), 11.4 (s)",
                      "13C NMR:20.8, 178.1",
                      "   M.S.:60 (M+)",
                      "Suppl. data:hygroscopic",
                      "Literature: Merck Index",
                      "Press any key to continue",
                      "",
                  });
  // The bars stop short of column 80, where column positioning writes nothing.
  EXPECT_EQ(s.colourRuns(2), "1-79 3/4, 80-80 3/0");
  EXPECT_EQ(s.colourRuns(3), "1-29 14/0, 30-47 14/6, 48-53 14/0, 54-80 3/0");
  EXPECT_EQ(s.colourRuns(4), "1-8 14/6, 9-29 14/0, 30-47 14/6, 48-53 14/0, 54-80 3/0");
  EXPECT_EQ(s.colourRuns(5), "1-8 14/6, 9-29 14/0, 30-47 14/6, 48-52 14/0, 53-80 3/0");
  EXPECT_EQ(s.colourRuns(6), "1-8 2/4, 9-29 2/0, 30-47 2/4, 48-57 2/0, 58-80 3/0");
  EXPECT_EQ(s.colourRuns(7), "1-8 12/1, 9-12 12/0, 13-80 3/0");
  EXPECT_EQ(s.colourRuns(10), "1-8 12/1, 9-15 12/0, 16-80 3/0");
  EXPECT_EQ(s.colourRuns(11), "1-12 9/1, 13-23 9/0, 24-80 3/0");
  EXPECT_EQ(s.colourRuns(12), "1-12 0/7, 13-23 7/0, 24-80 3/0");
  EXPECT_EQ(s.colourRuns(13), "1-79 3/4, 80-80 3/0");
}

TEST_F(SearchScreenTest, ALongFieldPushesWhatFollowsToTheNextRow) {
  // A nickname past column 30 moves the formula's label to the next row; a
  // formula longer than what is left after column 48 starts a row of its own.
  writeFile(
      "1.cpd",
      fileOfFields({fieldsWith(kAceticAcid, {{2, "ethanoic acid, vinegar acid, glacial"},
                                             {3, "CH3COOH, also written as C2H4O2 by some"}})}));
  ScreenSession s{"30\rSigma\r"};
  s.run();
  s.expectRows(2, {
                      "acetic acid",
                      "ethanoic acid, vinegar acid, glacial",
                      "                                   Mol.formula:",
                      "CH3COOH, also written as C2H4O2 by some",
                      "   M.W.:60.05                Notebook ref. no.:NB1-23",
                  });
  EXPECT_EQ(s.colourRuns(4), "1-29 14/0, 30-47 14/6, 48-80 3/0");
  EXPECT_EQ(s.row(15), padRow("Press any key to continue"));
}

TEST_F(SearchScreenTest, BytesThatAreNotUtf8TakeOneCellEach) {
  // Old code-page bytes: each shows as one character, so the columns hold.
  writeFile("1.cpd",
            fileOfFields({fieldsWith(kAceticAcid, {{2, "\x82\xE9\x8A x"}, {4, "\xF8\xFD"}})}));
  ScreenSession s{"30\rSigma\r"};
  s.run();
  for (int col = 1; col <= 3; ++col) EXPECT_NE(s.grid().at(3, col).ch, U' ') << col;
  EXPECT_EQ(s.grid().at(3, 4).ch, U' ');
  EXPECT_EQ(s.grid().at(3, 5).ch, U'x');
  EXPECT_EQ(s.grid().at(3, 6).ch, U' ');
  EXPECT_EQ(s.grid().at(3, 36).ch, U'M');  // "Mol.formula:" in its place
  EXPECT_EQ(s.colourRuns(4), "1-8 14/6, 9-29 14/0, 30-47 14/6, 48-53 14/0, 54-80 3/0");
  EXPECT_NE(s.grid().at(4, 10).ch, U' ');
  EXPECT_EQ(s.grid().at(4, 11).ch, U' ');
}

TEST_F(SearchScreenTest, LongFieldsPauseOnceBeforeTheRest) {
  const std::string x(200, 'x');
  const std::string x80(80, 'x'), x40(40, 'x');
  writeFile("1.cpd", fileOfFields({fieldsWith(kAceticAcid, {{10, x}, {11, x}, {12, x}, {13, x}})}));
  ScreenSession s{"30\rSigma\r"};
  s.run();
  // Each spectrum starts on the row below its label and takes three rows;
  // the cursor is then on row 23, beyond 20.
  s.expectRows(
      7, {" UV/Vis:", x80, x80, x40, " 1H NMR:", x80, x80, x40, "13C NMR:", x80, x80, x40,
          "   M.S.:", x80, x80, x40, "To see the rest of acetic acid data, press any key", ""});
  EXPECT_EQ(s.colourRuns(23), "1-50 3/4, 51-80 3/0");

  // One key: the rest follows below, scrolling, with no second pause.
  ScreenSession rest{"30\rSigma\rk"};
  rest.run();
  rest.expectRows(20,
                  {"To see the rest of acetic acid data, press any key", "Suppl. data:hygroscopic",
                   "Literature: Merck Index", "Press any key to continue", ""});
  EXPECT_EQ(rest.colourRuns(21), "1-12 9/1, 13-23 9/0, 24-80 3/0");
  EXPECT_EQ(rest.colourRuns(23), "1-79 3/4, 80-80 7/0");
}

TEST_F(SearchScreenTest, ALongSupplementPausesAfterItself) {
  // Fields 1 to 13 fit; 700 characters of field 14 start on row 12 and end
  // on row 20, so the pause comes before the literature.
  const std::string y(700, 'y');
  writeFile("1.cpd", fileOfFields({fieldsWith(kAceticAcid, {{14, y}})}));
  ScreenSession s{"30\rSigma\r"};
  s.run();
  s.expectRows(10, {"   M.S.:60 (M+)", "Suppl. data:", std::string(80, 'y'), std::string(80, 'y')});
  s.expectRows(20,
               {std::string(60, 'y'), "To see the rest of acetic acid data, press any key", ""});
  ScreenSession rest{"30\rSigma\rk"};
  rest.run();
  rest.expectRows(22, {"Literature: Merck Index", "Press any key to continue", ""});
}

TEST_F(SearchScreenTest, ACompoundMatchingInSeveralFieldsIsShownOnce) {
  writeFile(
      "1.cpd",
      fileOfFields({fieldsWith(kAceticAcid, {{14, "acid, hygroscopic"}, {15, "acid handbook"}}),
                    fieldsWith(kAceticAcid, {{1, "ethanol"}, {14, ""}, {15, ""}})}));
  // One key for the one compound shown, then the closing prompt.
  ScreenSession s{"30\racid\rk"};
  s.run();
  s.expectRows(1, {"", "", "", kSearchPrompt, ""});
  EXPECT_EQ(s.colourRuns(4), "1-80 7/0");

  ScreenSession c{"30\racid\rkc"};
  c.run();
  EXPECT_EQ(c.row(5), padRow("* Compounds file *"));
}

TEST_F(SearchScreenTest, CaseMattersAndAMissShowsTheText) {
  writeFile("1.cpd", fileOfFields({kAceticAcid}));
  for (const char* miss : {"Acetic", "ACID", "acetic  acid", "Merck Index "}) {
    SCOPED_TRACE(miss);
    ScreenSession s{std::string("30\r") + miss + "\r"};
    s.run();
    s.expectRows(1, {"", "", std::string(miss) + " not found.", "", kSearchPrompt, ""});
    EXPECT_EQ(s.colourRuns(3), "1-80 3/0");
  }
  for (const char* hit : {"acid", "acetic", "1.049", "(s), 11"}) {
    ScreenSession s{std::string("30\r") + hit + "\r"};
    s.run();
    EXPECT_EQ(s.row(2), padRow("acetic acid")) << hit;
  }
}

TEST_F(SearchScreenTest, FiftyMatchesAreAllShownAFiftyFirstGivesTheMessage) {
  const std::vector<std::string> fifty = numberedNames("cpd", 50);
  writeFile("1.cpd", fileOf(fifty) + fileOf({"other", "more"}));
  // After 49 keys the 50th compound is on the screen, after 50 the prompt.
  ScreenSession shown{"30\rcpd\r" + std::string(49, 'k')};
  shown.run();
  EXPECT_EQ(shown.row(2), padRow("cpd50"));
  EXPECT_EQ(shown.row(13), padRow("Press any key to continue"));
  ScreenSession all{"30\rcpd\r" + std::string(50, 'k')};
  all.run();
  all.expectRows(1, {"", "", "", kSearchPrompt});

  writeFile("1.cpd", fileOf(fifty) + fileOf({"cpd51"}));
  ScreenSession s{"30\rcpd\r"};
  s.run();
  s.expectRows(
      18, {"Enter appropriate response:cpd", "", "",
           "There are more than 50 occurences of 'cpd'.  Use a more definitive search term.", "",
           kSearchPrompt, ""});
  EXPECT_EQ(s.row(5), padRow("* Compounds file *"));
  ScreenSession m{"30\rcpd\rM"};
  m.run();
  EXPECT_TRUE(showsMainMenu(m));
}

TEST_F(SearchScreenTest, TheSearchGoesOnInTheNextFileOfTheChain) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("2.cpd", fileOf({"b1", "target"}));
  // Found only in the second file: no "not found" at the end.
  ScreenSession s{"30\rtarget\rk"};
  s.run();
  s.expectRows(1, {"", "", "", kSearchPrompt});
  ScreenSession shown{"30\rtarget\r"};
  shown.run();
  EXPECT_EQ(shown.row(2), padRow("target"));

  // More than 50 in the first file: none of them is shown and the second
  // file is not searched. The message is printed piece by piece, so the
  // last piece, which no longer fits, starts a row of its own (and the
  // prompt's line end scrolls the screen by one row).
  ScreenSession many{"30\r field\r"};
  many.run();
  many.expectRows(20, {"There are more than 50 occurences of ' field'. ",
                       " Use a more definitive search term.", "", kSearchPrompt, ""});
}

// A walk that comes to a full file with no successor turns into data entry
// for the successor's first compound, which the next key saves.
TEST_F(SearchScreenTest, AFullFileWithoutSuccessorLeadsToDataEntry) {
  const std::string first = fileOf(numberedNames("a", 60));
  for (const char* response : {"zzz", "*", "/zzz", "a59"}) {
    SCOPED_TRACE(response);
    writeFile("1.cpd", first);
    fs::remove("2.cpd");
    std::string keys = std::string("30\r") + response + "\r";
    if (std::string(response) == "*") keys += "kkk";  // the three listing pauses
    if (std::string(response) == "a59") keys += "k";  // the one compound shown
    ScreenSession s{keys};
    s.run();
    s.expectRows(4, {"             DATA ENTRY", "             __________", "",
                     "Enter data as prompted", "   Compound name:"});
    ScreenSession saved{keys + typedLines(compoundFields("b1")) + "m"};
    saved.run();
    EXPECT_EQ(readFile("2.cpd"), fileOf({"b1"}));
    EXPECT_EQ(readFile("1.cpd"), first);
  }
}

}  // namespace
}  // namespace titralon::test
