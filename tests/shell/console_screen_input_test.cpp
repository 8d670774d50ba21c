// SPDX-License-Identifier: MIT
// Tests of prompted input on the console.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "shell/utf8.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

// Cursor as (row, column, pending after column 80).
using Place = std::tuple<int, int, bool>;
// Drives the console's input with queued keys: prompted numbers and texts, the line editor,
// whole-line input and single-key waits. A test loads keys into a ScreenSession, makes its input
// calls inside runScreen, and then compares the returned values, the rows and in places the
// cursor. Keys that one call leaves over serve the next, so their order must match the order of
// the calls. This helper gathers row, column and the pending-wrap flag into one value, so that a
// single expectation covers the whole cursor state.
Place placeOf(const ConsoleScreen& c) {
  return {c.cursor().row, c.cursor().col, c.cursor().pendingWrap};
}

// Compares consecutive rows starting at first. Each text is padded to the full row, so characters
// left over to its right fail the test, and an empty text demands a blank row.
void expectRows(const ScreenSession& s, int first, std::initializer_list<std::string> rows) {
  int r = first;
  for (const auto& text : rows) {
    EXPECT_EQ(s.row(r), padRow(text)) << "row " << r;
    ++r;
  }
}

TEST(PromptedInput, RedoFromStartAndOverflowLayout) {
  // One number is wanted, so abc, a 1E39 too large for a single, and lines with two or three
  // fields are all turned down. In 5,a the valid first field does not save the line.
  const struct {
    const char* typed;
    std::initializer_list<std::string> rows;  // from row 1
  } cases[] = {
      {"abc\r7\r", {"Value? abc", "", "Redo from start", "Value? 7", ""}},
      {"1e39\r7\r", {"Value? 1e39", "", "Overflow", "Redo from start", "Value? 7", ""}},
      {"5,a\r1,2,3\r7\r",
       {"Value? 5,a", "", "Redo from start", "Value? 1,2,3", "", "Redo from start", "Value? 7",
        ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScreenSession s{c.typed};
    float value = 0;
    EXPECT_TRUE(s.runScreen(
        [&](ConsoleScreen& con) { value = con.inputNumber("Value", QuestionMark::Yes); }));
    EXPECT_EQ(value, 7.0f);
    expectRows(s, 1, c.rows);
    // The last listed row is the one the cursor ends on, so the number of rows is also the
    // expected cursor row.
    EXPECT_EQ(s.console().cursor().row, static_cast<int>(c.rows.size()));
    EXPECT_EQ(s.console().cursor().col, 1);
  }
}

TEST(PromptedInput, NumberAndTwoTextsWithAndWithoutQuestionMark) {
  // Blanks around the commas are dropped, but the one inside light yr stays. The second line is a
  // bare Enter, accepted as 0 and two empty texts without a redo.
  ScreenSession s{
      "5 , light yr , km\r"
      "\r"};
  std::tuple<float, std::string, std::string> first, second;
  s.runScreen([&](ConsoleScreen& c) {
    first = c.promptedInput<float, std::string, std::string>("", QuestionMark::Yes);
    second = c.promptedInput<float, std::string, std::string>("Units:", QuestionMark::No);
  });
  EXPECT_EQ(first, std::tuple(5.0f, std::string("light yr"), std::string("km")));
  EXPECT_EQ(second, std::tuple(0.0f, std::string(), std::string()));
  expectRows(s, 1, {"? 5 , light yr , km", "Units:", ""});
}

TEST(PromptedInput, RedoAtTheBottomScrollsTheRows) {
  ScreenSession s{
      "x\r"
      "2\r"};
  s.runScreen([](ConsoleScreen& c) {
    c.printText("above");
    // Row 24 is the last row that scrolls, so each line end in this exchange moves the rows up by
    // one.
    c.moveCursor(24, 1);
    c.inputNumber("N", QuestionMark::No);
  });
  // Three line ends after "Nx" and one after "N2": the first prompt moved up by four.
  expectRows(s, 20, {"Nx", "", "Redo from start", "N2", ""});
  EXPECT_EQ(s.row(1), padRow(""));  // "above" has scrolled away
}

TEST(LineEditor, EditingKeys) {
  const std::string left = keys::kLeft;
  // Backspace takes the character before the cursor, delete the one at it. In the home and end
  // case bc becomes abc, then abcd; home and right put the cursor after the a, and delete removes
  // the b, leaving acd.
  const struct {
    const char* what;
    std::vector<std::string> keys;  // each a key, "\r" ends
    const char* line;
    const char* row;
  } cases[] = {
      {"backspace at the end", {"1", "2", keys::kBackspace, "3"}, "13", "T:13"},
      {"backspace on an empty line", {keys::kBackspace, "a"}, "a", "T:a"},
      {"insert after left arrow", {"a", "c", left, "b"}, "abc", "T:abc"},
      {"backspace after left arrow", {"a", "b", "c", left, keys::kBackspace}, "ac", "T:ac"},
      {"left at the start stays", {"b", left, left, "a"}, "ab", "T:ab"},
      {"arrows and function keys insert nothing",
       {"a", keys::kUp, keys::kOther, keys::kTab, "b"},
       "ab",
       "T:ab"},
      {"home, end, right and delete",
       {"b", "c", keys::kHome, "a", keys::kEnd, "d", keys::kHome, keys::kRight, keys::kDelete},
       "acd",
       "T:acd"},
      {"escape clears the line", {"a", "b", keys::kEscape, "c"}, "c", "T:c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s;
    for (const auto& k : c.keys) s.terminal().pressKey(k);
    s.terminal().pressKey(keys::kEnter);
    std::string line;
    EXPECT_TRUE(s.runScreen([&](ConsoleScreen& con) { line = con.lineInput("T:"); }));
    EXPECT_EQ(line, c.line);
    // The padded comparison also shows that a shortened line leaves no old characters on the
    // screen.
    EXPECT_EQ(s.row(1), padRow(c.row));
  }
}

TEST(LineEditor, AcceptsAtMost255Characters) {
  // Keys past the 255th are dropped, 45 of them here, and Enter still ends the line. The text
  // fills three rows of 80 and 15 cells of a fourth.
  ScreenSession s{repeat('x', 300) + "\r"};
  std::string line;
  s.runScreen([&](ConsoleScreen& c) { line = c.lineInput(""); });
  EXPECT_EQ(line, repeat('x', 255));
  expectRows(s, 1, {repeat('x', 80), repeat('x', 80), repeat('x', 80), repeat('x', 15), ""});
  EXPECT_EQ(s.console().cursor().row, 5);
}

TEST(LineEditor, ALongLineRunsOverAndScrollsWhileEditing) {
  ScreenSession s{repeat('a', 100)};
  // Thirty steps left from the end of 100 characters put the cursor after the 70th, where the X
  // goes in. With the 6 cells of the prompt, the first row then holds 70 + 1 + 3 characters and 27
  // run over.
  for (int i = 0; i < 30; ++i) s.terminal().pressKey(keys::kLeft);
  s.terminal().type("X\r");
  std::string line;
  s.runScreen([&](ConsoleScreen& c) {
    c.moveCursor(25, 1);
    c.printText("status");
    c.moveCursor(24, 1);
    line = c.lineInput("Text: ");
  });
  EXPECT_EQ(line, repeat('a', 70) + "X" + repeat('a', 30));
  // The line scrolled once while typed (row 24 -> 23) and once after Enter;
  // row 25 is never written.
  expectRows(s, 22,
             {"Text: " + repeat('a', 70) + "X" + repeat('a', 3), repeat('a', 27), "", "status"});
}

TEST(LineEditor, ALineStartedOnRowTwentyFiveContinuesOnRowTwentyFour) {
  // Row 25 never scrolls: its part of the line stays there, the rest goes
  // to row 24 after scrolling rows 1-24, and editing keeps both parts in place.
  ScreenSession s{"abcdefghij"};
  // Backspace removes the j, and six steps left from the end of abcdefghi stop after the c, so the
  // X lands between c and d.
  s.terminal().pressKey(keys::kBackspace);
  for (int i = 0; i < 6; ++i) s.terminal().pressKey(keys::kLeft);
  s.terminal().type("X\r");
  std::string line;
  s.runScreen([&](ConsoleScreen& c) {
    for (const char* r : {"r1", "r2", "r3"}) c.printText(r, Ending::LineEnd);
    // Columns 75 to 80 hold six characters, abcXde. The remaining fghi goes to row 24 and is
    // lifted to row 23 by the scroll at Enter.
    c.moveCursor(25, 75);
    line = c.lineInput("");
  });
  EXPECT_EQ(line, "abcXdefghi");
  EXPECT_EQ(s.row(1), padRow("r3"));  // one scroll while typing, one after Enter
  EXPECT_EQ(s.row(23), padRow("fghi"));
  EXPECT_EQ(s.row(24), padRow(""));
  EXPECT_EQ(s.row(25), padRow(repeat(' ', 74) + "abcXde"));
}

TEST(LineEditor, UnicodeCharactersTakeOneCellEachAndComeBackAsTyped) {
  // The first line has 7 characters but 9 bytes in UTF-8, so counting bytes would misplace the
  // cells after the degree sign.
  ScreenSession s{
      "25 °C α\r"
      "°C , α\r"};
  std::string line;
  std::tuple<std::string, std::string> fields;
  s.runScreen([&](ConsoleScreen& c) {
    line = c.lineInput("T:");
    fields = c.promptedInput<std::string, std::string>("U", QuestionMark::Yes);
  });
  EXPECT_EQ(line, "25 °C α");
  EXPECT_EQ(fields, std::tuple(std::string("°C"), std::string("α")));
  EXPECT_EQ(s.row(1), padRow("T:25 °C α"));  // one cell a character: padded to 80 cells
  EXPECT_EQ(s.row(2), padRow("U? °C , α"));
}

// Random editing near the bottom right, where lines wrap and scroll: the
// returned text follows a plain string model, the screen shows exactly that
// text after the prompt, the rows above keep their content and row 25 stays.
TEST(LineEditor, RandomEditingMatchesAStringModel) {
  // The fixed seed repeats the same keys on each run, so a failing session number can be
  // reproduced. One generator runs through all sessions: an added or removed draw changes those
  // after it.
  std::mt19937 rng(7);
  // P, > and the dot are left out, so the prompt and the background can be told from typed text
  // later.
  const std::vector<std::string> letters = {"a", "b", "c", "x", "y", "z", "é"};
  for (int session = 0; session < 1500; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    ScreenSession s;
    // Holds one element per character, not per byte, so pos moves in the same steps as the cursor.
    std::u32string model;
    std::size_t pos = 0;
    const int keyCount = static_cast<int>(rng() % 120);
    for (int k = 0; k < keyCount; ++k) {
      const unsigned pick = rng() % 100;
      if (pick < 55) {
        // One letter draw in four types the same letter 40 times, which helps lines run past the
        // row end and up to the length limit.
        const int burst = rng() % 4 == 0 ? 40 : 1;
        const std::string& ch = letters[rng() % letters.size()];
        for (int b = 0; b < burst; ++b) {
          s.terminal().pressKey(ch);
          // The key is sent even when the line is full, but the model ignores it, as the editor
          // must.
          if (model.size() < 255) model.insert(pos++, 1, decodeUtf8(ch)[0]);
        }
      } else if (pick < 67) {
        s.terminal().pressKey(keys::kBackspace);
        if (pos > 0) model.erase(--pos, 1);
      } else if (pick < 77) {
        s.terminal().pressKey(keys::kLeft);
        if (pos > 0) --pos;
      } else if (pick < 83) {
        s.terminal().pressKey(keys::kRight);
        if (pos < model.size()) ++pos;
      } else if (pick < 88) {
        s.terminal().pressKey(keys::kHome);
        pos = 0;
      } else if (pick < 93) {
        s.terminal().pressKey(keys::kEnd);
        pos = model.size();
      } else if (pick < 98) {
        s.terminal().pressKey(keys::kDelete);
        if (pos < model.size()) model.erase(pos, 1);
      } else {
        s.terminal().pressKey(keys::kEscape);
        model.clear();
        pos = 0;
      }
    }
    s.terminal().pressKey(keys::kEnter);
    // Rows 18 to 24 and columns 1 to 80, so a prompt can start in the last cell and a long line
    // has to scroll.
    const int startRow = 18 + static_cast<int>(rng() % 7),
              startCol = 1 + static_cast<int>(rng() % 80);
    std::string line;
    ASSERT_TRUE(s.runScreen([&](ConsoleScreen& c) {
      // These are exactly 24 full rows: the last dot leaves the wrap pending in column 80, so
      // nothing scrolls before the prompt is placed.
      c.printText(std::string(24 * 80, '.'));
      c.moveCursor(25, 1);
      c.printText("status");
      c.moveCursor(startRow, startCol);
      line = c.lineInput("P>");
    }));
    ASSERT_EQ(decodeUtf8(line), model);
    EXPECT_EQ(s.row(25), padRow("status"));
    // The cells from the prompt on, row after row down to row 24.
    int promptRow = 0, promptCol = 0;
    // Scrolling may have moved the prompt up, so it is searched for. Looking at pairs within one
    // row is enough, because a two-character prompt that does not fit moves whole to the next row.
    for (int r = 1; r <= 24 && !promptRow; ++r)
      for (int c = 1; c < 80; ++c)
        if (s.grid().at(r, c).ch == U'P' && s.grid().at(r, c + 1).ch == U'>')
          promptRow = r, promptCol = c;
    ASSERT_NE(promptRow, 0) << s.rows(1, 25);
    for (int r = 1; r < promptRow; ++r) EXPECT_EQ(s.row(r), std::string(80, '.')) << "row " << r;
    std::u32string after;
    // Cells are counted from 0 here. For a prompt at row 20, column 5, the start is 19 * 80 + 6 =
    // 1526, which maps back to row 20, column 7, the first cell after P>.
    for (int i = (promptRow - 1) * 80 + promptCol + 1; i < 24 * 80; ++i)
      after += s.grid().at(i / 80 + 1, i % 80 + 1).ch;
    ASSERT_EQ(after.substr(0, model.size()), model) << s.rows(1, 25);
    // Past the text, blanks from erased cells and dots from the fill are both allowed; a letter
    // there would be left over from an earlier state of the line.
    EXPECT_EQ(after.find_first_not_of(U" .", model.size()), std::u32string::npos) << s.rows(1, 25);
  }
}

TEST(LineInput, KeepsTheWholeLineUnchanged) {
  // Quotes, commas and outer blanks must come back untouched, where promptedInput splits at commas
  // and trims.
  const char* lines[] = {"  a, \"b\" ,c  ", "", "\"", "1,2,3"};
  for (const char* typed : lines) {
    ScreenSession s{std::string(typed) + "\r"};
    std::string line = "unset";
    s.runScreen([&](ConsoleScreen& c) { line = c.lineInput("Name? "); });
    EXPECT_EQ(line, typed);
    EXPECT_EQ(s.row(1), padRow(std::string("Name? ") + typed));
    EXPECT_EQ(s.console().cursor().row, 2);
  }
}

TEST(KeyWaits, ContinuePromptComparesKeysExactly) {
  const struct {
    const char* key;
    std::initializer_list<std::string_view> repeatKeys;
    bool repeats;
  } cases[] = {
      {"c", {"c"}, true},       {"C", {"c"}, false},  {"C", {"c", "C"}, true},
      {"m", {"c", "C"}, false}, {"\r", {"c"}, false}, {"x", {"c"}, false},
  };
  for (const auto& c : cases) {
    ScreenSession s{c.key};
    // Preset to the opposite of the expected answer, so a result that is never assigned fails the
    // test.
    bool repeats = !c.repeats;
    s.runScreen([&](ConsoleScreen& con) {
      con.printText("result", Ending::LineEnd);
      repeats = con.continuePrompt("Press 'c' to continue, press 'm' to return to main menu: ",
                                   c.repeatKeys);
    });
    EXPECT_EQ(repeats, c.repeats) << "key " << c.key;
    // The prompt and its line end; the key is not echoed.
    expectRows(s, 1, {"result", "Press 'c' to continue, press 'm' to return to main menu: ", ""});
  }
  // A key without a character matches no letter.
  ScreenSession s;
  s.terminal().pressKey(keys::kLeft);
  bool repeats = true;
  s.runScreen([&](ConsoleScreen& con) { repeats = con.continuePrompt("", {"c", "C"}); });
  EXPECT_FALSE(repeats);
}

TEST(KeyWaits, KeyQuestionAnswersTheFirstMatchingKey) {
  const struct {
    std::string key;
    std::vector<std::string_view> keys;
    std::optional<std::size_t> answer;
  } cases[] = {
      {"y", {"y", "n"}, 0},
      {"n", {"y", "n"}, 1},
      {"N", {"y", "n"}, std::nullopt},  // case-sensitive
      {"c", {"x", "c", "c"}, 1},        // the first match decides
      {"A", {"a", "A"}, 1},
      {"é", {"e", "é"}, 1},
      {keys::kEnter, {"c"}, std::nullopt},
      {keys::kLeft, {"c", "C"}, std::nullopt},  // no character: matches no letter
      {std::string(1, '\0'), {"c"}, std::nullopt},
      {"c", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The key may be unprintable, so the trace gives the number of keys and the answer instead,
    // with 99 for none.
    SCOPED_TRACE("keys " + std::to_string(c.keys.size()) + ", answer " +
                 std::to_string(c.answer.value_or(99)));
    ScreenSession s;
    s.terminal().pressKey(c.key);
    std::optional<std::size_t> answer = 42;
    EXPECT_TRUE(s.runScreen(
        [&](ConsoleScreen& con) { answer = con.keyQuestion("Save data? (y/n)", c.keys); }));
    EXPECT_EQ(answer, c.answer);
    // The prompt and its line end; the key is not echoed.
    expectRows(s, 1, {"Save data? (y/n)", ""});
    EXPECT_EQ(placeOf(s.console()), Place(2, 1, false));
  }
}

TEST(KeyWaits, KeyQuestionEndsThePromptAsTold) {
  // n is the second of its two keys and gives 1, y is the first and gives 0, and q matches
  // nothing.
  ScreenSession s{"nyq"};
  std::vector<std::optional<std::size_t>> answers;
  std::vector<Place> places;
  s.runScreen([&](ConsoleScreen& con) {
    answers.push_back(con.keyQuestion("Again? ", {"y", "n"}, Ending::None));
    places.push_back(placeOf(con));
    answers.push_back(con.keyQuestion("", {"y"}, Ending::None));  // prints nothing
    places.push_back(placeOf(con));
    answers.push_back(con.keyQuestion("", {"y"}));  // a line end alone
    places.push_back(placeOf(con));
  });
  EXPECT_EQ(answers, (std::vector<std::optional<std::size_t>>{1, 0, std::nullopt}));
  // "Again? " is 7 characters long, so without a line end the cursor stays in column 8, and the
  // empty prompt does not move it.
  EXPECT_EQ(places, (std::vector<Place>{{1, 8, false}, {1, 8, false}, {2, 1, false}}));
  expectRows(s, 1, {"Again? ", ""});
}

// Polls in quick succession each take the next waiting key; none is missed
// for having come soon after the last poll.
TEST(KeyWaits, EveryPollSeesAWaitingKey) {
  // Three keys meet four polls: the last finds nothing and returns an empty text instead of
  // waiting.
  ScreenSession s{"abc"};
  std::vector<std::string> polled;
  s.runScreen([&](ConsoleScreen& c) {
    for (int i = 0; i < 4; ++i) polled.push_back(c.pollKey());
  });
  EXPECT_EQ(polled, (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(KeyWaits, WaitPollAndBell) {
  ScreenSession s{"ab"};
  std::string waited, polled;
  s.runScreen([&](ConsoleScreen& c) {
    waited = c.waitForKey();
    polled = c.pollKey();
    c.soundBell();
  });
  EXPECT_EQ(waited, "a");
  EXPECT_EQ(polled, "b");
  EXPECT_EQ(s.terminal().bells(), 1);
  EXPECT_EQ(s.row(1), padRow(""));  // nothing echoed, the bell prints nothing
  EXPECT_EQ(s.console().pollKey(), "");
}

}  // namespace
}  // namespace titralon::test
