// SPDX-License-Identifier: MIT
#pragma once

// Text files written by the printing rules, and read back line by line.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/condition.h"
#include "shell/printing.h"

namespace titralon {

// What is read of a file at most: a larger file is refused whole, never read
// in part (and then written back shorter).
inline constexpr std::uint64_t kMaxFileBytes = 16u << 20;  // 16 MB
// The longest line of a file that is read, and the longest number token.
inline constexpr std::size_t kMaxLineLength = 65536;
inline constexpr std::size_t kMaxTokenLength = 255;

// A text file being written, by the console's printing rules (Printer) with a
// column counter of its own: numbers in the standard format with one blank
// after, print zones always padded (nothing wraps), CR LF line ends. The content
// goes to a temporary file in the folder of the file it replaces, which takes
// the named file's place only when close() has flushed it to disk, so a
// failure or a crash never leaves a half-written file. A file abandoned
// without close() is discarded.
//
// As careful editors do: a name that is a symbolic link is written through
// (the file it points to is replaced, in its own folder, and the link stays);
// the new file takes over the old one's owner, group, mode and extended
// attributes (its access list among them); a file with more than one hard
// link, or whose owner, group or attributes the new file could not take
// over, or in a folder where no temporary file can be made,
// is written in place (the complete content first, then through a redo
// journal over the old bytes, with the old bytes put back should that
// fail), so that the links stay one file and the owner stays; a file the user may not write, a
// folder and anything that is not a regular file are refused.
class OutputFile : public Printer {
 public:
  // Starts writing the named file (created, or replaced on close). A name that
  // cannot be written raises its file condition.
  explicit OutputFile(const std::string& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Flushes to disk and puts the file in place; a failure (a full disk)
  // raises its condition and leaves the old file as it was. When given,
  // `stillSafe` is asked last, just before the file is replaced: when it
  // says no, nothing is replaced and close() is false. A file that did not
  // exist when writing began never replaces one made meanwhile under its
  // name: close() is false then too.
  bool close(const std::function<bool()>& stillSafe = {});

  int column() const { return column_; }
  // The file that is replaced: the name, or where its symbolic links lead.
  const std::string& target() const { return target_; }

 private:
  void printItem(std::string_view text, Ending ending) override;
  // As many digits as the number needs to read back as the same value.
  std::string numberText(float value) const override;
  void write(std::string_view bytes);
  void applyEnding(Ending ending);
  void discard();
  void replaceInPlace();

  std::string name_;
  std::string target_;
  std::string tempName_;
  std::FILE* file_ = nullptr;
  bool inPlace_ = false;
  bool existed_ = false;   // the target was there when writing began
  bool inMemory_ = false;  // no temporary file could be made: the content is in memory_
  std::string memory_;
  int column_ = 1;
};

// A text file being read: numbers one after the other (blanks, commas and
// line ends separate them), or whole lines (CR LF and LF alike). Opening a
// file that does not exist raises FileNotFound. The file is opened without
// waiting (a FIFO never blocks); a folder, anything that is not a regular
// file, a file larger than kMaxFileBytes and one that cannot be read raise
// their file condition with a message that names the file and the reason;
// so do a line longer than kMaxLineLength and a number token longer than
// kMaxTokenLength. Reading past the last value raises InputPastEnd.
class InputFile {
 public:
  explicit InputFile(const std::string& name);
  // The file, or nothing when it does not exist; every other failure to open
  // it raises its file condition as the constructor does.
  static std::optional<InputFile> openIfExists(const std::string& name);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // True when nothing but separators is left for readNumber, or nothing at
  // all for readLine.
  bool atEndOfNumbers();
  bool atEnd();
  // The next number, read as a typed number field is (so every number the
  // printing writes reads back, and &H/&O integers too). A token that is not
  // a number ("abc", "12abc") raises TypeMismatch, one past the
  // single-precision range Overflow (with a message naming the file).
  float readNumber();
  std::string readLine();

 private:
  InputFile(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  // Opens the file; nothing when it does not exist.
  static std::FILE* open(const std::string& name);
  int peek();
  int get();
  std::FILE* file_ = nullptr;
  std::string name_;
};

// The whole named file, read at once under the same rules as InputFile
// (nothing when it does not exist).
std::optional<std::string> readWholeFile(const std::string& name);

// The condition for a failed file operation with this errno value.
Condition fileCondition(int errnoValue);

// Why a file operation failed, in words: the message's reason, the system's
// reason, or the condition's.
std::string fileReason(const ConditionError& e);

// How long a save waits for the lock another instance holds before it gives
// up: the screens then ask whether to wait again, the command line fails.
// Two seconds unless set.
std::chrono::milliseconds lockPatience();
void setLockPatience(std::chrono::milliseconds patience);

// Holds the lock of the named file (where its symbolic links lead) for as
// long as it lives, so that two instances of the program never check and
// replace it at the same time. The lock is an advisory write lock of the
// file opened for writing, which only who may write the file can take;
// once taken, the name is checked to still name the locked file (a save
// that renamed a new file into its place makes another one) and the lock is
// taken again if not. A file that does not exist needs no lock: a new file
// never takes the place of one created meanwhile (see OutputFile::close).
// A name that cannot be opened for writing at all (a folder, a file the user
// may not write) is not locked: writing it fails on its own.
class FileLock {
 public:
  explicit FileLock(const std::string& fileName,
                    std::chrono::milliseconds patience = lockPatience());
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when another instance held the lock for all of the patience:
  // then nothing may be written.
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = true;
};

// Where the named file's symbolic links lead (the name itself when it is
// not a link, or when the file it names does not exist yet). A link in a
// sticky folder that everyone may write, owned by neither the user nor the
// folder's owner, is not followed, as the kernel's protected_symlinks rule
// has it: PermissionDenied, with a message that names the file.
std::string linkTarget(const std::string& name);

// Removes the temporary file being written, if any. Safe in a signal handler.
void removeLiveTemporaryFile() noexcept;

// Removes this user's temporary files of the program in the folder that no
// running instance holds any more (left by a kill or a crash); returns how
// many. Every other file is left alone.
int removeStaleTemporaryFiles(const std::string& folder = ".");

}  // namespace titralon
