// SPDX-License-Identifier: MIT
// Text files written by the printing rules, and read back line by line.
#include "shell/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "shell/condition.h"
#include "shell/fatal_signals.h"
#include "shell/input_fields.h"
#include "shell/number_format.h"
#include "shell/redo_journal.h"
#include "shell/utf8.h"
#include "shell/whole_writes.h"

namespace titralon {

namespace {

constexpr char kTemporaryPrefix[] = ".titralon-";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX
constexpr int kMaxLinkDepth = 40;

// The program's own reasons, where no system error says it.
constexpr char kNotRegular[] = "Not a regular file";
constexpr char kTooLarge[] = "Larger than 16 MB";
constexpr char kLineTooLong[] = "A line longer than 65536 characters";
constexpr char kTokenTooLong[] = "A value longer than 255 characters";
constexpr char kNumberTooLarge[] = "A number too large for single precision";
constexpr char kForeignLink[] = "A link of another user in a folder shared by everyone";

bool isSeparator(int c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
}

// The errno value for a file that could not be opened or created: where the
// name's folder is in fact a file, ENOTDIR, as the kernel says it, whatever
// the file system answered (the browser's says the file is missing).
int openFailure(const std::string& name, int err) {
  struct stat folder {};
  if (::stat(folderOf(name).c_str(), &folder) == 0 && !S_ISDIR(folder.st_mode)) return ENOTDIR;
  return err;
}

// Raises the condition for a file that could not be read, with the sentence
// that names it and the reason.
[[noreturn]] void refuseReading(const std::string& name, Condition c, int err,
                                const char* reason = nullptr) {
  raiseCondition(c, err,
                 "Cannot read " + name + ": " + (reason ? reason : std::strerror(err)) + ".");
}

// Opens the named file for reading without waiting (a FIFO with no writer
// would block for ever), and keeps it only when it is a regular file of a
// size that is read whole. -1 when it does not exist.
int openForReading(const std::string& name) {
  // A write in place that a kill cut short is completed before the file is read.
  completeLeftWriteOf(name);
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = openFailure(name, errno);
    if (err == ENOENT) return -1;
    refuseReading(name, fileCondition(err), err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    refuseReading(name, fileCondition(err), err);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    refuseReading(name, Condition::PathFileAccessError, EISDIR);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    refuseReading(name, Condition::PathFileAccessError, 0, kNotRegular);
  }
  if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    refuseReading(name, Condition::PathFileAccessError, 0, kTooLarge);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// ---- The temporary files being written, for the signal handlers ----------

// Slots of fixed size, so that a signal handler can unlink the names
// without allocating; a slot is in use while its flag is set.
constexpr int kTemporarySlots = 4;
char gTemporaryNames[kTemporarySlots][PATH_MAX];
volatile std::sig_atomic_t gTemporaryInUse[kTemporarySlots] = {};

int registerTemporary(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kTemporarySlots; ++i) {
    if (gTemporaryInUse[i]) continue;
    std::memcpy(gTemporaryNames[i], name.c_str(), name.size() + 1);
    gTemporaryInUse[i] = 1;
    return i;
  }
  return -1;
}

void unregisterTemporary(const std::string& name) {
  for (int i = 0; i < kTemporarySlots; ++i)
    if (gTemporaryInUse[i] && name == gTemporaryNames[i]) gTemporaryInUse[i] = 0;
}

// Puts the file `from` in the place of `to`. The browser's file system
// (emscripten's) keeps the file a rename replaces findable by its name, and
// brings it back once that name is removed; removing the name first replaces
// it cleanly. There one instance of the program, alone in its storage, writes
// its files, so no one sees the name missing in between.
int replaceName(const std::string& from, const std::string& to) {
#if defined(__EMSCRIPTEN__)
  if (::unlink(to.c_str()) != 0 && errno != ENOENT) return -1;
#endif
  return ::rename(from.c_str(), to.c_str());
}

// Gives the file `from` the name `to` only where no file has it: -1 with
// EEXIST where one has.
int takeFreeName(const std::string& from, const std::string& to) {
#if defined(__EMSCRIPTEN__)
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the call: a hard link is made only where the name is free.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str());
  if (errno == EEXIST) return -1;
  return ::rename(from.c_str(), to.c_str());
#endif
}

// Whether the open file is still the one under that name.
bool sameFile(int fd, const std::string& name) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Creates a temporary file of the program in the folder ("" or ending in
// "/") and locks it, so that no instance takes it for one left behind;
// fills in its name. The file descriptor, or -1 with errno set.
int createTemporary(const std::string& folder, std::string& name) {
  for (;;) {
    name = folder + kTemporaryPrefix + std::string(kTemporarySuffixLength, 'X');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return -1;
    // Another instance cleaning up may have taken it for a stale one between
    // its creation and the lock: then it is theirs to remove, and we try again.
    // Where the file system has no locks, the file goes unlocked.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if ((locked || errno != EWOULDBLOCK) && sameFile(fd, name)) {
      registerTemporary(name);
      return fd;
    }
    ::close(fd);
  }
}

// The whole content of the open file, from its start.
bool readAllFrom(int fd, std::string& out) {
  out.clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// Copies every extended attribute of the named file (its POSIX access list,
// system.posix_acl_access, among them) to the open file. False when one
// could not be read or set (a namespace the user may not write, a file
// system without them on the new file's side).
bool copyExtendedAttributes(const std::string& from, int to) {
#if defined(__EMSCRIPTEN__)
  (void)from;
  (void)to;
  return true;  // the browser's file system keeps none
#else
  const int fd = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool copied = true;
  std::vector<char> names;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      copied = errno == ENOTSUP;  // none to copy
      break;
    }
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, names.data(), names.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got < 0) copied = false;
    names.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    break;
  }
  std::vector<char> value;
  for (std::size_t at = 0; copied && at < names.size();) {
    const char* name = names.data() + at;
    at += std::strlen(name) + 1;
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) {
      copied = false;
      break;
    }
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : ::fgetxattr(fd, name, value.data(), value.size());
    copied = got >= 0 && ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) == 0;
  }
  ::close(fd);
  return copied;
