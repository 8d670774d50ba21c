// SPDX-License-Identifier: MIT
// The whole program driven by random keys from the main menu into every
// item. The input's bytes are the keys (see keyFor); when they run out, the
// terminal finds the way home as a user would (Esc and Enter at a prompt,
// n, m, x, Esc or k in turn at a key question, Esc during a long
// calculation) within a bound of keys, then types 33. The program must
// never crash, never wait without reading keys (libFuzzer's timeout), never
// show a control character, and end only by item 33 or after "Errorr number".

#include <string>
#include <vector>

#include "app/program.h"
#include "fuzz_support.h"
#include "shell/console_screen.h"
#include "shell/grid.h"
#include "shell/terminal.h"

namespace {

namespace keys = titralon::keys;
using titralon::Grid;

constexpr int kHomingKeys = 2000;   // keys allowed to get back to the menu
constexpr int kPollsBeforeEsc = 3;  // polls of a long calculation before Esc

// The key a byte stands for: printable ASCII types itself, line ends are
// Enter, the other control bytes are the editing and special keys, bytes
// from 0x80 a character outside ASCII or a stray byte.
std::string keyFor(std::uint8_t b) {
  switch (b) {
    case '\n':
    case '\r':
      return keys::kEnter;
    case 0x7F:
    case 0x08:
      return keys::kBackspace;
    case 0x1B:
      return keys::kEscape;
    case 0x01:
      return keys::kLeft;
    case 0x02:
      return keys::kRight;
    case 0x03:
      return keys::kHome;
    case 0x04:
      return keys::kEnd;
    case 0x05:
      return keys::kDelete;
    case 0x06:
      return keys::kUp;
    case 0x07:
      return keys::kDown;
    case 0x09:
      return keys::kTab;
    default:
      break;
  }
  if (b < 0x20) return keys::kOther;
  if (b >= 0x80) return b % 2 ? std::string(1, static_cast<char>(b)) : std::string("\xC3\xA9");
  return std::string(1, static_cast<char>(b));
}

std::string rowText(const Grid& g, int row) {
  std::string out;
  for (int col = 1; col <= Grid::kCols; ++col) {
    const char32_t ch = g.at(row, col).ch;
    out += ch < 0x80 ? static_cast<char>(ch) : '?';
  }
  return out;
}

std::string screenText(const Grid& g) {
  std::string out;
  for (int row = 1; row <= Grid::kRows; ++row) out += rowText(g, row) + "\n";
  return out;
}

class FuzzTerminal : public titralon::Terminal {
 public:
  explicit FuzzTerminal(std::vector<std::string> keys) : keys_(std::move(keys)) {}

  void present(const Grid& grid, const titralon::Cursor& cursor, bool cursorVisible) override {
    grid_ = grid;
    cursor_ = cursor;
    typing_ = cursorVisible;
  }

  std::optional<std::string> readKey(bool wait) override {
    if (next_ < keys_.size()) return guarded(keys_[next_++]);
    if (!wait) {
      // A long calculation polls: after a few polls the user presses Esc.
      if (++polls_ < kPollsBeforeEsc) return std::nullopt;
      polls_ = 0;
      return keys::kEscape;
    }
    polls_ = 0;
    FUZZ_CHECK(++homing_ <= kHomingKeys, "no way back to the menu within " +
                                             std::to_string(kHomingKeys) + " keys:\n" +
                                             screenText(grid_));
    if (!pending_.empty()) {
      std::string k = pending_.front();
      pending_.erase(pending_.begin());
      return k;
    }
    if (typing_ && atPrompt("Enter appropriate number:")) {
      exitTyped_ = true;
      pending_ = {"3", "3", keys::kEnter};
      return keys::kEscape;
    }
    if (typing_) {
      // Esc clears the line; then one of a few answers, in turn.
      // Values that some calculators' checks accept come among them, so
      // that a screen that asks until its values make sense is left too.
      static const char* const kAnswers[] = {"",
                                             "1",
                                             "n",
                                             "m",
                                             "0",
                                             "2",
                                             "1,2",
                                             "1,2,3",
                                             "1,2,3,4",
                                             ".00001,.1,.2,",
                                             ".00001,.00001,.1,.2,",
                                             "1,J,kJ",
                                             "1,km,mi",
                                             "C",
                                             "k"};
      const std::string answer = kAnswers[answers_++ % std::size(kAnswers)];
      for (char ch : answer) pending_.push_back(std::string(1, ch));
      pending_.push_back(keys::kEnter);
      return keys::kEscape;
    }
    // Esc ends the compounds file's edit walk at its pause; "k" answers the
    // question about a compounds file changed on disk.
    static const char* const kKeys[] = {"n", "m", "x", "\x1b", "k"};
    return std::string(kKeys[questions_++ % std::size(kKeys)]);
  }

