// SPDX-License-Identifier: MIT
// Tests of the way a screen repeats: a pass, the closing prompt, the key.
#include "shell/repeat_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/end_prompt.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

// Runs repeatScreen on a scripted session and checks which passes run and what is left on the
// screen. The value a pass returns decides what follows: Prompt shows the closing prompt and waits
// for a key, Repeat starts the next pass at once, Leave ends the screen. A callback that returns
// nothing behaves like one returning Prompt.
constexpr EndPrompt kPrompt{"again? ", keys::kEitherC};

// Each pass prints its number; the test says how each pass ends.
struct Passes {
  std::vector<PassEnd> ends;
  int count = 0;
  PassEnd operator()(ConsoleScreen& c) {
    ++count;
    c.printText("pass " + std::to_string(count), Ending::LineEnd);
    // count is already raised, so pass 1 takes ends[0]; the list needs one entry for each pass
    // that runs.
    return ends[static_cast<std::size_t>(count - 1)];
  }
};

TEST(RepeatScreen, ThePromptRepeatsOnItsKeysAndAPassCanRepeatOrLeaveWithoutIt) {
  using enum PassEnd;
  struct Case {
    const char* keys;
    std::vector<PassEnd> ends;
    bool returned;
    std::vector<std::string> rows;
  };
  // In "cCx", c and C each start another pass and x, no repeat key, ends the screen after pass 3.
  const Case cases[] = {
      {"m", {Prompt}, true, {"pass 1", "again? ", ""}},
      {"cCx",
       {Prompt, Prompt, Prompt},
       true,
       {"pass 1", "again? ", "pass 2", "again? ", "pass 3", "again? ", ""}},
      {"", {Repeat, Leave}, true, {"pass 1", "pass 2", ""}},
      {"c", {Prompt, Repeat, Leave}, true, {"pass 1", "again? ", "pass 2", "pass 3", ""}},
      // The keys run out at the prompt: the screen is still waiting.
      {"", {Prompt}, false, {"pass 1", "again? ", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenSession s{c.keys};
    Passes passes{c.ends};
    EXPECT_EQ(s.runScreen([&](ConsoleScreen& con) { repeatScreen(con, kPrompt, passes); }),
              c.returned);
    // The count is visible here only because repeatScreen calls this very object, not a copy.
    EXPECT_EQ(passes.count, static_cast<int>(c.ends.size()));
    s.expectRows(1, c.rows);
  }
}

TEST(RepeatScreen, APassThatReturnsNothingEndsWithThePrompt) {
  ScreenSession s{"cm"};
  int count = 0;
  EXPECT_TRUE(s.runScreen([&](ConsoleScreen& con) {
    repeatScreen(con, kPrompt, [&](ConsoleScreen& c) {
      c.printText("pass " + std::to_string(++count), Ending::LineEnd);
    });
  }));
  s.expectRows(1, {"pass 1", "again? ", "pass 2", "again? ", ""});
}

TEST(RepeatScreen, APromptThatFillsItsRowIsABarToTheLastColumn) {
  constexpr EndPrompt kBar{.text = "again? ", .repeatKeys = keys::kLowerC, .fillsRow = true};
  ScreenSession s{"m"};
  EXPECT_TRUE(s.runScreen([&](ConsoleScreen& con) {
    // Set before the prompt is drawn, since the bar takes the current colours.
    con.setColors(7, 1);
    repeatScreen(con, kBar, [](ConsoleScreen&) {});
  }));
  s.expectRows(1, {"again? ", ""});
  // The text covers 7 columns; the run to 80 shows the rest of the row was filled too.
  EXPECT_EQ(s.colourRuns(1), "1-80 7/1");
  EXPECT_EQ(s.console().cursor().row, 2);
  EXPECT_EQ(s.console().cursor().col, 1);
}

}  // namespace
}  // namespace titralon::test