#endif
}

}  // namespace

Condition fileCondition(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return Condition::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return Condition::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return Condition::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
      return Condition::BadFileName;
    case ENOMEM:
      return Condition::OutOfMemory;
    default:
      return Condition::PathFileAccessError;
  }
}

std::string fileReason(const ConditionError& e) {
  if (!e.message.empty()) {
    // "Cannot read <name>: <reason>."
    const std::size_t colon = e.message.rfind(": ");
    if (colon != std::string::npos && e.message.back() == '.')
      return e.message.substr(colon + 2, e.message.size() - colon - 3);
    return e.message;
  }
  if (e.systemError != 0) return std::strerror(e.systemError);
  switch (e.condition) {
    case Condition::BadFileName:
      return "Bad file name";
    case Condition::OutOfMemory:
      return std::strerror(ENOMEM);
    default:
      return "Error number " + std::to_string(e.number());
  }
}

std::string linkTarget(const std::string& name) {
  std::string path = name;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // As the kernel follows links (fs.protected_symlinks): in a sticky folder
    // everyone may write, only a link of the user's own or of the folder's
    // owner is followed, so that no one's link leads a save to a file of ours.
    struct stat shared {};
    if (st.st_uid != ::geteuid() && ::stat(folderOf(path).c_str(), &shared) == 0 &&
        (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0 &&
        st.st_uid != shared.st_uid)
      raiseCondition(Condition::PermissionDenied, 0,
                     "Cannot write " + name + ": " + kForeignLink + ".");
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n <= 0) return path;
    to.resize(static_cast<std::size_t>(n));
    if (to[0] == '/') {
      path = to;
    } else {
      const std::string folder = folderOf(path);
      path = (folder == "." ? std::string() : folder) + to;
    }
  }
  return path;  // a loop of links: the system will say so
}

// ---- Writing ---------------------------------------------------------------