  void bell() override {}
  int runShell() override { return 0; }

  const Grid& grid() const { return grid_; }
  const titralon::Cursor& cursor() const { return cursor_; }
  bool exitTyped() const { return exitTyped_; }

 private:
  bool atPrompt(std::string_view prompt) const {
    return rowText(grid_, cursor_.row).compare(0, prompt.size(), prompt) == 0;
  }
  // A "/" is typed only at the compounds file's response, where it starts
  // an edit; anywhere else it could make a file name reach outside the
  // scratch folder, so it becomes "|".
  std::string guarded(const std::string& key) const {
    if (key == "/" && !atPrompt("Enter appropriate response:")) return "|";
    return key;
  }

  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::vector<std::string> pending_;
  Grid grid_;
  titralon::Cursor cursor_;
  bool typing_ = false;
  bool exitTyped_ = false;
  int homing_ = 0;
  int polls_ = 0;
  std::size_t answers_ = 0;
  std::size_t questions_ = 0;
};

// A compounds file of n compounds whose fields name their place.
void writeCompounds(const char* name, int n) {
  std::FILE* f = std::fopen(name, "wb");
  for (int c = 1; c <= n; ++c)
    for (int field = 1; field <= 15; ++field)
      std::fprintf(f, field == 1 ? "compound %d\r\n" : "C%dH%d\r\n", c, field);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  titralon::fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::emptyCurrentFolder();
  titralon::fuzz::Bytes in(data, size);
  // An input that starts with "@" and a digit begins with compounds files:
  // 1: 1.cpd with two compounds; 2: a full 1.cpd and 2.cpd with one.
  if (size >= 2 && data[0] == '@') {
    in.take();
    const std::uint8_t mode = in.take();
    if (mode == '1') writeCompounds("1.cpd", 2);
    if (mode == '2') {
      writeCompounds("1.cpd", 60);
      writeCompounds("2.cpd", 1);
    }
  }
  std::vector<std::string> keys;
  while (!in.empty()) keys.push_back(keyFor(in.take()));

  FuzzTerminal terminal(std::move(keys));
  titralon::ConsoleScreen console(terminal);
  titralon::runProgram(console);

  const Grid& g = console.grid();
  const std::string control = titralon::fuzz::controlCharacterIn(g);
  FUZZ_CHECK(control.empty(),
             "control character on the screen at " + control + "\n" + screenText(g));
  // The program ended: by item 33 (its prompt line, with what was typed, is
  // just above the cursor) or after "Errorr number" and the condition's number.
  const int row = console.cursor().row;
  bool byExit = false, byError = false;
  for (int r = row - 1; r >= 1 && r >= row - 4; --r) {
    byExit = byExit || rowText(g, r).rfind("Enter appropriate number:", 0) == 0;
    if (r >= row - 2) byError = byError || rowText(g, r).find("Errorr number") != std::string::npos;
  }
  FUZZ_CHECK(byExit || byError,
             "the program ended without item 33 or an error number:\n" + screenText(g));
  return 0;
}
