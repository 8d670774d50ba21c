// SPDX-License-Identifier: MIT
// The line editor of prompted and whole-line input, driven by keys through
// the scripted terminal: typed bytes of any kind (invalid UTF-8 and control
// bytes among them) mixed with the editing keys. Each line read is checked
// against a model of the editor (insert at the cursor, Backspace, Delete,
// arrows, Home, End, Esc clears, at most 255 characters; a typed key is the
// characters it decodes to; Up and Down recall the lines typed before at the
// same prompt); the cursor stays on the screen and the screen shows no
// control character.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/console_screen.h"
#include "shell/grid.h"
#include "shell/utf8.h"
#include "terminals/scripted_terminal.h"

namespace {

namespace keys = titralon::keys;

const std::string kSpecial[] = {keys::kLeft,   keys::kRight,     keys::kHome,   keys::kEnd,
                                keys::kDelete, keys::kBackspace, keys::kEscape, keys::kUp,
                                keys::kOther,  keys::kEnter,     keys::kTab,    keys::kDown};

// The editor as a user sees it: the text and the cursor in it, and the lines
// typed before at the same prompt, oldest first, which Up and Down recall.
struct EditorModel {
  const std::vector<std::u32string>* recall = nullptr;
  std::u32string text;
  std::size_t pos = 0;
  std::size_t shown = 0;  // the recalled line shown; recall->size(): the one typed
  std::u32string typing;  // the line typed, while a recalled one is shown

  explicit EditorModel(const std::vector<std::u32string>& lines)
      : recall(&lines), shown(lines.size()) {}

  void showRecalled(std::size_t index) {
    if (shown == recall->size()) typing = text;
    shown = index;
    text = index == recall->size() ? typing : (*recall)[index];
    pos = text.size();
  }

  // Applies one key; true when it ends the line.
  bool press(const std::string& key) {
    if (key == keys::kEnter) return true;
    if (key == keys::kUp) {
      if (shown > 0) showRecalled(shown - 1);
    } else if (key == keys::kDown) {
      if (shown < recall->size()) showRecalled(shown + 1);
    } else if (key == keys::kBackspace) {
      if (pos > 0) text.erase(--pos, 1);
    } else if (key == keys::kDelete) {
      if (pos < text.size()) text.erase(pos, 1);
    } else if (key == keys::kLeft) {
      if (pos > 0) --pos;
    } else if (key == keys::kRight) {
      if (pos < text.size()) ++pos;
    } else if (key == keys::kHome) {
      pos = 0;
    } else if (key == keys::kEnd) {
      pos = text.size();
    } else if (key == keys::kEscape) {
      text.clear();
      pos = 0;
    } else if (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != 0x7F) {
      const std::u32string typed = titralon::decodeUtf8(key);
      if (text.size() + typed.size() <= 255) {
        text.insert(pos, typed);
        pos += typed.size();
      }
    }
    return false;
  }
};

// The visible text of cells 1..last of a row, trailing blanks removed.
std::string rowText(const titralon::Grid& grid, int row, int last) {
  std::u32string text;
  for (int col = 1; col <= last; ++col) text += titralon::visibleChar(grid.at(row, col).ch);
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return titralon::encodeUtf8(text);
}

// Which prompt a line is typed at, as the user tells it: the row's text
// before the cursor and the prompt, or, when both are empty, the row above.
std::string promptPlace(const titralon::ConsoleScreen& console, const std::string& prompt,
                        bool questionMark) {
  const titralon::Cursor& c = console.cursor();
  const int row = c.pendingWrap ? std::min(c.row + 1, 24) : c.row;
  std::string place = c.pendingWrap ? "" : rowText(console.grid(), row, c.col - 1);
  place += prompt;
  if (place.empty() && row > 1) place = rowText(console.grid(), row - 1, 80) + '\n';
  if (questionMark) place += "? ";
  return place;
}

// The lines typed at each prompt, and the keys: the next line the model
// reads at a place, from the key at `next` on; nothing when no Enter is left.
struct Typist {
  const std::vector<std::string>* keys;
  std::size_t next = 0;
  std::map<std::string, std::vector<std::u32string>> typedAt;

