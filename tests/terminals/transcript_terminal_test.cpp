// SPDX-License-Identifier: MIT
// The transcript of a headless run: the screen at every wait for input.
#include "terminals/transcript_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/program.h"
#include "shell/console_screen.h"

namespace titralon {
namespace {

// The screens of a whole run of the program on these keys, each without
// its closing form-feed line; and whether the program ended by itself.
struct Transcript {
  std::vector<std::string> screens;
  bool ended = false;
};

Transcript transcriptOf(std::string_view keys) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  EXPECT_EQ(::write(fds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  ::close(fds[1]);
  std::string text;
  TranscriptTerminal terminal(fds[0], [&](std::string_view t) { text += t; });
  ConsoleScreen console(terminal);
  Transcript t;
  try {
    runProgram(console);
    terminal.writeScreen();
    t.ended = true;
  } catch (const ScriptEnded&) {
  }
  ::close(fds[0]);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\f\n", start);
    EXPECT_NE(end, std::string::npos) << "a screen without its form feed";
    if (end == std::string::npos) break;
    const std::string screen = text.substr(start, end - start);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25) << screen;
    t.screens.push_back(screen);
    start = end + 2;
  }
  return t;
}

// The row (1-25) of a screen as the transcript writes it.
std::string rowOf(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

TEST(TranscriptTerminal, WritesTheScreenAtEachWaitForAKeyOrALine) {
  const Transcript t = transcriptOf("1\r1, kcal, kJ\rm33\r");
  ASSERT_EQ(t.screens.size(), 5u);
  EXPECT_TRUE(t.ended);
  // The menu, waiting for its number; the keys typed on the line show no
  // screen of their own.
  EXPECT_EQ(rowOf(t.screens[0], 24), "Enter appropriate number:");
  EXPECT_EQ(rowOf(t.screens[1], 7), "                        Energy and Spectroscopy Units");
  EXPECT_EQ(rowOf(t.screens[1], 24), "?");
  // The result, waiting for the key of the continue prompt.
  EXPECT_NE(t.screens[2].find(" 1 kcal = 4.1868 kJ\n"), std::string::npos) << t.screens[2];
  EXPECT_EQ(rowOf(t.screens[3], 24), "Enter appropriate number:");
  // The screen the program ends on, after its line end.
  EXPECT_EQ(rowOf(t.screens[4], 23), "Enter appropriate number:33");
}

TEST(TranscriptTerminal, ALineAskedAgainIsANewWait) {
  const Transcript t = transcriptOf("five\r");
  ASSERT_EQ(t.screens.size(), 2u);
  EXPECT_FALSE(t.ended);
  EXPECT_NE(t.screens[1].find("Redo from start\nEnter appropriate number:\n"), std::string::npos)
      << t.screens[1];
}

}  // namespace
}  // namespace titralon
