// SPDX-License-Identifier: MIT
// Stamps of files on disk: their size and a hash of their bytes.
#include "shell/file_stamp.h"

#include <optional>

#include "shell/condition.h"
#include "shell/text_file.h"

namespace titralon {

namespace {
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;  // 64-bit FNV-1a
constexpr std::uint64_t kHashFactor = 0x100000001b3ULL;
}  // namespace

FileStamp stampOfBytes(std::string_view bytes) {
  std::uint64_t hash = kHashStart;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kHashFactor;
  }
  return {.exists = true, .readable = true, .size = bytes.size(), .hash = hash};
}

FileStamp stampOf(const std::string& name) {
  try {
    const std::optional<std::string> bytes = readWholeFile(name);
    if (!bytes) return FileStamp{};
    return stampOfBytes(*bytes);
  } catch (const ConditionError&) {
    return FileStamp{.exists = true};  // there, but not a file that can be read
  }
}

}  // namespace titralon
