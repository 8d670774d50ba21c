#include "shell/console_screen.h"

#include <algorithm>

#include "shell/condition.h"
#include "shell/number_format.h"
#include "shell/utf8.h"

namespace titralon {

namespace {
constexpr int kScrollBottom = 24;  // rows 1-24 scroll; row 25 stays
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 57;
constexpr std::size_t kMaxLineLength = 255;
constexpr auto kPresentInterval = std::chrono::milliseconds(33);

bool isTypedCharacter(const std::string& key) {
  if (key.empty() || key[0] == '\0') return false;
  const auto c = static_cast<unsigned char>(key[0]);
  return c >= 0x20 && c != 0x7F;
}
}  // namespace

ConsoleScreen::ConsoleScreen(Terminal& terminal) : terminal_(terminal) {}

Cell ConsoleScreen::styled(char32_t ch) const {
  return Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void ConsoleScreen::setColors(int foreground, std::optional<int> background) {
  if (foreground < 0 || foreground > 31) raiseCondition(Condition::IllegalFunctionCall);
  if (background && (*background < 0 || *background > 15))
    raiseCondition(Condition::IllegalFunctionCall);
  fg_ = foreground;
  if (background) bg_ = *background;
}

void ConsoleScreen::clearScreen() {
  grid_.fillRows(1, kScrollBottom, styled(U' '));
  cursor_ = Cursor{};
}

void ConsoleScreen::moveCursor(int row, std::optional<int> col) {
  const int c = col.value_or(cursor_.col);
  if (row < 1 || row > Grid::kRows || c < 1 || c > Grid::kCols)
    raiseCondition(Condition::IllegalFunctionCall);
  cursor_ = Cursor{row, c, false};
}

int ConsoleScreen::cursorRow() const {
  if (cursor_.pendingWrap) return std::min(cursor_.row + 1, kScrollBottom);
  return cursor_.row;
}

void ConsoleScreen::putChar(char32_t ch) {
  if (cursor_.pendingWrap) newLine();
  grid_.at(cursor_.row, cursor_.col) = styled(ch);
  if (cursor_.col == Grid::kCols)
    cursor_.pendingWrap = true;
  else
    ++cursor_.col;
}

void ConsoleScreen::scrollUp() {
  grid_.scrollUp(1, kScrollBottom, styled(U' '));
  ++scrolls_;
}

// Rows 1-24 scroll; a line end on row 24 or 25 continues on row 24.
void ConsoleScreen::newLine() {
  cursor_.pendingWrap = false;
  cursor_.col = 1;
  if (cursor_.row >= kScrollBottom) {
    scrollUp();
    cursor_.row = kScrollBottom;
  } else {
    ++cursor_.row;
  }
}

void ConsoleScreen::applyEnding(Ending ending) {
  switch (ending) {
    case Ending::None:
      break;
    case Ending::LineEnd:
      newLine();
      break;
    case Ending::Zone: {
      if (cursor_.pendingWrap || cursor_.col >= kLastZoneStart) {
        newLine();
        break;
      }
      const int blanks = kZoneWidth - (cursor_.col - 1) % kZoneWidth;
      for (int i = 0; i < blanks; ++i) putChar(U' ');
      break;
    }
  }
}

void ConsoleScreen::printItem(std::u32string_view text, Ending ending) {
  if (!text.empty()) {
    const int left = cursor_.pendingWrap ? 0 : Grid::kCols - cursor_.col + 1;
    const bool atLineStart = cursor_.col == 1 && !cursor_.pendingWrap;
    if (!atLineStart && static_cast<int>(text.size()) > left) newLine();
    for (char32_t ch : text) putChar(ch);
  }
  applyEnding(ending);
}

void ConsoleScreen::printText(std::string_view text, Ending ending) {
  printItem(decodeUtf8(text), ending);
}

void ConsoleScreen::printNumber(float value, Ending ending) {
  const std::string s = formatNumber(value) + ' ';
  printItem(std::u32string(s.begin(), s.end()), ending);
}

void ConsoleScreen::printInteger(std::int16_t value, Ending ending) {
  printNumber(static_cast<float>(value), ending);
}

void ConsoleScreen::toColumn(int n) {
  const int target = n < 1 ? 1 : (n - 1) % Grid::kCols + 1;
  if (cursor_.pendingWrap || cursor_.col > target) newLine();
  while (cursor_.col < target) putChar(U' ');
}

void ConsoleScreen::printFixed(float value, Ending ending) {
  printText(formatFixed41(value), ending);
}

void ConsoleScreen::printAsIs(std::string_view text, Ending ending) {
  printText(text, ending);
}

void ConsoleScreen::present(bool cursorVisible) {
  terminal_.present(grid_, cursor_, cursorVisible);
  lastPresent_ = std::chrono::steady_clock::now();
}

std::string ConsoleScreen::nextKey(bool wait, bool cursorVisible) {
  present(cursorVisible);
  std::optional<std::string> key = terminal_.readKey(wait);
  return key.value_or(std::string());
}

std::string ConsoleScreen::waitForKey() {
  return nextKey(true, false);
}

std::string ConsoleScreen::pollKey() {
  if (std::chrono::steady_clock::now() - lastPresent_ >= kPresentInterval) present(false);
  return terminal_.readKey(false).value_or(std::string());
}

void ConsoleScreen::soundBell() {
  terminal_.bell();
}

int ConsoleScreen::runShell() {
  return terminal_.runShell();
}

std::optional<std::size_t> ConsoleScreen::keyQuestion(std::string_view prompt,
                                                      std::span<const std::string_view> keys,
                                                      Ending ending) {
  printText(prompt, ending);
  const std::string key = waitForKey();
  const auto match = std::find(keys.begin(), keys.end(), key);
  if (match == keys.end()) return std::nullopt;
  return static_cast<std::size_t>(match - keys.begin());
}

// The line editor: typed characters are inserted at the edit position and
// echoed, Backspace deletes the character before it, Left/Right/Home/End move
// it, Delete removes the character under it, Esc clears the line, Enter ends
// it. The text may run over into the next rows (scrolling if needed).
std::string ConsoleScreen::readLine() {
  std::u32string text;
  std::size_t pos = 0;
  bool anchored = false;  // whether the first character has been placed
  int anchorRow = 0, anchorCol = 0;
  std::uint64_t anchorScrolls = 0;

  // Where character i of the text sits on the screen now. The rows of the
  // line move up with every scroll, except a first row on row 25, which
  // never scrolls (the rest of the line then continues on row 24).
  auto cellOf = [&](std::size_t i) {
    const int linear = anchorCol - 1 + static_cast<int>(i);
    const int segment = linear / Grid::kCols;
    const int scrolled = static_cast<int>(scrolls_ - anchorScrolls);
    const int row = anchorRow > kScrollBottom && segment == 0
                        ? anchorRow
                        : std::min(anchorRow, kScrollBottom) + segment - scrolled;
    return std::pair{row, linear % Grid::kCols + 1};
  };
  // Puts the cursor before character i (i may be the end of the text).
  auto placeAt = [&](std::size_t i) {
    if (!anchored) return;
    if (i == text.size() && i > 0 && (anchorCol - 1 + static_cast<int>(i)) % Grid::kCols == 0) {
      const auto [row, col] = cellOf(i - 1);
      cursor_ = Cursor{row, col, true};
    } else {
      const auto [row, col] = cellOf(i);
      cursor_ = Cursor{row, col, false};
    }
  };
  // Writes ch into the cell of character i; a cell below row 24 on a
  // continuation row first scrolls rows 1-24 (row 25 is never written that way).
  auto writeAt = [&](std::size_t i, char32_t ch) {
    auto [row, col] = cellOf(i);
    if (row > kScrollBottom && anchorCol - 1 + static_cast<int>(i) >= Grid::kCols) {
      scrollUp();
      row = cellOf(i).first;
    }
    grid_.at(row, col) = styled(ch);
  };
  // Rewrites the text from character i on, blanking `extra` cells after it.
  auto redrawFrom = [&](std::size_t i, std::size_t extra) {
    for (std::size_t k = i; k < text.size(); ++k) writeAt(k, text[k]);
    for (std::size_t k = 0; k < extra; ++k) writeAt(text.size() + k, U' ');
  };

  for (;;) {
    const std::string key = nextKey(true, true);
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace) {
      if (pos == 0) continue;
      text.erase(--pos, 1);
      redrawFrom(pos, 1);
    } else if (key == keys::kDelete) {
      if (pos == text.size()) continue;
      text.erase(pos, 1);
      redrawFrom(pos, 1);
    } else if (key == keys::kLeft) {
      if (pos > 0) --pos;
    } else if (key == keys::kRight) {
      if (pos < text.size()) ++pos;
    } else if (key == keys::kHome) {
      pos = 0;
    } else if (key == keys::kEnd) {
      pos = text.size();
    } else if (key == keys::kEscape) {
      const std::size_t old = text.size();
      text.clear();
      pos = 0;
      redrawFrom(0, old);
    } else if (isTypedCharacter(key)) {
      const std::u32string typed = decodeUtf8(key);
      if (text.size() + typed.size() > kMaxLineLength) continue;
      if (!anchored) {
        if (cursor_.pendingWrap) newLine();
        anchored = true;
        anchorRow = cursor_.row;
        anchorCol = cursor_.col;
        anchorScrolls = scrolls_;
      }
      text.insert(pos, typed);
      redrawFrom(pos, 0);
      pos += typed.size();
    } else {
      continue;  // keys without a character are ignored here
    }
    placeAt(pos);
  }
  placeAt(text.size());
  newLine();
  return encodeUtf8(text);
}

std::vector<FieldValue> ConsoleScreen::promptedInputFields(std::string_view prompt,
                                                           QuestionMark questionMark,
                                                           std::span<const FieldKind> kinds) {
  for (;;) {
    printText(prompt);
    if (questionMark == QuestionMark::Yes) printText("? ");
    const std::string line = readLine();
    ParsedLine parsed = parseFields(line, kinds);
    if (parsed.status == ParseStatus::Ok) return std::move(parsed.values);
    newLine();
    if (parsed.status == ParseStatus::Overflow) printText("Overflow", Ending::LineEnd);
    printText("Redo from start", Ending::LineEnd);
  }
}

std::string ConsoleScreen::lineInput(std::string_view prompt) {
  printText(prompt);
  return readLine();
}

}  // namespace titralon
