// SPDX-License-Identifier: MIT
#pragma once

// Finding the compounds of a file that contain a text.

#include <string_view>
#include <vector>

#include "compounds/compounds_file.h"

namespace titralon::compounds {

inline constexpr std::size_t kMaxMatchesShown = 50;

// The compounds of one file that contain a text, in file order, each once.
struct MatchList {
  std::vector<int> numbers;
  bool tooMany = false;  // a 51st match was found: `numbers` holds the first 50
};

// The compounds 1 to `count` of the file that contain the text (the
// matching rule of CompoundRecord::contains), at most `limit` (the search
// shows 50; the edit walk takes every one).
MatchList findMatches(const CompoundsFile& file, std::string_view text,
                      std::size_t limit = kMaxMatchesShown);

}  // namespace titralon::compounds
