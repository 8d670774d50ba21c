// SPDX-License-Identifier: MIT
// Tests of the compounds file's start screen and its commands.
#include <gtest/gtest.h>

#include "compounds/compounds_fixture.h"
#include "compounds/screens.h"
#include "shell/error_trap.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

using CompoundsScreenTest = InTemporaryFolder;

TEST_F(CompoundsScreenTest, TheStartScreenExplainsTheFourCommands) {
  writeFile("1.cpd", fileOfFields({kAceticAcid}));
  ScreenSession s{"30\r"};
  s.run();
  s.expectRows(1, {
                      "",
                      "",
                      "",
                      "******************",
                      "* Compounds file *",
                      "******************",
                      "",
                      "To find and display  an item, type the cpd name,",
                      "mol. formula or the content of any other data field, e.g.  acetic acid",
                      "",
                      "To find and  edit  an item, type ' / ', ",
                      "followed by the content of any single data field, e.g.     /acetic acid",
                      "",
                      "                             To  add a new compound type:  +",
                      "",
                      "To list the names of all the compounds in the file, type:  *",
                      "",
                      "Enter appropriate response:",
                  });
  EXPECT_EQ(s.colourRuns(4), "1-80 3/0");
  EXPECT_EQ(s.colourRuns(5), "1-18 3/4, 19-80 3/0");
  EXPECT_EQ(s.colourRuns(6), "1-80 3/0");
  EXPECT_EQ(s.colourRuns(8), "1-12 3/0, 13-19 15/0, 20-80 3/0");
  EXPECT_EQ(s.colourRuns(9), "1-59 3/0, 60-70 15/0, 71-80 3/0");
  EXPECT_EQ(s.colourRuns(11), "1-12 3/0, 13-17 9/0, 18-80 3/0");
  EXPECT_EQ(s.colourRuns(12), "1-59 3/0, 60-71 9/0, 72-80 3/0");
  EXPECT_EQ(s.colourRuns(14), "1-32 3/0, 33-36 10/0, 37-59 3/0, 60-60 10/0, 61-80 3/0");
  EXPECT_EQ(s.colourRuns(16), "1-2 3/0, 3-7 5/0, 8-59 3/0, 60-60 5/0, 61-80 3/0");
  EXPECT_EQ(s.colourRuns(18), "1-80 3/0");

  // The response is typed after the prompt, in cyan.
  ScreenSession typing{"30\rSig"};
  typing.run();
  EXPECT_EQ(typing.row(18), padRow("Enter appropriate response:Sig"));
  EXPECT_EQ(typing.colourRuns(18), "1-80 3/0");
}

// A file with lines that make no whole compound says so under the commands;
// an edit that finds nothing leaves it as it was, every byte of it.
TEST_F(CompoundsScreenTest, LinesThatAreNoCompoundAreNotedAndKept) {
  struct Case {
    const char* what;
    std::string text;
    std::string note;
  };
  std::string tenThousand;
  for (int n = 1; n <= 10000; ++n) tenThousand += fileOf({"c" + std::to_string(n)});
  const Case cases[] = {
      {"10,000 compounds", tenThousand,
       "1.cpd: 149100 lines after the last whole compound are not read; saves keep them."},
      {"a compound cut short", fileOf({"one"}) + "two\r\n",
       "1.cpd: 1 line after the last whole compound is not read; saves keep it."},
      {"whole compounds only", fileOf({"one"}), ""},
  };
  writeFile("2.cpd", fileOf({"next"}));  // the full file's successor
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("1.cpd", c.text);
    ScreenSession s{"30\r"};
    s.run();
    s.expectRows(18, {"Enter appropriate response:", "", c.note});
    const std::string red = "1-" + std::to_string(c.note.size()) + " 12/0";
    if (!c.note.empty()) EXPECT_EQ(s.colourRuns(20).substr(0, red.size()), red);
    ScreenSession edit{"30\r/zzzz\rm"};
    edit.run();
    EXPECT_TRUE(showsMainMenu(edit));
    EXPECT_EQ(readFile("1.cpd"), c.text);
  }
  EXPECT_EQ(readFile("2.cpd"), fileOf({"next"}));
}