  bool lineAt(const std::string& place, std::string& line) {
    std::vector<std::u32string>& recall = typedAt[place];
    EditorModel model(recall);
    for (std::size_t i = next; i < keys->size(); ++i) {
      if (!model.press((*keys)[i])) continue;
      next = i + 1;
      if (!model.text.empty() && (recall.empty() || recall.back() != model.text))
        recall.push_back(model.text);
      line = titralon::encodeUtf8(model.text);
      return true;
    }
    return false;
  }
};

// The number of keys up to and including the last Enter.
std::size_t keysUsed(const std::vector<std::string>& keys) {
  for (std::size_t i = keys.size(); i > 0; --i)
    if (keys[i - 1] == keys::kEnter) return i;
  return 0;
}

std::string show(const std::string& s) {
  std::string out = "[";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    char hex[8];
    std::snprintf(hex, sizeof hex, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
    out += hex;
  }
  return out + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::Bytes in(data, size);
  // A byte below 16 is one of the special keys; a run of other bytes is typed
  // text, split into keys as the terminals split what arrives.
  std::vector<std::string> keys;
  std::string typed;
  const auto flush = [&] {
    for (auto& k : titralon::splitKeys(typed)) keys.push_back(std::move(k));
    typed.clear();
  };
  // The first byte: whole-line or prompted input, and the prompt's length,
  // which decides where on the row the line starts.
  const std::uint8_t first = in.take();
  const bool prompted = first & 0x80;
  const std::size_t promptLength = (first & 0x7F) % 100;
  while (!in.empty()) {
    const std::uint8_t b = in.take();
    if (b < 16) {
      flush();
      keys.push_back(kSpecial[b % std::size(kSpecial)]);
    } else {
      typed += static_cast<char>(b);
    }
  }
  flush();

  titralon::ScriptedTerminal terminal;
  for (const auto& k : keys) terminal.pressKey(k);
  titralon::ConsoleScreen console(terminal);
  const std::string prompt(promptLength, 'p');

  // The lines the model reads from the keys, as the user would see them end.
  Typist typist{&keys, 0, {}};

  const auto checkScreen = [&] {
    const titralon::Cursor& c = console.cursor();
    FUZZ_CHECK(c.row >= 1 && c.row <= 25 && c.col >= 1 && c.col <= 80, "cursor off the screen");
    const std::string control = titralon::fuzz::controlCharacterIn(console.grid());
    FUZZ_CHECK(control.empty(), "control character on the screen at " + control);
  };
  if (!prompted) {
    // Whole-line input: each line exactly as the model has it.
    for (;;) {
      std::string expected;
      if (!typist.lineAt(promptPlace(console, prompt, false), expected)) break;
      const std::string line = console.lineInput(prompt);
      FUZZ_CHECK(line == expected, "line read " + show(line) + ", expected " + show(expected));
      checkScreen();
    }
    FUZZ_CHECK(terminal.keysLeft() == keys.size() - keysUsed(keys),
               "the editor took keys past the last Enter");
    return 0;
  }
  // Prompted input of a number and a text: lines that do not fit are asked
  // again at the same prompt; the first that fits gives the values.
  static constexpr titralon::FieldKind kinds[] = {titralon::FieldKind::Number,
                                                  titralon::FieldKind::Text};
  for (;;) {
    const std::string place = promptPlace(console, prompt, true);
    // The model's lines up to the first that fits; none: the prompt would wait.
    Typist ahead = typist;
    std::string fitting;
    bool found = false;
    for (std::string line; ahead.lineAt(place, line);) {
      if (titralon::parseFields(line, kinds).status == titralon::ParseStatus::Ok) {
        fitting = line;
        found = true;
        break;
      }
    }
    if (!found) break;
    typist = ahead;
    const auto values = console.promptedInputFields(prompt, titralon::QuestionMark::Yes, kinds);
    FUZZ_CHECK(values == titralon::parseFields(fitting, kinds).values,
               "values of line " + show(fitting));
    checkScreen();
  }
  return 0;
}
