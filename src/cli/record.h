// SPDX-License-Identifier: MIT
#pragma once

// One result of a command: named fields in order, written in one of three
// output forms (plain "label: value" lines, TSV, JSON Lines).

#include <string>
#include <string_view>
#include <vector>

namespace titralon::cli {

enum class Format { Plain, Tsv, Json, Csv };

// How a value is written in JSON: Text is a string; Number a number (the
// screen's ".5" becomes 0.5, the digits stay), null when empty; a Group holds the fields that
// follow it, up to the group's end, as a JSON object; a List is numbers
// separated by ";" (in TSV and plain text as it stands), in JSON an array,
// whose items that hold "name=value" pairs separated by "," are objects
// ("x=1,y=2;x=2,y=4" is [{"x":1,"y":2},{"x":2,"y":4}]).
enum class Kind { Text, Number, Group, List };

// How a group appears in TSV: as columns of their own, each named by its
// field (the ions of a formula, "[M+H]+"), or in its own one cell as
// "name=value" pairs joined by ";" (a composition, "C=49.48;H=5.19").
enum class Spread { Columns, Cell };

struct Field {
  std::string name;
  std::string value;
  Kind kind = Kind::Text;
  Spread spread = Spread::Cell;  // groups only
  int depth = 0;                 // 1 inside a group
};

// The fields of one result. Kept from one input to the next and cleared, so
// that a batch reuses the strings instead of allocating new ones.
class Record {
 public:
  void clear() {
    used_ = 0;
    depth_ = 0;  // a failed input may have left a group open
  }
  // Adds a text or number field (in a group while one is open).
  void text(std::string_view name, std::string_view value) { add(name, value, Kind::Text); }
  void number(std::string_view name, std::string_view value) { add(name, value, Kind::Number); }
  void list(std::string_view name, std::string_view value) { add(name, value, Kind::List); }
  // Opens a group; the fields up to endGroup() belong to it.
  void beginGroup(std::string_view name, Spread spread = Spread::Cell);
  void endGroup() { depth_ = 0; }

  std::size_t size() const { return used_; }
  const Field& operator[](std::size_t i) const { return fields_[i]; }
  // The top-level field of that name, or null.
  const Field* find(std::string_view name) const;
  // The fields of the group that starts at index i (i + 1 up to the end).
  std::size_t groupEnd(std::size_t i) const;

 private:
  Field& next();
  void add(std::string_view name, std::string_view value, Kind kind);
  std::vector<Field> fields_;
  std::size_t used_ = 0;
  int depth_ = 0;
};

}  // namespace titralon::cli
