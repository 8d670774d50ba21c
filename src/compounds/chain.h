// SPDX-License-Identifier: MIT
#pragma once

// The chain of compounds files 1.cpd, 2.cpd, ... of one folder, walked
// forward one file at a time, only past full files: what the compounds
// screens and the command line both read and add to.

#include <functional>
#include <memory>
#include <string>

#include "compounds/compounds_file.h"

namespace titralon::compounds {

// How a walk over the chain ended.
enum class WalkEnd {
  Done,       // after the first file that is not full
  Stopped,    // a visit said so
  NewFile,    // a full file's successor does not exist: file() names it, empty
  EmptyFile,  // a full file's successor exists but holds no line at all
};

// The chain of one folder, with the one file of it held in memory. The
// files are named inside the folder; nothing changes the working folder.
class Chain {
 public:
  // The chain of the folder (the working folder when empty); nothing loaded.
  explicit Chain(std::string folder = {});

  const std::string& folder() const { return folder_; }
  // The file loaded: always the same object, whichever file it holds.
  CompoundsFile& file() { return *file_; }
  const CompoundsFile& file() const { return *file_; }

  // Loads the head of the chain, 1.cpd, afresh.
  LoadResult start();

  // Visits the file loaded, then, past each full file, the next one of the
  // chain, in order: `visit` works through the file (false stops the walk).
  // Before a full file is left, `leave` runs, when given (the edit walk
  // saves there); a file that is no longer full after it (the file on disk,
  // taken back, holds fewer) ends the walk as the last one.
  WalkEnd walk(const std::function<bool(CompoundsFile&)>& visit,
               const std::function<void(CompoundsFile&)>& leave = {});

  // Moves on, from the file loaded, to the first file with room: a file that
  // is not full, or the missing successor of a full one (NewFile: a new,
  // empty file that its first save creates). EmptyFile when a file on the
  // way exists but holds no line at all.
  WalkEnd toRoom();

  // Puts the compound after the last one of the first file with room (see
  // toRoom) and returns its number there; file() is that file. Nothing is
  // added, and 0 returned, when a file on the way holds no line at all.
  int append(CompoundRecord compound);

 private:
  std::string folder_;
  std::unique_ptr<CompoundsFile> file_;  // 60 compounds twice: not on the stack
};

}  // namespace titralon::compounds
