// SPDX-License-Identifier: MIT
// Tests of the console's printing, positioning and scrolling.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

// Cursor as (row, column, pending after column 80).
using Place = std::tuple<int, int, bool>;
// Checks where the console puts text and where it leaves the cursor: items that do not fit, blanks
// around numbers, zones, column positioning, scrolling, colours and range limits. The printing
// tests work inside runScreen and then read rows, colour runs and the cursor from the session. Two
// rules run through them: a character in column 80 leaves the wrap pending until later output, and
// rows 1 to 24 scroll while row 25 stays. This helper includes the pending flag, since row 1,
// column 80 alone does not tell whether that cell was just written.
Place placeOf(const ConsoleScreen& c) {
  return {c.cursor().row, c.cursor().col, c.cursor().pendingWrap};
}

TEST(ConsolePrinting, ItemsThatDoNotFitStartOnTheNextRow) {
  const std::string s80 = repeat('a', 80), s83 = repeat('b', 83);
  // An item too long for the rest of its row moves whole to the next row; one longer than 80
  // starts in column 1 and is then cut, 83 characters into 80 and 3. A line end right after column
  // 80 uses up the pending wrap, so no empty row appears.
  const struct {
    const char* what;
    int startCol;
    std::string text;
    Ending ending;
    std::string row1, row2, row3;
    Place after;
  } cases[] = {
      {"3 characters at column 79", 79, "abc", Ending::None, "", "abc", "", {2, 4, false}},
      {"2 characters at column 79 fit",
       79,
       "ab",
       Ending::None,
       repeat(' ', 78) + "ab",
       "",
       "",
       {1, 80, true}},
      {"80 characters and a line end", 1, s80, Ending::LineEnd, s80, "", "", {2, 1, false}},
      {"83 characters from column 1",
       1,
       s83,
       Ending::None,
       s83.substr(0, 80),
       "bbb",
       "",
       {2, 4, false}},
      {"83 characters from column 5",
       5,
       s83,
       Ending::None,
       "",
       s83.substr(0, 80),
       "bbb",
       {3, 4, false}},
      {"an empty text at column 80", 80, "", Ending::None, "", "", "", {1, 80, false}},
      {"an empty text with a line end", 40, "", Ending::LineEnd, "", "", "", {2, 1, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s;
    s.runScreen([&](ConsoleScreen& con) {
      con.moveCursor(1, c.startCol);
      con.printText(c.text, c.ending);
    });
    EXPECT_EQ(s.row(1), padRow(c.row1));
    EXPECT_EQ(s.row(2), padRow(c.row2));
    EXPECT_EQ(s.row(3), padRow(c.row3));
    EXPECT_EQ(placeOf(s.console()), c.after);
  }
}

TEST(ConsolePrinting, NumbersCountTheirBlankWhenFitting) {
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    // A number has a blank or a minus sign before it and a blank after it, so 1.5 and -3 share the
    // row as " 1.5 -3 ".
    c.printNumber(1.5f);
    c.printInteger(-3, Ending::LineEnd);
    c.moveCursor(2, 78);
    c.printNumber(12.0f);  // " 12 " needs 4 columns, 3 are left
    // This adds three blanks and 0.5 with no blank after it; the one before "as" belongs to the
    // next text.
    c.printFixed(0.5f);
    c.printAsIs(" as is ", Ending::LineEnd);
    c.moveCursor(4, 77);
    c.printNumber(12.0f, Ending::LineEnd);  // fits exactly: no empty row after it
    c.printText("next");
  });
  EXPECT_EQ(s.row(1), padRow(" 1.5 -3"));
  EXPECT_EQ(s.row(2), padRow(""));
  EXPECT_EQ(s.row(3), padRow(" 12    0.5 as is "));
  EXPECT_EQ(s.row(4), padRow(repeat(' ', 76) + " 12 "));
  EXPECT_EQ(s.row(5), padRow("next"));
}

TEST(ConsolePrinting, ZoneEndings) {
  // The padding is written in the current colours (7 on 1); a line end writes nothing.
  const struct {
    // Zones start at columns 1, 15, 29, 43 and 57. From 14 one blank reaches 15, while from 15
    // itself 14 blanks lead on to 29. From 57 on there is no further zone, so a new row starts.
    int startCol;
    Place after;
    const char* colours;
  } cases[] = {
      {1, {1, 15, false}, "1-14 7/1, 15-80 7/0"},
      {14, {1, 15, false}, "1-13 7/0, 14-14 7/1, 15-80 7/0"},
      {15, {1, 29, false}, "1-14 7/0, 15-28 7/1, 29-80 7/0"},
      {43, {1, 57, false}, "1-42 7/0, 43-56 7/1, 57-80 7/0"},
      {56, {1, 57, false}, "1-55 7/0, 56-56 7/1, 57-80 7/0"},
      {57, {2, 1, false}, "1-80 7/0"},
      {70, {2, 1, false}, "1-80 7/0"},
      {80, {2, 1, false}, "1-80 7/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from column " + std::to_string(c.startCol));
    ScreenSession s;
    s.runScreen([&](ConsoleScreen& con) {
      con.setColors(7, 1);
      con.moveCursor(1, c.startCol);
      con.printText("", Ending::Zone);
    });
    EXPECT_EQ(placeOf(s.console()), c.after);
    EXPECT_EQ(s.colourRuns(1), c.colours);
  }
  // After a character in column 80 the zone ending starts a new row.
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    // The ending turns the pending wrap into row 2. A is then padded to column 15 and the number
    // from there to column 29, where B is printed.
    c.printText(repeat('z', 80), Ending::Zone);
    c.printText("A", Ending::Zone);
    c.printNumber(2.0f, Ending::Zone);
    c.printText("B");
  });
  EXPECT_EQ(s.row(2), padRow("A              2            B"));
}