OutputFile::OutputFile(const std::string& name) : name_(name) {
  if (name.empty()) raiseCondition(Condition::BadFileName);
  target_ = linkTarget(name);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) raiseCondition(Condition::PathFileAccessError, EISDIR);
    if (!S_ISREG(existing.st_mode))
      raiseCondition(Condition::PathFileAccessError, 0,
                     "Cannot write " + name + ": " + kNotRegular + ".");
    // A file the user may not write is not replaced, though the folder would allow it.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      const int err = errno;
      raiseCondition(fileCondition(err), err);
    }
    inPlace_ = existing.st_nlink > 1;
  }
  existed_ = exists;
  const std::string folder = folderOf(target_);
  const int fd = createTemporary(folder == "." ? std::string() : folder, tempName_);
  if (fd < 0) {
    const int err = openFailure(target_, errno);
    // A file the user may write in a folder where he may not create one (a
    // shared folder): the content is gathered in memory and written in place.
    if (exists && (err == EACCES || err == EPERM)) {
      inMemory_ = true;
      inPlace_ = true;
      return;
    }
    raiseCondition(fileCondition(err), err);
  }
  // The new file gets the old one's owner, group and permissions, or the
  // usual ones. Where the owner cannot be kept (another user's file), the
  // file is written in place instead, which keeps them all.
  mode_t mode;
  if (exists) {
    mode = existing.st_mode & 07777;
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
      inPlace_ = true;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  // Its access list and every other extended attribute too; where one cannot
  // be copied, the file is written in place, which keeps them all.
  if (exists && !inPlace_ && !copyExtendedAttributes(target_, fd)) inPlace_ = true;
  file_ = ::fdopen(fd, "w+b");
  if (file_ == nullptr) {
    const int err = errno;
    ::close(fd);
    ::unlink(tempName_.c_str());
    unregisterTemporary(tempName_);
    raiseCondition(fileCondition(err), err);
  }
}

OutputFile::~OutputFile() {
  discard();
}

void OutputFile::discard() {
  inMemory_ = false;
  memory_.clear();
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(tempName_.c_str());
    unregisterTemporary(tempName_);
  }
}

void OutputFile::write(std::string_view bytes) {
  if (inMemory_) {
    memory_.append(bytes);
    return;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    const int err = errno;
    discard();
    raiseCondition(fileCondition(err), err);
  }
}

void OutputFile::applyEnding(Ending ending) {
  switch (ending) {
    case Ending::None:
      break;
    case Ending::LineEnd:
      write("\r\n");
      column_ = 1;
      break;
    case Ending::Zone: {
      const int blanks = zonePadding(column_);
      write(std::string(static_cast<std::size_t>(blanks), ' '));
      column_ += blanks;
      break;
    }
  }
}

void OutputFile::printItem(std::string_view text, Ending ending) {
  write(text);
  column_ += static_cast<int>(utf8Length(text));
  applyEnding(ending);
}

std::string OutputFile::numberText(float value) const {
  return formatNumberReadingBack(value);
}

// The content, complete in the temporary file, is copied over the target's
// own bytes; should that fail, the old bytes are put back.
void OutputFile::replaceInPlace() {
  std::string content = std::move(memory_), old;
  const int target = ::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  int err = 0;
  if (target < 0 || (file_ != nullptr && !readAllFrom(::fileno(file_), content)) ||
      !readAllFrom(target, old)) {
    err = errno;
  } else {
    const SignalsHeld held;
    // The new content goes to a journal first, so that a kill in the middle
    // of the write leaves what completes it. Where no journal can be made
    // (a folder the user may not write), the file is written all the same.
    struct stat st {};
    RedoJournal journal;
    if (::fstat(target, &st) == 0) (void)journal.write(target_, st, content);
    if (!writeWholeAt(target, content, 0) ||
        ::ftruncate(target, static_cast<off_t>(content.size())) != 0 || ::fsync(target) != 0) {
      err = errno;
      writeWholeAt(target, old, 0);
      (void)::ftruncate(target, static_cast<off_t>(old.size()));
      ::fsync(target);
    } else {
      journal.finish();
    }
  }
  if (target >= 0) ::close(target);
  discard();
  if (err != 0) raiseCondition(fileCondition(err), err);
}

