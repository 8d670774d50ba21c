// SPDX-License-Identifier: MIT
#pragma once

// The printing rules shared by the console and text files: endings, print zones, numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace titralon {

// How a printed item ends: directly, at the next 14-column print zone, or at
// column 1 of the next row (CR LF in a file).
enum class Ending { None, Zone, LineEnd };

// Print zones are 14 columns wide and start at columns 1, 15, 29, 43 and 57.
inline constexpr int kZoneWidth = 14;
inline constexpr int kLastZoneStart = 57;

// The blanks the zone ending writes from this column to the next zone start:
// 14 - ((column - 1) mod 14), so at least one, and a cursor already at a zone
// start moves to the next one.
constexpr int zonePadding(int column) {
  return kZoneWidth - (column - 1) % kZoneWidth;
}

// What the console and the files print alike: a text, a number in the
// standard format with one blank after it, a fixed format, each followed by
// its ending. Where the item goes (whether it wraps, what an ending does
// there) is the writer's own printItem.
class Printer {
 public:
  virtual ~Printer() = default;

  void printText(std::string_view text, Ending ending = Ending::None) { printItem(text, ending); }
  // The standard number format and one blank.
  void printNumber(float value, Ending ending = Ending::None);
  void printInteger(std::int16_t value, Ending ending = Ending::None);
  // The fixed format "####.#": six characters, one decimal (formatFixed41).
  void printFixed(float value, Ending ending = Ending::None);
  // The fixed format "&": the text exactly as it is, nothing added.
  void printAsIs(std::string_view text, Ending ending = Ending::None) { printItem(text, ending); }
  // A blank line: an empty text with a line end.
  void blankLine() { printItem("", Ending::LineEnd); }

 protected:
  Printer() = default;
  Printer(const Printer&) = default;
  Printer& operator=(const Printer&) = default;

  // Writes one item (UTF-8), then its ending. An empty item writes nothing
  // but its ending.
  virtual void printItem(std::string_view text, Ending ending) = 0;
  // The text of a number without its blank: the standard number format on
  // the screen; a file writes as many digits as read back to the same value.
  virtual std::string numberText(float value) const;
};

}  // namespace titralon
