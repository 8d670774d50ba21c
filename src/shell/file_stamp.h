#pragma once

// What a file on disk held when it was read or written, so that a save can
// tell whether someone else has written it since: editors warn the same way.

#include <cstdint>
#include <string>
#include <string_view>

namespace titralon {

// The size and a 64-bit FNV-1a hash of a file's bytes. The default stamp is
// that of a file that does not exist.
struct FileStamp {
  bool exists = false;
  bool readable = false;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;

  // The stamp of a readable file holding no byte yet; append() adds the bytes
  // a save writes, in order, so that it ends as the stamp of the file written.
  static FileStamp ofEmptyFile();
  void append(std::string_view bytes);

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the named file as it is now. Only a regular file is read: a
// folder, a FIFO or a device is stamped as existing and unreadable, so that
// taking a stamp never waits on a pipe or reads a device without end.
FileStamp stampOf(const std::string& name);

}  // namespace titralon
