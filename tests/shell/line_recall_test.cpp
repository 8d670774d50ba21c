// SPDX-License-Identifier: MIT
// Tests of line recall: Up and Down at a prompt step through the lines typed
// there before in the same run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

const std::string kUp = keys::kUp;
const std::string kDown = keys::kDown;

// Asks for a line at "A:" once for each group of keys (each group ends with
// its Enter), each time on a cleared screen; the lines read.
std::vector<std::string> askAgain(const std::vector<std::vector<std::string>>& groups,
                                  ScreenSession& s) {
  for (const auto& group : groups) {
    for (const auto& k : group) s.terminal().pressKey(k);
    s.terminal().pressKey(keys::kEnter);
  }
  std::vector<std::string> lines;
  s.runScreen([&](ConsoleScreen& c) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      c.clearScreen();
      lines.push_back(c.lineInput("A:"));
    }
  });
  return lines;
}

TEST(LineRecall, UpAndDownStepThroughTheLinesTypedBefore) {
  const struct {
    const char* what;
    std::vector<std::string> last;  // the keys of the third ask, after "one" and "two"
    const char* line;
  } cases[] = {
      {"up takes the line before", {kUp}, "two"},
      {"up twice the one before that", {kUp, kUp}, "one"},
      {"up stops at the oldest", {kUp, kUp, kUp, kUp}, "one"},
      {"down steps back", {kUp, kUp, kDown}, "two"},
      {"down past the newest gives back the line being typed", {"x", "y", kUp, kDown}, "xy"},
      {"down with nothing recalled does nothing", {"z", kDown}, "z"},
      {"a recalled line can be edited", {kUp, keys::kBackspace, "o"}, "two"},
      {"typing goes on after the recalled line", {kUp, kUp, "!"}, "one!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession s;
    const auto lines = askAgain({{"o", "n", "e"}, {"t", "w", "o"}, c.last}, s);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.line);
    EXPECT_EQ(s.row(1), padRow(std::string("A:") + c.line));
  }
}

TEST(LineRecall, AShorterRecalledLineBlanksTheRestOfTheLonger) {
  ScreenSession s;
  const auto lines = askAgain({{"a"}, {"b", "c", "d", "e", "f", kUp}}, s);
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(s.row(1), padRow("A:a"));
  EXPECT_EQ(s.row(2), padRow(""));
}

TEST(LineRecall, EachPromptRecallsOnlyItsOwnLines) {
  ScreenSession s{"5\rkm\r"};
  s.terminal().pressKey(kUp);
  s.terminal().pressKey(keys::kEnter);
  s.terminal().pressKey(kUp);
  s.terminal().pressKey(keys::kEnter);
  std::string first, second;
  s.runScreen([&](ConsoleScreen& c) {
    c.inputNumber("N", QuestionMark::Yes);
    c.inputText("U", QuestionMark::Yes);
    first = c.inputText("U", QuestionMark::Yes);
    // The same text with a question mark is another prompt: nothing to recall.
    second = c.inputText("U", QuestionMark::No);
  });
  EXPECT_EQ(first, "km");
  EXPECT_EQ(second, "");
}

TEST(LineRecall, APromptWithoutTextIsToldByTheRowAbove) {
  ScreenSession s{"1\r2\r"};
  for (int i = 0; i < 2; ++i) {
    s.terminal().pressKey(kUp);
    s.terminal().pressKey(keys::kEnter);
  }
  std::string afterFirst, afterSecond;
  s.runScreen([&](ConsoleScreen& c) {
    c.printText("first", Ending::LineEnd);
    c.inputText("", QuestionMark::Yes);
    c.printText("second", Ending::LineEnd);
    c.inputText("", QuestionMark::Yes);
    c.clearScreen();
    c.printText("first", Ending::LineEnd);
    afterFirst = c.inputText("", QuestionMark::Yes);
    c.printText("second", Ending::LineEnd);
    afterSecond = c.inputText("", QuestionMark::Yes);
  });
  EXPECT_EQ(afterFirst, "1");
  EXPECT_EQ(afterSecond, "2");
}

TEST(LineRecall, AfterRedoFromStartUpRecallsTheLineThatDidNotFit) {
  ScreenSession s{"5,a\r"};
  s.terminal().pressKey(kUp);
  for (const char* k : {keys::kBackspace.c_str(), keys::kBackspace.c_str(), "\r"})
    s.terminal().pressKey(k);
  float value = 0;
  EXPECT_TRUE(
      s.runScreen([&](ConsoleScreen& c) { value = c.inputNumber("Value", QuestionMark::Yes); }));
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(s.row(4), padRow("Value? 5"));
}

TEST(LineRecall, EmptyLinesAndRepeatsAreNotKept) {
  ScreenSession s;
  const auto lines = askAgain({{"a"}, {"b"}, {"b"}, {}, {kUp, kUp}}, s);
  // Kept: "a" and "b", once; the second Up goes past "b" to "a".
  EXPECT_EQ(lines[4], "a");
}

}  // namespace
}  // namespace titralon::test
