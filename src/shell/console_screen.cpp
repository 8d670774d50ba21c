// SPDX-License-Identifier: MIT
// The console's printing, positioning and input rules.
#include "shell/console_screen.h"

#include <algorithm>

#include "shell/condition.h"
#include "shell/end_prompt.h"
#include "shell/line_editor.h"
#include "shell/utf8.h"

namespace titralon {

namespace {
// Turns printed text into coloured grid cells at a cursor and reads keys and typed lines back.
// Items pass through printItem, which picks the row, then putChar and newLine, which share the
// cursor and scroll rows 1 to 24. Printing changes only the grid; the terminal shows it once
// present runs, which both key reads see to. Typed lines go through readLine, which keeps them in
// a history under the place where they were asked for, and that place is worked out before the
// prompt is printed.
constexpr auto kPresentInterval = std::chrono::milliseconds(33);
}  // namespace

ConsoleScreen::ConsoleScreen(Terminal& terminal) : terminal_(terminal) {}

Cell ConsoleScreen::styled(char32_t ch) const {
  // The narrowing casts lose nothing, because setColors keeps the colours within 0-31 and 0-15.
  return Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void ConsoleScreen::setColors(int foreground, std::optional<int> background) {
  if (foreground < 0 || foreground > 31) raiseCondition(Condition::IllegalFunctionCall);
  // Both colours are checked before either is stored, so a refused call leaves the current pair
  // unchanged.
  if (background && (*background < 0 || *background > 15))
    raiseCondition(Condition::IllegalFunctionCall);
  fg_ = foreground;
  if (background) bg_ = *background;
}

void ConsoleScreen::clearScreen() {
  // Row 25 lies outside the filled range and keeps its text.
  grid_.fillRows(1, kScrollBottom, styled(U' '));
  cursor_ = Cursor{};
}

void ConsoleScreen::moveCursor(int row, std::optional<int> col) {
  const int c = col.value_or(cursor_.col);
  if (row < 1 || row > Grid::kRows || c < 1 || c > Grid::kCols)
    raiseCondition(Condition::IllegalFunctionCall);
  // The false drops a pending wrap, so the next character lands on the requested cell and not a
  // row lower.
  cursor_ = Cursor{row, c, false};
}

int ConsoleScreen::cursorRow() const {
  if (cursor_.pendingWrap) return std::min(cursor_.row + 1, kScrollBottom);
  return cursor_.row;
}

void ConsoleScreen::putChar(char32_t ch) {
  // The wrap waits for the next character, so a row filled to column 80 and then ended moves down
  // one row, not two, and filling row 24 does not scroll by itself.
  if (cursor_.pendingWrap) newLine();
  grid_.at(cursor_.row, cursor_.col) = styled(ch);
  if (cursor_.col == Grid::kCols)
    cursor_.pendingWrap = true;
  else
    ++cursor_.col;
}

void ConsoleScreen::scrollUp() {
  grid_.scrollUp(1, kScrollBottom, styled(U' '));
  // Each count means that text remembered by its row number now stands one row higher.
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
      // A pending cursor still has column 80, and from the last zone on there is no further zone
      // in the row, so the next zone is column 1 below.
      if (cursor_.pendingWrap || cursor_.col >= kLastZoneStart) {
        newLine();
        break;
      }
      for (int i = zonePadding(cursor_.col); i > 0; --i) putChar(U' ');
      break;
    }
  }
}

void ConsoleScreen::printItem(std::string_view utf8, Ending ending) {
  if (!utf8.empty()) {
    const std::u32string text = decodeUtf8(utf8);
    // At column 77 four cells are left, 80 - 77 + 1, so a five-character item moves to the next
    // row whole. With a wrap pending nothing is left.
    const int left = cursor_.pendingWrap ? 0 : Grid::kCols - cursor_.col + 1;
    const bool atLineStart = cursor_.col == 1 && !cursor_.pendingWrap;
    // Counts decoded characters, not UTF-8 bytes. An item at column 1 stays there even when longer
    // than a row, since a new line would gain no room; putChar wraps it.
    if (!atLineStart && static_cast<int>(text.size()) > left) newLine();
    for (char32_t ch : text) putChar(ch);
  }
  applyEnding(ending);
}

