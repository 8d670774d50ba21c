// SPDX-License-Identifier: MIT
// Finding the compounds of a file that contain a text.
#include "compounds/search.h"

namespace titralon::compounds {

MatchList findMatches(const CompoundsFile& file, std::string_view text, std::size_t limit) {
  MatchList list;
  for (int n = 1; n <= file.count(); ++n) {
    if (!file.record(n).contains(text)) continue;
    if (list.numbers.size() == limit) {
      list.tooMany = true;
      break;
    }
    list.numbers.push_back(n);
  }
  return list;
}

}  // namespace titralon::compounds
