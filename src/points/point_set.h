// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The set of measured points that several calculators share, and the fixed
// differences between the six uses of its dialogue, as data. A use is named
// by what it holds; each calculator picks the use that fits its points.
namespace titralon::points {

inline constexpr int kMaxPoints = 25;
inline constexpr int kSlots = kMaxPoints + 1;  // slot 0 belongs to no point

// One column of values, point i in slot i, indexed by the point's number.
struct Column {
  std::array<float, kSlots> slots{};

  float& operator[](int i) { return slots[static_cast<std::size_t>(i)]; }
  const float& operator[](int i) const { return slots[static_cast<std::size_t>(i)]; }
  auto begin() const { return slots.begin(); }
  auto end() const { return slots.end(); }
  friend bool operator==(const Column&, const Column&) = default;
};

// Up to 25 numbered points; point i lives in slot i of its columns. `count` is
// a real number as typed or read, not rounded: loops over the points run
// i = 1, 2, ... while i <= count, so a count of 2.5 means two points.
struct PointSet {
  float count = 0.0f;
  Column x{};   // first fit column
  Column y{};   // second fit column
  Column t{};   // times
  Column vo{};  // initial velocities
  Column s{};   // substrate concentrations
  // The two header values of the uses that have them: Ao, Bo (second order)
  // or Km, [I] (competitive inhibitor).
  std::array<float, 2> header{};
  // The answer to the file-or-keyboard question; "f" when the points were
  // loaded from a file, "k" after an edit.
  std::string source;
};

// Whether point i (1-based) is inside the set: i <= count.
inline bool inSet(int i, float count) {
  return static_cast<float>(i) <= count;
}

// The number of points the loops visit: i = 1, 2, ... while i <= count.
int pointsVisited(float count);

// The six uses of the dialogue.
enum class PointSetUse {
  FractionTime,              // fraction reacted x and time t
  FractionTimeWithAoBo,      // the same, after the starting amounts Ao and Bo
  FractionTimeTypedOnly,     // the same, typed in and neither edited nor saved
  VelocitySubstrate,         // initial velocity Vo and substrate [S]
  VelocitySubstrateWithKmI,  // the same, after Km and the inhibitor [I]
  XYPairs,                   // plain x and y pairs
};

// How the file-or-keyboard question is asked.
enum class SourceQuestion {
  KeyboardOnly,  // no question: keyboard entry
  Prompt,        // the question as the prompt, followed by "? "
  AfterBlank,    // an empty line, then the question as the prompt with "? "
  OwnLine,       // the question on a line of its own, then "? " on the next
};

// Where keyboard entry starts again after a fraction x of 1 or more.
enum class FractionRestart {
  NoCheck,     // any fraction is taken
  Heading,     // "Enter data as prompted:" and its empty line again, then point 1
  FirstPoint,  // point 1, nothing printed again
};

// Which header values the use carries in its first file line.
enum class HeaderKind { None, AoBo, KmI };

struct ColumnSpec {
  std::string_view label;    // in the entry prompts: label(i) =
  std::string_view heading;  // in the listing, with its leading blank
  Column PointSet::*field;
};

struct PointSetVariant {
  PointSetUse use;
  SourceQuestion source;
  std::string_view countPrompt;
  FractionRestart fractionRestart;
  ColumnSpec first;
  ColumnSpec second;
  HeaderKind header;
  std::string_view firstIndexLabel;      // over the index numbers of the first listing
  std::string_view afterEditIndexLabel;  // and of the listing after an edit
  bool editAndSave;                      // edit loop and saving (every use but zero order)
};

// The variant of each use, in the order of PointSetUse.
const PointSetVariant& variantOf(PointSetUse use);

}  // namespace titralon::points
