// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace titralon::fuzz {

namespace {
// Stays empty until the folder is both made and entered; removeScratch deletes nothing while it is
// empty.
std::filesystem::path gScratch;
void removeScratch() {
  std::error_code ignored;
  if (!gScratch.empty()) std::filesystem::remove_all(gScratch, ignored);
}
}  // namespace

void checkFailed(const char* what, const char* file, int line, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, what, detail.c_str());
  // Raises SIGABRT, which libFuzzer takes as a crash on the current input.
  std::abort();
}

void enterScratchFolder() {
  // Memory-backed when the system has it: saves flush to disk, which would
  // otherwise set the pace.
  std::error_code ec;
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
          ? std::filesystem::path("/dev/shm")
          : std::filesystem::temp_directory_path();
  std::string pattern = (base / "titralon-fuzz-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so from here pattern holds the real folder name that
  // chdir and gScratch need.
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("scratch folder");
    std::exit(1);
  }
  gScratch = pattern;
  std::atexit(removeScratch);
}

// Works on whatever folder is current, subfolders included, so enterScratchFolder must have run
// first or the caller's own files go.
void emptyCurrentFolder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

std::string controlCharacterIn(const Grid& grid) {
  for (int row = 1; row <= Grid::kRows; ++row) {
    for (int col = 1; col <= Grid::kCols; ++col) {
      const char32_t ch = grid.at(row, col).ch;
      // C1 controls (0x80 to 0x9F) pass. An ESC, 0x1B, at row 2, column 5 gives "row 2, column 5:
      // U+001B".
      if (ch < 0x20 || ch == 0x7F) {
        char text[64];
        std::snprintf(text, sizeof text, "row %d, column %d: U+%04X", row, col,
                      static_cast<unsigned>(ch));
        return text;
      }
    }
  }
  return {};
}

}  // namespace titralon::fuzz
