// SPDX-License-Identifier: MIT
// The chain of compounds files, walked forward past full files.
#include "compounds/chain.h"

#include <utility>

namespace titralon::compounds {

// Keeps one CompoundsFile and reloads it in place as the walk moves on, so a reference to it stays
// valid but its contents change; append walks to the first file with room and adds there in
// memory, without saving.
Chain::Chain(std::string folder)
    : folder_(std::move(folder)), file_(std::make_unique<CompoundsFile>("1.cpd", folder_)) {}

LoadResult Chain::start() {
  file_->reset("1.cpd");
  return file_->loadFile();
}

WalkEnd Chain::walk(const std::function<bool(CompoundsFile&)>& visit,
                    const std::function<void(CompoundsFile&)>& leave) {
  for (;;) {
    if (!visit(*file_)) return WalkEnd::Stopped;
    if (!file_->full()) return WalkEnd::Done;
    if (leave) {
      leave(*file_);
      if (!file_->full()) return WalkEnd::Done;
    }
    switch (file_->nextFile()) {
      case LoadResult::Missing:
        // nextFile has already renamed and emptied the file, so an append after this gets number 1
        // in the successor.
        return WalkEnd::NewFile;
      case LoadResult::Empty:
        return WalkEnd::EmptyFile;
      case LoadResult::Loaded:
        break;
    }
  }
}

WalkEnd Chain::toRoom() {
  return walk([](const CompoundsFile&) { return true; });
}

int Chain::append(CompoundRecord compound) {
  if (toRoom() == WalkEnd::EmptyFile) return 0;
  return file_->append(std::move(compound));
}

}  // namespace titralon::compounds