TEST_F(CompoundsScreenTest, TheResponseChoosesTheCommand) {
  // One compound with content and one whose fields are all empty.
  writeFile("1.cpd", fileOfFields({kAceticAcid, std::vector<std::string>(15)}));
  struct Case {
    const char* response;
    int row;
    const char* shows;
  };
  const Case cases[] = {
      {"+", 4, "             DATA ENTRY"},
      {"*", 1, " 1 acetic acid"},
      {"++", 3, "++ not found."},   // a search
      {" +", 3, " + not found."},   // a search
      {"* ", 3, "*  not found."},   // a search
      {"acid", 2, "acetic acid"},   // showRecord of the one match
      {"", 2, "acetic acid"},       // the empty text finds every compound with a non-empty field
      {"/", 2, "acetic acid"},      // editing starts by showing the match
      {"/zz", 2, "zz not found."},  // editing: its own message, one row higher
      {"//", 2, "/ not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("response \"") + c.response + "\"");
    ScreenSession s{std::string("30\r") + c.response + "\r"};
    s.run();
    EXPECT_EQ(s.row(c.row), padRow(c.shows));
  }
}

TEST_F(CompoundsScreenTest, SearchAndListingEndWithTheirOwnPrompts) {
  writeFile("1.cpd", fileOfFields({kAceticAcid}));
  struct Case {
    std::string keys;
    std::string prompt;
  };
  const Case cases[] = {
      {"30\rnothing\r",
       "Press 'c' to return to  Compounds file, press 'M' to return to main menu "},
      {"30\r*\r", "Press 'c' to return to  Compounds file, press 'm' to return to main menu "},
      {"30\r/nothing\r",
       "Press 'c' to return to  Compounds file, press 'm' to return to main menu "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenSession s{c.keys};
    s.run();
    EXPECT_NE(s.rows(1, 24).find(c.prompt), std::string::npos) << s.rows(1, 24);
    // Only "c" and "C" go back to the compounds file; every other key to the menu.
    for (const char* key : {"c", "C"}) {
      ScreenSession back{c.keys + key};
      back.run();
      EXPECT_EQ(back.row(5), padRow("* Compounds file *")) << key;
    }
    for (const char* key : {"m", "M", "x", "\r"}) {
      ScreenSession menu{c.keys + key};
      menu.run();
      EXPECT_TRUE(showsMainMenu(menu)) << key;
    }
  }
}

TEST_F(CompoundsScreenTest, TheFirstCompoundOfAnEmptyFolderIsEnteredAndSaved) {
  ScreenSession s{"30\r"};
  s.run();
  s.expectRows(1, {"", "", "", "             DATA ENTRY", "             __________", "",
                   "Enter data as prompted", "   Compound name:", ""});
  // The heading in white, the labels in green, on the screen cleared in cyan.
  EXPECT_EQ(s.colourRuns(4), "1-23 7/0, 24-80 3/0");
  EXPECT_EQ(s.colourRuns(8), "1-17 2/0, 18-80 3/0");
  EXPECT_FALSE(fs::exists("1.cpd"));

  ScreenSession entered{"30\r" + typedLines(kAceticAcid)};
  entered.run();
  // The 15 label and input pairs have scrolled the screen; the question
  // stands in black on white over the last three rows.
  entered.expectRows(1, {"Notebook ref. no.:",
                         "NB1-23",
                         "Location",
                         "Shelf 3",
                         "   M.p.:",
                         "16.6",
                         " B.p. and density:",
                         "118, 1.049",
                         " UV/Vis:",
                         "none",
                         " 1H NMR:",
                         "2.1 (s), 11.4 (s)",
                         "13C NMR:",
                         "20.8, 178.1",
                         "   M.S.:",
                         "60 (M+)",
                         "Suppl. data:",
                         "hygroscopic",
                         "Literature: ",
                         "Merck Index",
                         "",
                         "Press 'a' to add another cpd, press to 'c' to return to  Compounds file,",
                         "press 'm' to return to main menu ",
                         ""});
  // Rows that scroll in take the colours of the moment.
  EXPECT_EQ(entered.colourRuns(19), "1-12 2/0, 13-80 7/0");
  EXPECT_EQ(entered.colourRuns(20), "1-11 7/0, 12-80 2/0");
  EXPECT_EQ(entered.colourRuns(21), "1-80 7/0");
  for (int r = 22; r <= 24; ++r) EXPECT_EQ(entered.colourRuns(r), "1-80 0/7") << r;
  // On disk as soon as the 15th field is entered, before the key (a kill at
  // the question loses nothing): 15 lines with CR LF.
  EXPECT_EQ(readFile("1.cpd"), fileOfFields({kAceticAcid}));

  // The key then leads on.
  fs::remove("1.cpd");
  ScreenSession saved{"30\r" + typedLines(kAceticAcid) + "m"};
  saved.run();
  EXPECT_TRUE(showsMainMenu(saved));
  EXPECT_EQ(readFile("1.cpd"), fileOfFields({kAceticAcid}));
}

TEST_F(CompoundsScreenTest, AnEmptyFileShowsTheInputPastEndMessageThenTheMenu) {
  writeFile("1.cpd", "");
  ScreenSession s{"30\r"};
  s.run();
  s.expectRows(4,
               {"******************", "* Compounds file *", "******************",
                "Input past end of file (the program is looking for more data than are present in",
                " your file).", "Press any key to continue", ""});
  EXPECT_EQ(s.colourRuns(7), "1-80 28/0");
  EXPECT_EQ(s.colourRuns(8), "1-12 28/0, 13-80 3/0");
  EXPECT_EQ(s.colourRuns(9), "1-25 7/0, 26-80 3/0");
  ScreenSession after{"30\rx"};
  after.run();
  EXPECT_TRUE(showsMainMenu(after));
  EXPECT_EQ(readFile("1.cpd"), "");
}

// Past a full file, a successor that holds no line at all stops the walk
// with the same message, for every command that walks the chain.
TEST_F(CompoundsScreenTest, AnEmptySuccessorShowsTheInputPastEndMessageThenTheMenu) {
  writeFile("1.cpd", fileOf(numberedNames("c", 60)));
  writeFile("2.cpd", "");
  for (const char* command : {"none of them", "+"}) {
    SCOPED_TRACE(command);
    ScreenSession s{std::string("30\r") + command + "\r"};
    s.run();
    EXPECT_NE(s.rows(1, 25).find("Input past end of file (the program is looking for more data"),
              std::string::npos)
        << s.rows(1, 25);
    ScreenSession after{std::string("30\r") + command + "\rx"};
    after.run();
    EXPECT_TRUE(showsMainMenu(after));
    EXPECT_EQ(readFile("2.cpd"), "");
  }
  // The chain is the whole run's: back at its head for the tests after.
  ScreenSession{"30\r"}.run();
}

TEST_F(CompoundsScreenTest, AFileNotFoundContinuesInTheDataEntryOfANewFile) {
  ScreenSession s{typedLines(kAceticAcid) + "m"};
  EXPECT_EQ(runErrorTrap(s.console(), Condition::FileNotFound), TrapOutcome::NewCompoundsFile);
  // No message is shown.
  s.expectRows(1, std::vector<std::string>(24, ""));
  EXPECT_TRUE(s.runScreen(compounds::newCompoundsFileScreen));
  EXPECT_EQ(readFile("1.cpd"), fileOfFields({kAceticAcid}));
}

}  // namespace
}  // namespace titralon::test
