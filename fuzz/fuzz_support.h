// SPDX-License-Identifier: MIT
#pragma once

// Shared pieces of the fuzz targets: checks that stop the run with the input
// kept, a reader of the fuzz input, and a scratch folder for targets whose
// code reads and writes files in the current folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/grid.h"

namespace titralon::fuzz {

// Stops the run: libFuzzer keeps the input that broke the check.
[[noreturn]] void checkFailed(const char* what, const char* file, int line,
                              const std::string& detail);

// Reads the fuzz input front to back; past the end every byte is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::size_t left() const { return empty() ? 0 : size_ - pos_; }
  std::uint8_t take() { return empty() ? 0 : data_[pos_++]; }
  // The rest of the input as text.
  std::string_view rest() {
    std::string_view r(reinterpret_cast<const char*>(data_) + pos_, left());
    pos_ = size_;
    return r;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Moves into a fresh folder of its own under the system's temporary folder,
// removed again when the process exits.
void enterScratchFolder();
// Removes every file of the current folder (the scratch folder).
void emptyCurrentFolder();

// The first cell of the grid that holds a C0 control character or DEL, as
// "row R, column C: U+XXXX"; empty when every cell is printable.
std::string controlCharacterIn(const Grid& grid);

}  // namespace titralon::fuzz

#define FUZZ_CHECK(cond, detail) \
  ((cond) ? (void)0 : ::titralon::fuzz::checkFailed(#cond, __FILE__, __LINE__, (detail)))
