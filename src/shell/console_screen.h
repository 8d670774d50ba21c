// SPDX-License-Identifier: MIT
#pragma once

// The console every screen writes to and reads typed input from.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "shell/grid.h"
#include "shell/input_fields.h"
#include "shell/printing.h"
#include "shell/terminal.h"

namespace titralon {

struct EndPrompt;

// Whether prompted input prints "? " after its prompt.
enum class QuestionMark { No, Yes };

// The console every screen writes to: cursor (with its pending wrap after
// column 80), current colours and every printing, positioning and input rule.
// It owns the grid and is its only writer; it talks to a Terminal, which
// screens never see.
//
// Printing (printText, printNumber, printInteger, printFixed, printAsIs,
// blankLine) comes from Printer: an item that does not fit in what is left
// of the row starts on the next row (unless the cursor is at column 1), and
// a longer one wraps.
class ConsoleScreen : public Printer {
 public:
  // Rows 1 to 24 scroll; row 25 stays where it is.
  static constexpr int kScrollBottom = 24;

  explicit ConsoleScreen(Terminal& terminal);

  // Sets the current colours; foreground 0-31 (16-31 blink), background 0-15.
  // Out of range raises IllegalFunctionCall. Without a background it stays.
  void setColors(int foreground, std::optional<int> background = std::nullopt);
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // Fills rows 1-24 with blanks in the current background; cursor to 1,1.
  void clearScreen();
  // Row 1-25, column 1-80 (kept when omitted); else IllegalFunctionCall.
  void moveCursor(int row, std::optional<int> col = std::nullopt);
  // The cursor's row; while pending after column 80, the row the next
  // character goes to (24 at most).
  int cursorRow() const;
  const Cursor& cursor() const { return cursor_; }

  // Pads with blanks up to column n. If the cursor is already right of it, a
  // line end comes first: after "Enter:" (cursor at 7), toColumn(6) starts a
  // new row and writes 5 blanks; toColumn(7) writes nothing.
  void toColumn(int n);

  // Prompted input: prints the prompt (and "? " when asked), reads one line and
  // splits it into one field per kind, asking again after "Redo from start"
  // until the line fits.
  std::vector<FieldValue> promptedInputFields(std::string_view prompt, QuestionMark questionMark,
                                              std::span<const FieldKind> kinds);

  // Typed form: auto [v, from, to] = promptedInput<float, std::string, std::string>("", Yes).
  template <class... T>
  std::tuple<T...> promptedInput(std::string_view prompt, QuestionMark questionMark) {
    static constexpr FieldKind kinds[] = {kindOf<T>()...};
    std::vector<FieldValue> values = promptedInputFields(prompt, questionMark, kinds);
    return unpack<T...>(values, std::index_sequence_for<T...>{});
  }
  // One number by prompted input.
  float inputNumber(std::string_view prompt, QuestionMark questionMark) {
    return std::get<0>(promptedInput<float>(prompt, questionMark));
  }
  // One text by prompted input.
  std::string inputText(std::string_view prompt, QuestionMark questionMark) {
    return std::get<0>(promptedInput<std::string>(prompt, questionMark));
  }

  // Every typed line can be recalled later at the same prompt (the same text
  // before it on its row; for a prompt without text, the same row above it):
  // Up and Down step through the lines typed there before in this run.

  // Whole-line input: the prompt (never a question mark), then the line as typed.
  std::string lineInput(std::string_view prompt);

  // Waits for a key and returns it, without echo.
  std::string waitForKey();
  // The next waiting key, or the empty text; never waits, and always sees a
  // waiting key. Draws at most about 30 times a second; a caller that polls
  // in a hot loop throttles its own polling.
  std::string pollKey();
  void soundBell();

  // A key question: prints the prompt, then the ending (a line end unless
  // told otherwise), waits for a key without echo and compares it exactly,
  // case-sensitively, with the keys in the order given. Returns the index of
  // the first key it equals, or nothing for every other key (the default
  // branch); a key without a character equals no key.
  //   if (!c.keyQuestion("Save data? (y/n)", {"n"})) save();
  std::optional<std::size_t> keyQuestion(std::string_view prompt,
                                         std::span<const std::string_view> keys,
                                         Ending ending = Ending::LineEnd);
  std::optional<std::size_t> keyQuestion(std::string_view prompt,
                                         std::initializer_list<std::string_view> keys,
                                         Ending ending = Ending::LineEnd) {
    return keyQuestion(prompt, std::span(keys.begin(), keys.size()), ending);
  }

  // The key question that ends a screen: the prompt with a line end, then a
  // key; true when the key is one of the repeat keys.
  bool continuePrompt(const EndPrompt& prompt);
  bool continuePrompt(std::string_view prompt, std::span<const std::string_view> repeatKeys) {
    return keyQuestion(prompt, repeatKeys).has_value();
  }
  bool continuePrompt(std::string_view prompt, std::initializer_list<std::string_view> repeatKeys) {
    return keyQuestion(prompt, repeatKeys).has_value();
  }

  // Hands the terminal to the command interpreter; 0 or the errno of the failure.
  int runShell();

  const Grid& grid() const { return grid_; }
  // Draws the grid on the terminal now.
  void present(bool cursorVisible = false);

 private:
  template <class T>
  static constexpr FieldKind kindOf() {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, std::string>);
    return std::is_same_v<T, float> ? FieldKind::Number : FieldKind::Text;
  }
  template <class... T, std::size_t... I>
  static std::tuple<T...> unpack(std::vector<FieldValue>& v, std::index_sequence<I...>) {
    return {std::get<T>(std::move(v[I]))...};
  }

  // The line editor writes through the console's own cell, cursor and
  // scrolling operations below.
  friend class LineEditor;

  void printItem(std::string_view utf8, Ending ending) override;
  void applyEnding(Ending ending);

  // The character in the current colours.
  Cell styled(char32_t ch) const;
  // Writes the character at the cursor in the current colours and moves on;
  // after column 80 the cursor is pending, and the next character goes to
  // column 1 of the next row (scrolling if needed).
  void putChar(char32_t ch);
  // Puts the cursor anywhere, pending wrap included.
  void placeCursor(const Cursor& cursor) { cursor_ = cursor; }
  // Moves rows 2-24 up one row, a blank row 24 in the current background.
  void scrollUp();
  // Column 1 of the next row; on row 24 or 25 that is row 24 after a scroll.
  void newLine();
  // How often rows 1-24 have scrolled so far.
  std::uint64_t scrolls() const { return scrolls_; }
  // Where a typed line is asked for, as the user sees it: what the cursor's
  // row shows before the cursor and the prompt, or, when they are empty, the
  // row above.
  std::string promptPlace(std::string_view prompt, QuestionMark questionMark) const;
  // Reads a typed line, with the lines typed before at the same place to recall.
  std::string readLine(const std::string& place);
  std::string nextKey(bool wait, bool cursorVisible);

  Terminal& terminal_;
  Grid grid_;
  Cursor cursor_;
  int fg_ = 7;
  int bg_ = 0;
  std::uint64_t scrolls_ = 0;
  std::chrono::steady_clock::time_point lastPresent_{};
  // The lines typed in this run at each place a line is asked for, oldest first.
  std::map<std::string, std::vector<std::string>, std::less<>> typedLines_;
};

}  // namespace titralon