TEST(ConsolePrinting, ColumnPositioning) {
  // Rows 1-3 are filled with x first, so the blanks that are written show.
  const struct {
    // A target left of the cursor is reached on the next row: going from 7 to 6 writes five blanks
    // there. Targets above 80 wrap in steps of 80, so 85 means column 5 and 160 means column 80,
    // and those below 1 count as column 1. When the cursor is already in the target column,
    // nothing is written.
    int startCol, n;
    std::string row1, row2;
    Place after;
  } cases[] = {
      {1, 80, repeat(' ', 79) + "x", repeat('x', 80), {1, 80, false}},
      {7, 6, repeat('x', 80), repeat(' ', 5) + repeat('x', 75), {2, 6, false}},
      {7, 7, repeat('x', 80), repeat('x', 80), {1, 7, false}},
      {1, 0, repeat('x', 80), repeat('x', 80), {1, 1, false}},
      {5, 0, repeat('x', 80), repeat('x', 80), {2, 1, false}},
      {5, -3, repeat('x', 80), repeat('x', 80), {2, 1, false}},
      {1, 85, repeat(' ', 4) + repeat('x', 76), repeat('x', 80), {1, 5, false}},
      {1, 81, repeat('x', 80), repeat('x', 80), {1, 1, false}},
      {70, 160, repeat('x', 69) + repeat(' ', 10) + "x", repeat('x', 80), {1, 80, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("toColumn(" + std::to_string(c.n) + ") from column " + std::to_string(c.startCol));
    ScreenSession s;
    s.runScreen([&](ConsoleScreen& con) {
      con.printText(repeat('x', 240));
      con.moveCursor(1, c.startCol);
      con.toColumn(c.n);
    });
    EXPECT_EQ(s.row(1), c.row1);
    EXPECT_EQ(s.row(2), c.row2);
    EXPECT_EQ(placeOf(s.console()), c.after);
  }
  // Pending after column 80, positioning to column 3 starts the next row.
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    c.printText(repeat('y', 80));
    c.toColumn(3);
    c.printText("C");
  });
  EXPECT_EQ(s.row(2), padRow("  C"));
}

TEST(ConsoleScrolling, RowsOneToTwentyFourScrollAndRowTwentyFiveStays) {
  ScreenSession s;
  int rowWhilePending = 0;
  s.runScreen([&](ConsoleScreen& c) {
    c.setColors(7, 0);
    c.moveCursor(25, 1);
    c.printText("status line");
    c.moveCursor(1, 1);
    // Twenty-three line ends from row 1 reach row 24 without a scroll, so the one scroll caused by
    // the ! is seen alone.
    for (int i = 1; i <= 23; ++i) c.printText("row " + std::to_string(i), Ending::LineEnd);
    c.printText(repeat('w', 80));
    // The wrap is pending, yet the reported row is 24 and not 25, because the text will go on in
    // row 24 after a scroll.
    rowWhilePending = c.cursorRow();
    c.setColors(14, 1);
    c.printText("!");  // wraps below row 24: one scroll, filled with blue
  });
  EXPECT_EQ(rowWhilePending, 24);
  EXPECT_EQ(s.row(1), padRow("row 2"));
  EXPECT_EQ(s.row(22), padRow("row 23"));
  EXPECT_EQ(s.row(23), repeat('w', 80));
  EXPECT_EQ(s.row(24), padRow("!"));
  // The row that scrolls in takes the colours current at that moment over its full width, while
  // row 25 keeps those it was written in.
  EXPECT_EQ(s.colourRuns(24), "1-80 14/1");
  EXPECT_EQ(s.row(25), padRow("status line"));
  EXPECT_EQ(s.colourRuns(25), "1-80 7/0");
  EXPECT_EQ(placeOf(s.console()), Place(24, 2, false));
}

