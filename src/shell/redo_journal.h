// SPDX-License-Identifier: MIT
#pragma once

// The redo journal of a file written in place. Before a file's own bytes are
// written over, its complete new content is put in a journal beside it, with
// the content's length and checksum and the file's device and inode, flushed
// to disk (the journal, then its folder). Only then is the file written, and
// flushed, and the journal removed. A write cut short by a kill or a crash
// leaves the journal, and the next instance completes the write from it
// before the file is read: the file is then either what it was or what the
// save wrote, never a mix of both. A journal cut short itself is removed,
// since the file was not touched yet.
//
// Only a journal the user owns, which is a regular file and not a link, which
// nobody else holds (a save in progress holds its own), and which names the
// very file by device and inode, is ever replayed; a journal someone else put
// in a shared folder never writes anyone's file.

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace titralon {

// A journal written for one in-place write; removed when the write is done
// or the journal is dropped.
class RedoJournal {
 public:
  RedoJournal() = default;
  ~RedoJournal();
  RedoJournal(const RedoJournal&) = delete;
  RedoJournal& operator=(const RedoJournal&) = delete;

  // Writes the journal of `content` for the file `target` (a path; the
  // journal goes in its folder) whose status is `st`, flushed to disk.
  // False, with errno set, when it cannot be written (a folder where the
  // user may not create a file); nothing is left behind then.
  bool write(const std::string& target, const struct stat& st, std::string_view content);

  // The write is done (and flushed): the journal goes.
  void finish();

 private:
  int fd_ = -1;
  std::string name_;
  std::string folder_;
};

// The name of the journal of the file with that device and inode, in the
// folder ("" or ending in "/").
std::string journalName(const std::string& folder, dev_t device, ino_t inode);

// Completes the write of every journal the user left in the folder, as far as
// it may be replayed; removes the ones cut short. Returns the names (as found
// in the folder) of the files completed.
std::vector<std::string> completeLeftWrites(const std::string& folder = ".");

// Completes the write left for the named file (where its links lead), if a
// journal of it was left. True when a write was completed.
bool completeLeftWriteOf(const std::string& name);

}  // namespace titralon