bool OutputFile::close(const std::function<bool()>& stillSafe) {
  if (inMemory_) {
    if (stillSafe && !stillSafe()) {
      discard();
      return false;
    }
    replaceInPlace();
    return true;
  }
  if (file_ == nullptr) return false;
  const bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  const int err = errno;
  if (!ok) {
    discard();
    raiseCondition(fileCondition(err), err);
  }
  if (stillSafe && !stillSafe()) {
    discard();
    return false;
  }
  if (inPlace_) {
    replaceInPlace();
    return true;
  }
  // The file is renamed while it is still open, so that its lock stays.
  if ((existed_ ? replaceName(tempName_, target_) : takeFreeName(tempName_, target_)) != 0) {
    const int renameErr = errno;
    if (renameErr == EEXIST && !existed_) {
      discard();
      return false;
    }
    discard();
    raiseCondition(fileCondition(renameErr), renameErr);
  }
  unregisterTemporary(tempName_);
  std::fclose(file_);
  file_ = nullptr;
  // Make the rename itself durable.
  const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void removeLiveTemporaryFile() noexcept {
  for (int i = 0; i < kTemporarySlots; ++i)
    if (gTemporaryInUse[i]) ::unlink(gTemporaryNames[i]);
}

int removeStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const std::string prefix = folder == "." ? std::string() : folderOf(folder + "/");
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view base = entry->d_name;
    if (base.size() != std::strlen(kTemporaryPrefix) + kTemporarySuffixLength ||
        base.substr(0, std::strlen(kTemporaryPrefix)) != kTemporaryPrefix)
      continue;
    const std::string name = prefix + std::string(base);
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Only our own regular files, and only when no instance holds them.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, name) && ::unlink(name.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

// ---- The file lock -----------------------------------------------------------

namespace {
std::chrono::milliseconds gLockPatience = std::chrono::seconds(2);
}  // namespace

std::chrono::milliseconds lockPatience() {
  return gLockPatience;
}

void setLockPatience(std::chrono::milliseconds patience) {
  gLockPatience = patience;
}

namespace {

// A write lock of the whole file, of this open file (not of the process, so
// that another handle of the file opened and closed meanwhile keeps it), which
// only a handle open for writing can take. Where there are no such locks (the
// browser's file system), flock.
bool lockForWriting(int fd) {
#if defined(F_OFD_SETLK)
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
#else
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}

}  // namespace

FileLock::FileLock(const std::string& fileName, std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const std::string target = linkTarget(fileName);
    fd_ = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return;  // nothing to lock, or nothing that can be written
    struct stat locked {};
    if (::fstat(fd_, &locked) != 0 || !S_ISREG(locked.st_mode)) return;
    if (!lockForWriting(fd_)) {
      if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR)
        return;  // a file system without locks
      ::close(fd_);
      fd_ = -1;
      if (std::chrono::steady_clock::now() > giveUp) {
        held_ = false;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    // The name may have been given to a new file while we waited.
    struct stat named {};
    if (::stat(target.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
        named.st_ino == locked.st_ino)
      return;
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

// ---- Reading -----------------------------------------------------------------

std::optional<std::string> readWholeFile(const std::string& name) {
  const int fd = openForReading(name);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      refuseReading(name, fileCondition(err), err);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // A file that grows while it is read is bounded all the same.
    if (bytes.size() > kMaxFileBytes) {
      ::close(fd);
      refuseReading(name, Condition::PathFileAccessError, 0, kTooLarge);
    }
  }
  ::close(fd);
  return bytes;
}

std::FILE* InputFile::open(const std::string& name) {
  const int fd = openForReading(name);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int err = errno;
    ::close(fd);
    refuseReading(name, fileCondition(err), err);
  }
  return file;
}

InputFile::InputFile(const std::string& name) : file_(open(name)), name_(name) {
  if (file_ == nullptr) raiseCondition(Condition::FileNotFound);
}

std::optional<InputFile> InputFile::openIfExists(const std::string& name) {
  std::FILE* file = open(name);
  if (file == nullptr) return std::nullopt;
  return InputFile(file, name);
}

InputFile::InputFile(InputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), name_(std::move(other.name_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    name_ = std::move(other.name_);
  }
  return *this;
}

InputFile::~InputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

int InputFile::peek() {
  const int c = std::getc(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

int InputFile::get() {
  return std::getc(file_);
}

bool InputFile::atEnd() {
  return peek() == EOF;
}

bool InputFile::atEndOfNumbers() {
  while (isSeparator(peek())) get();
  return peek() == EOF;
}

float InputFile::readNumber() {
  if (atEndOfNumbers()) raiseCondition(Condition::InputPastEnd);
  std::string token;
  while (peek() != EOF && !isSeparator(peek())) {
    if (token.size() == kMaxTokenLength)
      refuseReading(name_, Condition::TypeMismatch, 0, kTokenTooLong);
    token += static_cast<char>(get());
  }
  const ParsedNumber n = parseNumberField(token);
  if (n.status == ParseStatus::Overflow)
    refuseReading(name_, Condition::Overflow, 0, kNumberTooLarge);
  if (n.status != ParseStatus::Ok) raiseCondition(Condition::TypeMismatch);
  return n.value;
}

std::string InputFile::readLine() {
  if (atEnd()) raiseCondition(Condition::InputPastEnd);
  std::string line;
  for (int c = get(); c != EOF && c != '\n'; c = get()) {
    if (line.size() > kMaxLineLength)
      refuseReading(name_, Condition::PathFileAccessError, 0, kLineTooLong);
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace titralon
