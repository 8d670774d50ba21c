#include "terminals/scripted_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <string>

#include "terminals/stream_terminal.h"

namespace titralon::test {
namespace {

const std::deque<std::string> kTypedKeys = {
    "a", keys::kEnter, keys::kEnter, "b", keys::kEnter, keys::kBackspace, "°", "α", keys::kEnter};
const char kTyped[] = "a\r\n\nb\r\x7f°α\n";

TEST(ScriptedTerminal, SplitsTypedTextIntoKeys) {
  EXPECT_EQ(splitKeys(kTyped), kTypedKeys);
}

TEST(StreamTerminal, ReadsTheSameKeysFromADescriptorAndEndsWithTheInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], kTyped, sizeof kTyped - 1), static_cast<ssize_t>(sizeof kTyped - 1));
  StreamTerminal t(fds[0]);
  std::deque<std::string> keys;
  for (std::size_t i = 0; i < kTypedKeys.size(); ++i)
    keys.push_back(t.readKey(true).value_or("<none>"));
  EXPECT_EQ(keys, kTypedKeys);
  EXPECT_EQ(t.readKey(false), std::nullopt);  // nothing waiting, the input still open
  ::close(fds[1]);
  EXPECT_THROW(t.readKey(true), ScriptEnded);
  EXPECT_EQ(t.readKey(false), std::nullopt);
  ::close(fds[0]);
}

TEST(ScriptedTerminal, GridTextDropsTrailingBlanks) {
  Grid g;
  g.at(1, 3).ch = U'é';
  g.at(25, 80).ch = U'z';
  const std::string text = gridText(g);
  EXPECT_EQ(text.substr(0, 6), "  é\n\n");
  EXPECT_EQ(text.substr(text.size() - 81), std::string(79, ' ') + "z\n");
}

}  // namespace
}  // namespace titralon::test
