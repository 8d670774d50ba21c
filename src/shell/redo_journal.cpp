// SPDX-License-Identifier: MIT
// The redo journal of a file written in place.
#include "shell/redo_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "shell/condition.h"
#include "shell/file_stamp.h"
#include "shell/text_file.h"
#include "shell/whole_writes.h"

namespace titralon {

namespace {
constexpr char kJournalPrefix[] = ".titralon-redo-";
}  // namespace

#if !defined(__EMSCRIPTEN__)
namespace {

constexpr std::string_view kMagic = "titralon redo journal 1\n";
// The header's fields after the magic line, each "<key> <number>\n"; the
// name's bytes follow its length, then a line end, then the content.
constexpr std::size_t kMaxHeaderBytes = 4096 + 255;

std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string baseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void syncFolder(const std::string& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

// What a journal says: the file it is for, and the content to give it.
struct JournalContent {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string name;
  std::string_view content;
};

// Reads "<key> <number>\n" at `at`.
bool readField(std::string_view bytes, std::size_t& at, std::string_view key,
               std::uint64_t& value) {
  if (bytes.substr(at, key.size()) != key || bytes.substr(at + key.size(), 1) != " ") return false;
  at += key.size() + 1;
  const char* begin = bytes.data() + at;
  const char* end = bytes.data() + bytes.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr == end || *ptr != '\n') return false;
  at += static_cast<std::size_t>(ptr - begin) + 1;
  return true;
}

std::string headerOf(std::uint64_t device, std::uint64_t inode, const std::string& name,
                     std::string_view content) {
  std::string h(kMagic);
  h += "device " + std::to_string(device) + "\n";
  h += "inode " + std::to_string(inode) + "\n";
  h += "length " + std::to_string(content.size()) + "\n";
  h += "checksum " + std::to_string(stampOfBytes(content).hash) + "\n";
  h += "name " + std::to_string(name.size()) + "\n" + name + "\n";
  return h;
}

// The journal's content when it is whole: its header complete, its content
// of the length and checksum the header gives.
bool parseJournal(std::string_view bytes, JournalContent& out) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return false;
  std::size_t at = kMagic.size();
  std::uint64_t length = 0, checksum = 0, nameLength = 0;
  if (!readField(bytes, at, "device", out.device) || !readField(bytes, at, "inode", out.inode) ||
      !readField(bytes, at, "length", length) || !readField(bytes, at, "checksum", checksum) ||
      !readField(bytes, at, "name", nameLength))
    return false;
  if (nameLength == 0 || nameLength > 255 || bytes.size() - at < nameLength + 1) return false;
  out.name = std::string(bytes.substr(at, nameLength));
  at += nameLength;
  if (bytes[at] != '\n') return false;
  ++at;
  if (out.name.find('/') != std::string::npos || out.name == "." || out.name == "..") return false;
  if (bytes.size() - at != length) return false;
  out.content = bytes.substr(at);
  return stampOfBytes(out.content).hash == checksum;
}

bool readAll(int fd, std::string& out, std::size_t limit) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > limit) return false;
  }
}

