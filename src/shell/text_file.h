#pragma once

// Text files written by the printing rules, and read back line by line.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/condition.h"
#include "shell/printing.h"

namespace titralon {

// A text file being written, by the console's printing rules (Printer) with a
// column counter of its own: numbers in the standard format with one blank
// after, print zones always padded (nothing wraps), CR LF line ends. The content
// goes to a temporary file in the same folder that replaces the named file
// only when close() has flushed it to disk, so a failure or a crash never
// leaves a half-written file. A file abandoned without close() is discarded.
class OutputFile : public Printer {
 public:
  // Starts writing the named file (created, or replaced on close). A name that
  // cannot be written raises its file condition.
  explicit OutputFile(const std::string& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Flushes to disk and puts the file in place; a failure (a full disk)
  // raises its condition and leaves the old file as it was.
  void close();

  int column() const { return column_; }

 private:
  void printItem(std::string_view text, Ending ending) override;
  // As many digits as the number needs to read back as the same value.
  std::string numberText(float value) const override;
  void write(std::string_view bytes);
  void applyEnding(Ending ending);
  void discard();

  std::string name_;
  std::string tempName_;
  std::FILE* file_ = nullptr;
  int column_ = 1;
};

// A text file being read: numbers one after the other (blanks, commas and
// line ends separate them), or whole lines (CR LF and LF alike). Opening a
// file that does not exist raises FileNotFound, a folder or a file that
// cannot be read its file condition; reading past the last value raises
// InputPastEnd.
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
  // single-precision range Overflow.
  float readNumber();
  std::string readLine();

 private:
  explicit InputFile(std::FILE* file) : file_(file) {}
  // Opens the file; nothing when it does not exist.
  static std::FILE* open(const std::string& name);
  int peek();
  int get();
  std::FILE* file_ = nullptr;
};

// The condition for a failed file operation with this errno value.
Condition fileCondition(int errnoValue);

}  // namespace titralon
