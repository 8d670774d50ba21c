// SPDX-License-Identifier: MIT
// Tests of the keys of the scripted and stream terminals, and of the grid's text.
#include "terminals/scripted_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

// Bytes that are no well-formed character: each is one key of its own, and
// the byte after it starts the next key.
struct KeyCase {
  const char* what;
  std::string typed;
  std::deque<std::string> keys;
};
const std::vector<KeyCase> kMalformedKeys = {
    {"a stray lead byte before Enter",
     "\xC3\n33\n",
     {"\xC3", keys::kEnter, "3", "3", keys::kEnter}},
    {"a stray lead byte before Esc", "\xC3\x1b", {"\xC3", keys::kEscape}},
    {"a character cut short by another", "\xE2\x82é", {"\xE2", "\x82", "é"}},
    {"overlong forms", "\xC0\xAF\xE0\x80\x9B", {"\xC0", "\xAF", "\xE0", "\x80", "\x9B"}},
    {"a surrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
    {"the last characters before the gaps, whole",
     "\xED\x9F\xBF\xF4\x8F\xBF\xBF",
     {"\xED\x9F\xBF", "\xF4\x8F\xBF\xBF"}},
    {"stray continuation bytes, then DEL", "\x80\xBF\x7f", {"\x80", "\xBF", keys::kBackspace}},
    {"a character cut short by the end", "a\xF0\x9F\x98", {"a", "\xF0", "\x9F", "\x98"}},
};

TEST(ScriptedTerminal, AMalformedByteIsOneKeyOfItsOwn) {
  for (const auto& c : kMalformedKeys) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(splitKeys(c.typed), c.keys);
  }
}

// Stops a test that would wait for ever, as a read that blocks would.
struct HangGuard {
  HangGuard() { ::alarm(10); }
  ~HangGuard() { ::alarm(0); }
};

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    closeWriteEnd();
    ::close(fds[0]);
  }
  void write(std::string_view bytes) {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWriteEnd() {
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(StreamTerminal, AMalformedByteIsOneKeyOfItsOwn) {
  HangGuard guard;
  for (const auto& c : kMalformedKeys) {
    SCOPED_TRACE(c.what);
    Pipe input;
    input.write(c.typed);
    input.closeWriteEnd();
    StreamTerminal t(input.fds[0]);
    std::deque<std::string> keys;
    try {
      for (;;) keys.push_back(t.readKey(true).value_or("<none>"));
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(StreamTerminal, APollNeverWaitsForTheRestOfACharacter) {
  HangGuard guard;
  Pipe input;
  StreamTerminal t(input.fds[0]);
  input.write("\xC3");
  EXPECT_EQ(t.readKey(false), std::nullopt);  // its next byte has not come yet
  input.write("\xA9");
  EXPECT_EQ(t.readKey(false), "é");
  // A stray byte does not hide the Esc behind it from the next poll.
  input.write("\xC3\x1b");
  EXPECT_EQ(t.readKey(false), "\xC3");
  EXPECT_EQ(t.readKey(false), keys::kEscape);
  EXPECT_EQ(t.readKey(false), std::nullopt);
}

TEST(ScriptedTerminal, GridTextDropsTrailingBlanks) {
  Grid g;
  g.at(1, 3).ch = U'é';
  g.at(25, 80).ch = U'z';
  const std::string text = gridText(g);
  EXPECT_EQ(text.substr(0, 6), "  é\n\n");
  EXPECT_EQ(text.substr(text.size() - 81), std::string(79, ' ') + "z\n");
}

TEST(ScriptedTerminal, GridTextShowsControlCharactersAsVisibleStandIns) {
  // NUL, BEL, LF, CR, Esc, DEL, two C1 controls, then characters that show
  // as themselves (the no-break space included).
  const char32_t cells[] = {0x00, 0x07, 0x0A, 0x0D, 0x1B,   0x7F,
                            0x85, 0x9B, U'a', U'é', 0x00A0, U'│'};
  Grid g;
  for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) g.at(2, i + 1).ch = cells[i];
  const std::string text = gridText(g);
  EXPECT_EQ(text.substr(0, text.find('\n', 1) + 1), "\n␀␇␊␍␛␡��aé\u00A0│\n");
  // The grid keeps what was written.
  EXPECT_EQ(g.at(2, 5).ch, U'\x1B');
}

}  // namespace
}  // namespace titralon::test
