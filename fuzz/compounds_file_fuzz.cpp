// SPDX-License-Identifier: MIT
// The compounds file loader on any bytes. A file with at least one line
// loads: line n of the file (CR LF or LF, a last line without a line end
// too) is field n of the compounds in order, byte for byte, up to 900 lines;
// the lines that make no whole compound are not read; an empty file is
// input past the end. Saved unchanged, the file is not written; saved with
// a field changed, it holds the compounds' lines with CR LF and then the
// lines not read, byte for byte, and loads again as the same records.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compounds/compounds_file.h"
#include "fuzz_support.h"
#include "shell/condition.h"

namespace c = titralon::compounds;

namespace {

const char* kName = "fuzz.cpd";

std::string readAll(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines: split at LF, one CR before it dropped; a last piece
// without LF is a line when it is not empty.
std::vector<std::string> linesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t lf = bytes.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    std::string line(bytes.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  titralon::fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(kName, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(size));
  c::CompoundsFile file(kName);
  c::LoadResult loaded = c::LoadResult::Missing;
  try {
    loaded = file.loadFile();
  } catch (const titralon::ConditionError& e) {
    FUZZ_CHECK(false, "load raised condition " + std::to_string(e.number()));
  }
  FUZZ_CHECK(loaded != c::LoadResult::Missing, "an existing file counts as missing");
  FUZZ_CHECK((loaded == c::LoadResult::Empty) == (size == 0),
             "a file of " + std::to_string(size) + " bytes is empty, or an empty one is not");
  if (size == 0) return 0;

  std::vector<std::string> lines = linesOf(bytes);
  if (lines.size() > static_cast<std::size_t>(c::kMaxLinesRead)) lines.resize(c::kMaxLinesRead);
  const int count = static_cast<int>(lines.size()) / c::kFieldCount;
  FUZZ_CHECK(file.count() == count,
             "count " + std::to_string(file.count()) + ", expected " + std::to_string(count));
  std::string saved;
  std::size_t wholeEnd = 0;  // where the bytes of the last whole compound end
  for (int line = 0; line < count * c::kFieldCount; ++line) {
    const std::size_t lf = bytes.find('\n', wholeEnd);
    wholeEnd = lf == std::string_view::npos ? bytes.size() : lf + 1;
  }
  for (int n = 1; n <= c::kFileCapacity; ++n) {
    for (int f = 1; f <= c::kFieldCount; ++f) {
      const std::size_t line = static_cast<std::size_t>((n - 1) * c::kFieldCount + f - 1);
      const std::string expected = n <= count ? lines[line] : std::string();
      FUZZ_CHECK(file.record(n).field(f) == expected,
                 "compound " + std::to_string(n) + " field " + std::to_string(f));
      if (n <= count) saved += expected + "\r\n";
    }
  }

  FUZZ_CHECK(file.saveFile().status == c::SaveStatus::Saved, "unchanged, the save was refused");
  FUZZ_CHECK(readAll(kName) == bytes, "unchanged, the file was written");
  if (count == 0) return 0;
  // The first field changed to a marker and back: written twice, the lines
  // are the lines read, and the rest of the file is as it was.
  const std::string first = file.record(1).field(1);
  file.record(1).field(1) = first + "#";
  const c::SaveResult result = file.saveFile();
  FUZZ_CHECK(result.status == c::SaveStatus::Saved, "save refused: " + result.reason);
  file.record(1).field(1) = first;
  FUZZ_CHECK(file.saveFile().status == c::SaveStatus::Saved, "save refused");
  saved += std::string(bytes.substr(wholeEnd));
  FUZZ_CHECK(readAll(kName) == saved, "the saved file is not the lines read and the rest");
  c::CompoundsFile again(kName);
  FUZZ_CHECK(again.loadFile() == c::LoadResult::Loaded, "the saved file is missing");
  bool same = again.count() == file.count();
  for (int n = 1; same && n <= c::kFileCapacity; ++n) same = again.record(n) == file.record(n);
  FUZZ_CHECK(same, "loaded again, the records differ");
  return 0;
}
