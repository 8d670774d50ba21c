// SPDX-License-Identifier: MIT
// The fields of one command result.
#include "cli/record.h"

namespace titralon::cli {

// Reuses a slot left by an earlier result before growing the vector; the slot still holds old
// data, so add() sets every member.
Field& Record::next() {
  if (used_ == fields_.size()) fields_.emplace_back();
  return fields_[used_++];
}

void Record::add(std::string_view name, std::string_view value, Kind kind) {
  Field& f = next();
  f.name.assign(name);
  f.value.assign(value);
  f.kind = kind;
  f.spread = Spread::Cell;
  f.depth = depth_;
}

void Record::beginGroup(std::string_view name, Spread spread) {
  // Back to depth 0 first, so a group begun while another is open becomes top-level, not nested.
  depth_ = 0;
  add(name, {}, Kind::Group);
  fields_[used_ - 1].spread = spread;
  depth_ = 1;
}

const Field* Record::find(std::string_view name) const {
  for (std::size_t i = 0; i < used_; ++i)
    if (fields_[i].depth == 0 && fields_[i].name == name) return &fields_[i];
  return nullptr;
}

std::size_t Record::groupEnd(std::size_t i) const {
  // A group at 2 with two fields ends at 5.
  std::size_t end = i + 1;
  while (end < used_ && fields_[end].depth > 0) ++end;
  return end;
}

}  // namespace titralon::cli
