// SPDX-License-Identifier: MIT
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
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a readable file holding these bytes: what a load read, or
// what a save wrote.
FileStamp stampOfBytes(std::string_view bytes);

// The stamp of the named file as it is now, read as readWholeFile reads it.
// A file that cannot be read that way (a folder, a FIFO, a device, one too
// large) is stamped as existing and unreadable; nothing waits or reads
// without end.
FileStamp stampOf(const std::string& name);

}  // namespace titralon
