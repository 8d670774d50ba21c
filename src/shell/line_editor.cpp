// SPDX-License-Identifier: MIT
// The editor of one typed line.
#include "shell/line_editor.h"

#include <algorithm>
#include <cassert>

#include "shell/utf8.h"

namespace titralon {

namespace {
constexpr int kScrollBottom = ConsoleScreen::kScrollBottom;

// Only the first byte is tested, as unsigned, so that the lead byte of a multi-byte UTF-8
// character (above 0x7F) passes where a negative signed char would fail.
bool isTypedCharacter(const std::string& key) {
  if (key.empty() || key[0] == '\0') return false;
  const auto c = static_cast<unsigned char>(key[0]);
  return c >= 0x20 && c != 0x7F;
}
}  // namespace

// A pending wrap is resolved first, since the first character would land on the next row. The
// scroll count is taken after it, so that a scroll made by that newLine is not subtracted again in
// cellOf.
void LineEditor::anchor() {
  if (console_.cursor().pendingWrap) console_.newLine();
  anchored_ = true;
  anchorRow_ = console_.cursor().row;
  anchorCol_ = console_.cursor().col;
  anchorScrolls_ = console_.scrolls();
}

int LineEditor::offset(std::size_t i) const {
  return anchorCol_ - 1 + static_cast<int>(i);
}

// For a line begun at row 23, column 75, character 86 has offset 160, so segment 2 and row 25;
// after one scroll the same character is on row 24. A line begun on row 25 counts its later
// segments from row 24.
std::pair<int, int> LineEditor::cellOf(std::size_t i) const {
  const int segment = offset(i) / Grid::kCols;
  const int scrolled = static_cast<int>(console_.scrolls() - anchorScrolls_);
  const int row = anchorRow_ > kScrollBottom && segment == 0
                      ? anchorRow_
                      : std::min(anchorRow_, kScrollBottom) + segment - scrolled;
  return {row, offset(i) % Grid::kCols + 1};
}

void LineEditor::showCursorAt(std::size_t i) {
  if (!anchored_) return;
  // At the end of a text that fills its last row the cursor is pending after it.
  if (i == text_.size() && i > 0 && offset(i) % Grid::kCols == 0) {
    const auto [row, col] = cellOf(i - 1);
    console_.placeCursor(Cursor{row, col, true});
  } else {
    const auto [row, col] = cellOf(i);
    console_.placeCursor(Cursor{row, col, false});
  }
}

void LineEditor::write(std::size_t i, char32_t ch) {
  const auto [row, col] = cellOf(i);
  if (row > kScrollBottom && offset(i) >= Grid::kCols) {
    // A row of the line below row 24 is not on the screen yet: writing on
    // from the end of row 24 scrolls it in.
    assert(col == 1);
    console_.placeCursor(Cursor{kScrollBottom, Grid::kCols, true});
  } else {
    console_.placeCursor(Cursor{row, col, false});
  }
  console_.putChar(ch);
}

// Runs left to right because a write may scroll, and the cells of later characters follow from the
// new scroll count.
void LineEditor::redrawFrom(std::size_t i, std::size_t extra) {
  for (std::size_t k = i; k < text_.size(); ++k) write(k, text_[k]);
  for (std::size_t k = 0; k < extra; ++k) write(text_.size() + k, U' ');
}

void LineEditor::showRecalled(std::size_t index) {
  // Only the typed line is kept: edits to a recalled line are lost on moving to another, as each
  // is decoded afresh from the list.
  if (recalled_ == recall_->size()) typed_ = text_;
  recalled_ = index;
  const std::size_t old = text_.size();
  text_ = index == recall_->size() ? typed_ : decodeUtf8((*recall_)[index]);
  if (!anchored_ && !text_.empty()) anchor();
  if (anchored_) redrawFrom(0, old > text_.size() ? old - text_.size() : 0);
  pos_ = text_.size();
}

std::string LineEditor::read() {
  if (recall_ != nullptr) recalled_ = recall_->size();
  for (;;) {
    const std::string key = console_.nextKey(true, true);
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace) {
      if (pos_ == 0) continue;
      text_.erase(--pos_, 1);
      redrawFrom(pos_, 1);
    } else if (key == keys::kDelete) {
      if (pos_ == text_.size()) continue;
      text_.erase(pos_, 1);
      redrawFrom(pos_, 1);
    } else if (key == keys::kLeft) {
      if (pos_ > 0) --pos_;
    } else if (key == keys::kRight) {
      if (pos_ < text_.size()) ++pos_;
    } else if (key == keys::kHome) {
      pos_ = 0;
    } else if (key == keys::kEnd) {
      pos_ = text_.size();
    } else if (key == keys::kUp && recall_ != nullptr) {
      if (recalled_ == 0) continue;
      showRecalled(recalled_ - 1);
    } else if (key == keys::kDown && recall_ != nullptr) {
      if (recalled_ == recall_->size()) continue;
      showRecalled(recalled_ + 1);
    } else if (key == keys::kEscape) {
      const std::size_t old = text_.size();
      text_.clear();
      pos_ = 0;
      redrawFrom(0, old);
    } else if (isTypedCharacter(key)) {
      const std::u32string typed = decodeUtf8(key);
      if (text_.size() + typed.size() > kMaxLineCharacters) continue;
      // The redraw below needs the anchor. Until there is one the text is empty, so the deleting
      // branches have nothing to write.
      if (!anchored_) anchor();
      text_.insert(pos_, typed);
      // Drawn before pos_ moves, so that the inserted characters are written along with those they
      // push right.
      redrawFrom(pos_, 0);
      pos_ += typed.size();
    } else {
      continue;  // keys without a character are ignored here
    }
    showCursorAt(pos_);
  }
  // Enter may come with the cursor in mid-line; going to the end first makes the line end fall
  // after the whole text.
  showCursorAt(text_.size());
  console_.newLine();
  return encodeUtf8(text_);
}

}  // namespace titralon