// Replays the journal at `path` in `folder`, as far as it may be: true when
// it completed a write. A torn journal, or one whose file is no longer
// there, is removed; one that is not the user's, or that a save in progress
// holds, is left alone.
bool replay(const std::string& folder, const std::string& path, std::string* completed) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool done = false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      st.st_nlink != 1) {
    ::close(fd);
    return false;
  }
  // A save in progress holds its journal.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return false;
  }
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || named.st_dev != st.st_dev ||
      named.st_ino != st.st_ino) {
    ::close(fd);
    return false;
  }
  std::string bytes;
  JournalContent j;
  const bool read = readAll(fd, bytes, kMaxFileBytes + kMaxHeaderBytes);
  bool drop = true;
  if (read && parseJournal(bytes, j) &&
      baseOf(path) ==
          baseOf(journalName(folder, static_cast<dev_t>(j.device), static_cast<ino_t>(j.inode)))) {
    const std::string target = folder + j.name;
    const int t = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat ts {};
    if (t >= 0 && ::fstat(t, &ts) == 0 && S_ISREG(ts.st_mode) &&
        static_cast<std::uint64_t>(ts.st_dev) == j.device &&
        static_cast<std::uint64_t>(ts.st_ino) == j.inode && ts.st_dev == st.st_dev) {
      if (writeWholeAt(t, j.content, 0) &&
          ::ftruncate(t, static_cast<off_t>(j.content.size())) == 0 && ::fsync(t) == 0) {
        done = true;
        if (completed) *completed = j.name;
      } else {
        drop = false;  // kept for the next try
      }
    }
    if (t >= 0) ::close(t);
  } else if (!read) {
    drop = false;  // not read whole: nothing is known of it
  }
  if (drop && ::unlink(path.c_str()) == 0) syncFolder(folder);
  ::close(fd);
  return done;
}

}  // namespace
#endif

std::string journalName(const std::string& folder, dev_t device, ino_t inode) {
  return folder + kJournalPrefix + std::to_string(::geteuid()) + "-" +
         std::to_string(static_cast<std::uint64_t>(device)) + "-" +
         std::to_string(static_cast<std::uint64_t>(inode));
}

RedoJournal::~RedoJournal() {
  finish();
}

#if defined(__EMSCRIPTEN__)

// The browser's storage holds one instance of the program, and each flush
// there writes the whole storage through: files are written in place
// without a journal, and none is ever left to complete.

bool RedoJournal::write(const std::string&, const struct stat&, std::string_view) {
  errno = ENOTSUP;
  return false;
}

void RedoJournal::finish() {}

std::vector<std::string> completeLeftWrites(const std::string&) {
  return {};
}

bool completeLeftWriteOf(const std::string&) {
  return false;
}

#else

bool RedoJournal::write(const std::string& target, const struct stat& st,
                        std::string_view content) {
  finish();
  folder_ = folderOf(target);
  name_ = journalName(folder_, st.st_dev, st.st_ino);
  // One of ours left behind for this file is completed (or removed) first.
  replay(folder_, name_, nullptr);
  const int fd =
      ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  const std::string header =
      headerOf(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
               baseOf(target), content);
  if (!writeWholeAt(fd, header, 0) ||
      !writeWholeAt(fd, content, static_cast<off_t>(header.size())) || ::fsync(fd) != 0) {
    const int err = errno;
    ::unlink(name_.c_str());
    ::close(fd);
    errno = err;
    return false;
  }
  syncFolder(folder_);
  fd_ = fd;
  return true;
}

void RedoJournal::finish() {
  if (fd_ < 0) return;
  ::unlink(name_.c_str());
  syncFolder(folder_);
  ::close(fd_);
  fd_ = -1;
}

std::vector<std::string> completeLeftWrites(const std::string& folder) {
  std::vector<std::string> completed;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return completed;
  const std::string prefix = folder == "." ? std::string() : folderOf(folder + "/");
  std::vector<std::string> journals;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view base = entry->d_name;
    if (base.substr(0, std::strlen(kJournalPrefix)) == kJournalPrefix) journals.emplace_back(base);
  }
  ::closedir(dir);
  for (const std::string& j : journals) {
    std::string name;
    if (replay(prefix, prefix + j, &name)) completed.push_back(prefix + name);
  }
  return completed;
}

bool completeLeftWriteOf(const std::string& name) {
  std::string target;
  try {
    target = linkTarget(name);
  } catch (const ConditionError&) {
    return false;  // a link not to be followed: the read says so
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string folder = folderOf(target);
  const std::string journal = journalName(folder, st.st_dev, st.st_ino);
  struct stat js {};
  if (::lstat(journal.c_str(), &js) != 0) return false;
  return replay(folder, journal, nullptr);
}

#endif

}  // namespace titralon
