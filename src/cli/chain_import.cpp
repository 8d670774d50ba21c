// SPDX-License-Identifier: MIT
// Adding the rows of an import to the end of a compounds chain: every file
// of it saved, or none.
#include "cli/chain_import.h"

#include <unistd.h>

#include <optional>
#include <utility>

#include "cli/compound_rows.h"
#include "cli/output.h"
#include "compounds/chain.h"
#include "compounds/compounds_file.h"
#include "shell/condition.h"
#include "shell/file_stamp.h"
#include "shell/text_file.h"

namespace titralon::cli {

namespace {

using compounds::CompoundRecord;
using compounds::CompoundsFile;
using compounds::kFieldCount;

// One file the import saved: enough to take our compounds out again.
struct Saved {
  std::string path;
  FileStamp stamp;  // the file as the import left it
  int ours = 0;     // our compounds, the last whole ones of the file
  bool created = false;
};

// A file of the chain that holds no line at all.
[[noreturn]] void refuseEmptyFile() {
  raiseCondition(Condition::InputPastEnd);
}

// Takes our compounds out of the file again, when it is still as the import
// left it: the bytes without our compounds' lines (the file removed when it
// was the import's own and nothing else is left). False when it was written
// since, or cannot be.
bool takeBack(const Saved& s) {
  try {
    const FileLock lock(s.path);
    if (!lock.held()) return false;
    const std::optional<std::string> bytes = readWholeFile(s.path);
    if (!bytes || stampOfBytes(*bytes) != s.stamp) return false;
    // Where each line starts, as the compounds file splits its lines.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < bytes->size(); ++i)
      if ((*bytes)[i] == '\n' && i + 1 < bytes->size()) starts.push_back(i + 1);
    starts.push_back(bytes->size());
    const std::size_t lines = std::min<std::size_t>(starts.size() - 1, compounds::kMaxLinesRead);
    const std::size_t whole = lines / kFieldCount;
    if (whole < static_cast<std::size_t>(s.ours)) return false;
    const std::size_t from = starts[(whole - static_cast<std::size_t>(s.ours)) * kFieldCount];
    const std::size_t to = starts[whole * kFieldCount];
    const std::string kept = bytes->substr(0, from) + bytes->substr(to);
    if (kept.empty() && s.created) return ::unlink(s.path.c_str()) == 0;
    OutputFile out(s.path);
    out.printAsIs(kept);
    return out.close([&] { return stampOf(s.path) == s.stamp; });
  } catch (const ConditionError&) {
    return false;
  }
}

// Takes back every file saved, the last first, and fails with the message,
// saying what became of the import.
[[noreturn]] void takeBackAll(const std::vector<Saved>& saved, std::string message) {
  if (saved.empty()) failInput(message);
  if (!message.empty() && message.back() == '.') message.pop_back();
  std::string kept;
  for (auto s = saved.rbegin(); s != saved.rend(); ++s)
    if (!takeBack(*s)) kept += (kept.empty() ? "" : ", ") + s->path;
  if (kept.empty()) failInput(message + " (nothing of the import was kept)");
  failInput(message + " (" + kept +
            " written since by another program: the import's compounds stay there)");
}

}  // namespace

std::vector<Placed> importIntoChain(CompoundRows& rows, compounds::Chain& chain) {
  std::vector<Placed> placed;
  std::vector<Saved> saved;
  try {
    if (chain.start() == compounds::LoadResult::Empty) refuseEmptyFile();
    const CompoundsFile& file = chain.file();
    CompoundRecord compound;
    bool more = rows.next(compound);
    while (more) {
      if (chain.append(std::move(compound)) == 0) refuseEmptyFile();
      int here = 1;
      // A compound read when the file is full goes to the next one.
      while ((more = rows.next(compound)) && !file.full()) {
        chain.append(std::move(compound));
        ++here;
      }
      const bool created = !stampOf(chain.file().path()).exists;
      const compounds::SaveResult result = chain.file().saveAddingToDisk();
      if (result.status != compounds::SaveStatus::Saved)
        failInput(file.name() + " could not be written: " + result.reason);
      saved.push_back({chain.file().path(), stampOf(chain.file().path()), here, created});
      // Ours are the last of the file, after what another instance may have added.
      placed.push_back({file.name(), file.count() - here + 1, here});
    }
  } catch (const InputError& e) {
    takeBackAll(saved, e.message);
  } catch (const ConditionError& e) {
    takeBackAll(saved, conditionMessage(e));
  }
  return placed;
}

}  // namespace titralon::cli