void ConsoleScreen::toColumn(int n) {
  // Columns past 80 count round again: 81 gives 1 and 85 gives 5, while 80 stays 80.
  const int target = n < 1 ? 1 : (n - 1) % Grid::kCols + 1;
  // The pending test matters for target 80: the column already reads 80, so the comparison alone
  // would leave the cursor on the filled row.
  if (cursor_.pendingWrap || cursor_.col > target) newLine();
  while (cursor_.col < target) putChar(U' ');
}

void ConsoleScreen::present(bool cursorVisible) {
  terminal_.present(grid_, cursor_, cursorVisible);
  lastPresent_ = std::chrono::steady_clock::now();
}

std::string ConsoleScreen::nextKey(bool wait, bool cursorVisible) {
  // Drawn before the read, so that a prompt just printed is visible while the program waits.
  present(cursorVisible);
  std::optional<std::string> key = terminal_.readKey(wait);
  return key.value_or(std::string());
}

std::string ConsoleScreen::waitForKey() {
  std::string key = nextKey(true, false);
  terminal_.keyAnswered(key);
  return key;
}

std::string ConsoleScreen::pollKey() {
  // Only the drawing is held back; the key read below runs on every call.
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

bool ConsoleScreen::continuePrompt(const EndPrompt& prompt) {
  if (!prompt.fillsRow) return continuePrompt(prompt.text, prompt.repeatKeys);
  printText(prompt.text);
  // Pads up to column 80 without filling it, which leaves one cell for the blank printed next.
  toColumn(Grid::kCols);
  // The blank in the last column ends the prompt's row.
  return continuePrompt(" ", prompt.repeatKeys);
}

namespace {
// The visible text of cells first..last of a row, trailing blanks removed.
std::string rowText(const Grid& grid, int row, int last) {
  std::u32string text;
  for (int col = 1; col <= last; ++col) text += visibleChar(grid.at(row, col).ch);
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return encodeUtf8(text);
}
}  // namespace

std::string ConsoleScreen::promptPlace(std::string_view prompt, QuestionMark questionMark) const {
  // With a wrap pending the prompt will start on the following row, so nothing on the filled row
  // counts as text before it.
  const int row = cursor_.pendingWrap ? std::min(cursor_.row + 1, kScrollBottom) : cursor_.row;
  std::string place = cursor_.pendingWrap ? "" : rowText(grid_, row, cursor_.col - 1);
  place += prompt;
  // A prompt that shows nothing of its own is told by the row above it.
  if (place.empty() && row > 1) place = rowText(grid_, row - 1, Grid::kCols) + '\n';
  if (questionMark == QuestionMark::Yes) place += "? ";
  return place;
}

std::string ConsoleScreen::readLine(const std::string& place) {
  // The first use of a place creates its empty history. The reference stays valid while the editor
  // runs, as map insertions do not move existing entries.
  std::vector<std::string>& lines = typedLines_[place];
  std::string line = LineEditor(*this, &lines).read();
  // Empty lines and immediate repeats are left out: typing 5, 5, 7, 5 stores 5, 7, 5.
  if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
  return line;
}

std::vector<FieldValue> ConsoleScreen::promptedInputFields(std::string_view prompt,
                                                           QuestionMark questionMark,
                                                           std::span<const FieldKind> kinds) {
  // After "Redo from start" the prompt is asked again at the same place.
  const std::string place = promptPlace(prompt, questionMark);
  for (;;) {
    printText(prompt);
    if (questionMark == QuestionMark::Yes) printText("? ");
    const std::string line = readLine(place);
    ParsedLine parsed = parseFields(line, kinds);
    if (parsed.status == ParseStatus::Ok) return std::move(parsed.values);
    newLine();
    if (parsed.status == ParseStatus::Overflow) printText("Overflow", Ending::LineEnd);
    printText("Redo from start", Ending::LineEnd);
  }
}

std::string ConsoleScreen::lineInput(std::string_view prompt) {
  // Taken before printing, because afterwards the row would already contain the prompt and the key
  // would hold it twice.
  const std::string place = promptPlace(prompt, QuestionMark::No);
  printText(prompt);
  return readLine(place);
}

}  // namespace titralon