TEST(ConsoleScrolling, LineEndOnRowTwentyFiveContinuesOnRowTwentyFour) {
  ScreenSession s;
  int pendingOnRow25 = 0;
  s.runScreen([&](ConsoleScreen& c) {
    c.printText("top");
    c.moveCursor(25, 78);
    c.printText("end!");  // does not fit: the line end from row 25 scrolls once
    c.moveCursor(25, 79);
    c.printText("ab");
    // A wrap pending on row 25 leads to row 24, and that row is reported before the scroll has
    // happened.
    pendingOnRow25 = c.cursorRow();
    c.printText("", Ending::LineEnd);
    c.printText("next");
  });
  EXPECT_EQ(pendingOnRow25, 24);
  EXPECT_EQ(s.row(1), padRow(""));  // "top" has scrolled away: two scrolls
  // This text was written on row 24, and the later line end lifted it by one.
  EXPECT_EQ(s.row(23), padRow("end!"));
  EXPECT_EQ(s.row(24), padRow("next"));
  EXPECT_EQ(s.row(25), padRow(repeat(' ', 78) + "ab"));
}

TEST(ConsoleCursor, CursorRowWhilePending) {
  // While a wrap is pending, the row it leads to is reported, at most 24: 10 gives 11, but 24 and
  // 25 both give 24.
  const struct { int row, expected; } cases[] = {{1, 2}, {10, 11}, {23, 24}, {24, 24}, {25, 24}};
  for (const auto& c : cases) {
    ScreenSession s;
    int reported = 0, beforeWriting = 0;
    s.runScreen([&](ConsoleScreen& con) {
      con.moveCursor(c.row, 80);
      // Standing in column 80 is not enough; the reported row changes once a character has been
      // written there.
      beforeWriting = con.cursorRow();
      con.printText("x");
      reported = con.cursorRow();
    });
    EXPECT_EQ(beforeWriting, c.row);
    EXPECT_EQ(reported, c.expected) << "row " << c.row;
  }
}

TEST(ConsoleCursor, OutOfRangeColoursAndPositionsAreIllegalFunctionCalls) {
  const struct {
    int fg;
    std::optional<int> bg;
    bool ok;
  } colours[] = {{0, 0, true},   {31, 15, true}, {28, std::nullopt, true},
                 {-1, 0, false}, {32, 0, false}, {7, -1, false},
                 {7, 16, false}};
  for (const auto& c : colours) {
    ScreenSession s;
    // Known colours come first, so that a refused call can be seen to change neither. In the case
    // of 7 and 16 the foreground is valid by itself, and it still must not be taken over.
    s.console().setColors(3, 2);
    const auto raised = conditionOf([&] { s.console().setColors(c.fg, c.bg); });
    EXPECT_EQ(raised, c.ok ? std::nullopt : std::optional(Condition::IllegalFunctionCall)) << c.fg;
    if (!c.ok) {
      EXPECT_EQ(std::pair(s.console().foreground(), s.console().background()), std::pair(3, 2));
    }
  }
  const struct {
    int row;
    std::optional<int> col;
    bool ok;
  } places[] = {{1, 1, true},  {25, 80, true}, {25, std::nullopt, true},
                {0, 1, false}, {26, 1, false}, {1, 0, false},
                {1, 81, false}};
  for (const auto& p : places) {
    ScreenSession s;
    const auto raised = conditionOf([&] { s.console().moveCursor(p.row, p.col); });
    EXPECT_EQ(raised, p.ok ? std::nullopt : std::optional(Condition::IllegalFunctionCall)) << p.row;
  }
}

TEST(ConsoleCursor, MoveCursorKeepsTheColumnWhenOmitted) {
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    // Five characters leave the cursor in column 6, so the X must appear there on row 3.
    c.printText("abcde");
    c.moveCursor(3);
    c.printText("X");
  });
  EXPECT_EQ(s.row(3), padRow("     X"));
}

TEST(ConsoleColours, ForegroundAloneKeepsTheBackgroundAndClearingKeepsRowTwentyFive) {
  ScreenSession s;
  s.runScreen([](ConsoleScreen& c) {
    c.setColors(7, 0);
    c.moveCursor(25, 1);
    c.printText("kept");
    c.setColors(2, 12);
    // The foreground 2 is replaced and the background 12 stays, so clearing works with 14 on 12.
    c.setColors(14);
    // Clearing fills rows 1 to 24 with the current colours and puts the cursor at row 1, column 1;
    // the 13 characters printed next take it to column 14.
    c.clearScreen();
    c.printText("yellow on red");
  });
  EXPECT_EQ(s.console().background(), 12);
  EXPECT_EQ(s.row(1), padRow("yellow on red"));
  EXPECT_EQ(s.colourRuns(1), "1-80 14/12");
  EXPECT_EQ(s.colourRuns(24), "1-80 14/12");
  EXPECT_EQ(s.row(25), padRow("kept"));
  EXPECT_EQ(s.colourRuns(25), "1-80 7/0");
  EXPECT_EQ(placeOf(s.console()), Place(1, 14, false));
}

}  // namespace
}  // namespace titralon::test
