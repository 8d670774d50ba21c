// SPDX-License-Identifier: MIT
#pragma once

// Writing bytes to a descriptor until all of them are out.

#include <sys/types.h>

#include <string_view>

namespace titralon {

// Writes every byte, going on after a short write or an interruption.
// Whether all went; errno says why not. Async-signal-safe (nothing
// allocated), for the signal handlers too.
bool writeWhole(int fd, std::string_view bytes);

// The same at the offset, without moving the file's position (pwrite).
bool writeWholeAt(int fd, std::string_view bytes, off_t at);

}  // namespace titralon
