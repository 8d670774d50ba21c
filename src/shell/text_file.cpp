// Text files written by the printing rules, and read back line by line.
#include "shell/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "shell/condition.h"
#include "shell/input_fields.h"
#include "shell/number_format.h"
#include "shell/utf8.h"

namespace titralon {

namespace {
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

OutputFile::OutputFile(const std::string& name) : name_(name) {
  if (name.empty()) raiseCondition(Condition::BadFileName);
  struct stat existing {};
  if (::stat(name.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
    raiseCondition(Condition::PathFileAccessError, EISDIR);
  const std::string folder = folderOf(name);
  tempName_ = (folder == "." ? std::string() : folder) + ".titralon-XXXXXX";
  const int fd = ::mkstemp(tempName_.data());
  if (fd < 0) {
    const int err = openFailure(name, errno);
    raiseCondition(fileCondition(err), err);
  }
  // The new file gets the old one's permissions, or the usual ones.
  mode_t mode;
  if (::stat(name.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int err = errno;
    ::close(fd);
    ::unlink(tempName_.c_str());
    raiseCondition(fileCondition(err), err);
  }
}

OutputFile::~OutputFile() {
  discard();
}

void OutputFile::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(tempName_.c_str());
  }
}

void OutputFile::write(std::string_view bytes) {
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

void OutputFile::close() {
  if (file_ == nullptr) return;
  const bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  const int err = errno;
  if (!ok) {
    discard();
    raiseCondition(fileCondition(err), err);
  }
  std::fclose(file_);
  file_ = nullptr;
  if (::rename(tempName_.c_str(), name_.c_str()) != 0) {
    const int renameErr = errno;
    ::unlink(tempName_.c_str());
    raiseCondition(fileCondition(renameErr), renameErr);
  }
  // Make the rename itself durable.
  const int dir = ::open(folderOf(name_).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::FILE* InputFile::open(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    const int err = openFailure(name, errno);
    if (err == ENOENT) return nullptr;
    raiseCondition(fileCondition(err), err);
  }
  // A folder opens like a file but reads as nothing.
  struct stat opened {};
  if (::fstat(::fileno(file), &opened) == 0 && S_ISDIR(opened.st_mode)) {
    std::fclose(file);
    raiseCondition(Condition::PathFileAccessError, EISDIR);
  }
  return file;
}

InputFile::InputFile(const std::string& name) : file_(open(name)) {
  if (file_ == nullptr) raiseCondition(Condition::FileNotFound);
}

std::optional<InputFile> InputFile::openIfExists(const std::string& name) {
  std::FILE* file = open(name);
  if (file == nullptr) return std::nullopt;
  return InputFile(file);
}

InputFile::InputFile(InputFile&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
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
  while (peek() != EOF && !isSeparator(peek())) token += static_cast<char>(get());
  const ParsedNumber n = parseNumberField(token);
  if (n.status == ParseStatus::Overflow) raiseCondition(Condition::Overflow);
  if (n.status != ParseStatus::Ok) raiseCondition(Condition::TypeMismatch);
  return n.value;
}

std::string InputFile::readLine() {
  if (atEnd()) raiseCondition(Condition::InputPastEnd);
  std::string line;
  for (int c = get(); c != EOF && c != '\n'; c = get()) line += static_cast<char>(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace titralon
