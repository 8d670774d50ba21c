// SPDX-License-Identifier: MIT
// Writing bytes to a descriptor until all of them are out.
#include "shell/whole_writes.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace titralon {

namespace {

// Takes the bytes a write took off the front; false when it failed. A write
// that takes nothing of bytes it was given fails too, with EIO, rather than
// being tried again for ever.
bool advance(ssize_t n, std::string_view& bytes) {
  if (n > 0) {
    bytes.remove_prefix(static_cast<std::size_t>(n));
    return true;
  }
  if (n == 0) errno = EIO;
  return false;
}

}  // namespace

bool writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (!advance(n, bytes)) return false;
  }
  return true;
}

bool writeWholeAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (!advance(n, bytes)) return false;
    at += n;
  }
  return true;
}

}  // namespace titralon
