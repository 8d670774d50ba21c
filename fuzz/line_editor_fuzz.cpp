// SPDX-License-Identifier: MIT
// The line editor of prompted and whole-line input, driven by keys through
// the scripted terminal: typed bytes of any kind (invalid UTF-8 and control
// bytes among them) mixed with the editing keys. Each line read is checked
// against a model of the editor (insert at the cursor, Backspace, Delete,
// arrows, Home, End, Esc clears, at most 255 characters; a typed key is the
// characters it decodes to); the cursor stays on the screen and the screen
// shows no control character.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/console_screen.h"
#include "shell/utf8.h"
#include "terminals/scripted_terminal.h"

namespace {

namespace keys = titralon::keys;

const std::string kSpecial[] = {keys::kLeft,   keys::kRight,     keys::kHome,   keys::kEnd,
                                keys::kDelete, keys::kBackspace, keys::kEscape, keys::kUp,
                                keys::kOther,  keys::kEnter,     keys::kTab,    keys::kDown};

// The editor as a user sees it: the text and the cursor in it.
struct EditorModel {
  std::u32string text;
  std::size_t pos = 0;

  // Applies one key; true when it ends the line.
  bool press(const std::string& key) {
    if (key == keys::kEnter) return true;
    if (key == keys::kBackspace) {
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

  // Lines the model reads from the keys, as the user would see them end.
  std::vector<std::string> lines;
  {
    EditorModel model;
    for (const auto& k : keys) {
      if (model.press(k)) {
        lines.push_back(titralon::encodeUtf8(model.text));
        model = EditorModel{};
      }
    }
  }

  const auto checkScreen = [&] {
    const titralon::Cursor& c = console.cursor();
    FUZZ_CHECK(c.row >= 1 && c.row <= 25 && c.col >= 1 && c.col <= 80, "cursor off the screen");
    const std::string control = titralon::fuzz::controlCharacterIn(console.grid());
    FUZZ_CHECK(control.empty(), "control character on the screen at " + control);
  };
  if (!prompted) {
    // Whole-line input: each line exactly as the model has it.
    for (const std::string& expected : lines) {
      const std::string line = console.lineInput(prompt);
      FUZZ_CHECK(line == expected, "line read " + show(line) + ", expected " + show(expected));
      checkScreen();
    }
    FUZZ_CHECK(terminal.keysLeft() == keys.size() - keysUsed(keys),
               "the editor took keys past the last Enter");
    return 0;
  }
  // Prompted input of a number and a text: lines that do not fit are asked
  // again; the first that fits gives the values.
  static constexpr titralon::FieldKind kinds[] = {titralon::FieldKind::Number,
                                                  titralon::FieldKind::Text};
  std::size_t used = 0;
  while (used < lines.size()) {
    std::size_t fits = used;
    while (fits < lines.size() &&
           titralon::parseFields(lines[fits], kinds).status != titralon::ParseStatus::Ok)
      ++fits;
    if (fits == lines.size()) break;  // no line fits: the prompt would wait for more keys
    const auto values = console.promptedInputFields(prompt, titralon::QuestionMark::Yes, kinds);
    FUZZ_CHECK(values == titralon::parseFields(lines[fits], kinds).values,
               "values of line " + show(lines[fits]));
    checkScreen();
    used = fits + 1;
  }
  return 0;
}
