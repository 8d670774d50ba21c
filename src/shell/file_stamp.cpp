// Stamps of files on disk: their size and a hash of their bytes.
#include "shell/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace titralon {

namespace {
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;  // 64-bit FNV-1a
constexpr std::uint64_t kHashFactor = 0x100000001b3ULL;
}  // namespace

FileStamp FileStamp::ofEmptyFile() {
  return {.exists = true, .readable = true, .size = 0, .hash = kHashStart};
}

void FileStamp::append(std::string_view bytes) {
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kHashFactor;
  }
  size += bytes.size();
}

FileStamp stampOf(const std::string& name) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    stamp.exists = errno != ENOENT;
    return stamp;
  }
  stamp.exists = true;
  if (!S_ISREG(st.st_mode)) return stamp;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return stamp;
  stamp = FileStamp::ofEmptyFile();
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    stamp.append(std::string_view(buffer, n));
  stamp.readable = std::ferror(file) == 0;
  std::fclose(file);
  return stamp;
}

}  // namespace titralon
