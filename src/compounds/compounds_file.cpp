// SPDX-License-Identifier: MIT
// Loading, saving and walking the chain of compounds files.
#include "compounds/compounds_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "shell/condition.h"
#include "shell/text_file.h"

namespace titralon::compounds {

bool CompoundRecord::contains(std::string_view text) const {
  for (const std::string& f : fields)
    if (!f.empty() && f.find(text) != std::string::npos) return true;
  return false;
}

LoadResult CompoundsFile::loadFile() {
  const std::optional<std::string> bytes = readWholeFile(name);
  if (!bytes) {
    // Nothing on disk: every compound held is one to write.
    stamp_ = FileStamp{};
    savedRecords_ = {};
    savedCount_ = 0;
    untaken_.clear();
    untakenLines_ = 0;
    return LoadResult::Missing;
  }
  // The first line is read unconditionally: a file without any line raises
  // InputPastEnd here.
  if (bytes->empty()) raiseCondition(Condition::InputPastEnd);
  takeLines(*bytes);
  stamp_ = stampOfBytes(*bytes);
  savedRecords_ = records;
  savedCount_ = count;
  return LoadResult::Loaded;
}

void CompoundsFile::takeLines(const std::string& bytes) {
  records = {};
  std::size_t pos = 0;
  std::size_t wholeEnd = 0;  // just after the last whole compound
  int lines = 0;
  while (pos < bytes.size() && lines < kMaxLinesRead) {
    std::size_t end = bytes.find('\n', pos);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    if (end > pos && bytes[end - 1] == '\r') --end;
    if (end - pos > kMaxLineLength)
      raiseCondition(Condition::PathFileAccessError, 0,
                     "Cannot read " + name + ": A line longer than " +
                         std::to_string(kMaxLineLength) + " characters.");
    record(lines / kFieldCount + 1).field(lines % kFieldCount + 1) = bytes.substr(pos, end - pos);
    ++lines;
    pos = next;
    if (lines % kFieldCount == 0) wholeEnd = pos;
  }
  count = lines / kFieldCount;
  // A compound cut short at the end is not one: its lines stay with the rest.
  if (count < kFileCapacity) record(count + 1) = CompoundRecord{};
  untaken_ = bytes.substr(wholeEnd);
  untakenLines_ = 0;
  for (std::size_t i = 0; i < untaken_.size(); ++i)
    if (untaken_[i] == '\n' || i + 1 == untaken_.size()) ++untakenLines_;
}

bool CompoundsFile::changed() const {
  if (count != savedCount_) return true;
  for (int n = 1; n <= count; ++n)
    if (record(n) != savedRecords_[static_cast<std::size_t>(n - 1)]) return true;
  return false;
}

SaveResult CompoundsFile::saveFile(bool overwriteChanges) {
  if (!changed()) return {SaveStatus::Saved, {}};
  std::string content;
  for (int n = 1; n <= count; ++n)
    for (const std::string& f : record(n).fields) content.append(f).append("\r\n");
  content += untaken_;
  const FileLock lock(name);
  if (!lock.held()) return {SaveStatus::Busy, "another program is saving it"};
  if (!overwriteChanges && changedOnDisk()) return {SaveStatus::ChangedOnDisk, {}};
  try {
    OutputFile out(name);
    out.printAsIs(content);
    // Asked again at the last moment: a writer that takes no lock (an editor)
    // may have written the file meanwhile.
    if (!out.close([&] { return overwriteChanges || !changedOnDisk(); }))
      return {SaveStatus::ChangedOnDisk, {}};
  } catch (const ConditionError& e) {
    return {SaveStatus::Failed, fileReason(e)};
  }
  stamp_ = stampOfBytes(content);
  savedRecords_ = records;
  savedCount_ = count;
  return {SaveStatus::Saved, {}};
}

SaveResult CompoundsFile::saveAddingToDisk() {
  for (;;) {
    SaveResult result = saveFile();
    if (result.status != SaveStatus::ChangedOnDisk) return result;
    if (reloadAndAddOurs() == MergeResult::NoRoom)
      return {SaveStatus::Failed, name + " has no room for them on disk"};
  }
}

MergeResult CompoundsFile::reloadAndAddOurs() {
  CompoundsFile disk;
  disk.name = name;
  try {
    if (disk.loadFile() == LoadResult::Missing) disk.count = 0;
  } catch (const ConditionError& e) {
    // Emptied on disk: ours go into the empty file.
    if (e.condition != Condition::InputPastEnd) throw;
    disk.stamp_ = stampOf(name);
  }
  std::array<bool, kFileCapacity> taken{};  // positions of the disk file given our edit
  std::vector<CompoundRecord> added;
  for (int n = 1; n <= count; ++n) {
    if (n <= savedCount_ && record(n) == savedRecords_[static_cast<std::size_t>(n - 1)]) continue;
    if (n <= savedCount_) {
      // Edited: where the disk file still holds the compound as it was
      // (at its place first), ours replaces it.
      const CompoundRecord& was = savedRecords_[static_cast<std::size_t>(n - 1)];
      int at = 0;
      if (n <= disk.count && !taken[static_cast<std::size_t>(n - 1)] && disk.record(n) == was)
        at = n;
      for (int j = 1; at == 0 && j <= disk.count; ++j)
        if (!taken[static_cast<std::size_t>(j - 1)] && disk.record(j) == was) at = j;
      if (at != 0) {
        taken[static_cast<std::size_t>(at - 1)] = true;
        disk.record(at) = record(n);
        continue;
      }
    }
    added.push_back(record(n));
  }
  if (disk.count + static_cast<int>(added.size()) > kFileCapacity) return MergeResult::NoRoom;
  for (CompoundRecord& r : added) disk.record(++disk.count) = std::move(r);
  const int keepCurrent = current;
  *this = std::move(disk);
  current = keepCurrent > count ? count : keepCurrent;
  return MergeResult::Merged;
}

void CompoundsFile::dropChanges() {
  records = savedRecords_;
  count = savedCount_;
  if (current > count) current = count;
}

void CompoundsFile::keepDiskVersion() {
  bool empty = false;
  try {
    empty = loadFile() == LoadResult::Missing;
  } catch (const ConditionError& e) {
    if (e.condition != Condition::InputPastEnd) throw;
    empty = true;  // emptied on disk
    stamp_ = stampOf(name);
  }
  if (empty) {
    records = {};
    count = 0;
    savedRecords_ = records;
    savedCount_ = 0;
  }
  if (current > count) current = count;
}

LoadResult CompoundsFile::nextFile() {
  if (!full()) return LoadResult::Loaded;
  name = nextName();
  records = {};
  return loadFile();
}

void CompoundsFile::startNewFile() {
  count = 1;
  current = 1;
  record(1) = CompoundRecord{};
  stamp_ = FileStamp{};
  savedRecords_ = {};
  savedCount_ = 0;
  untaken_.clear();
  untakenLines_ = 0;
}

std::string CompoundsFile::nextName() const {
  // The number before the first ".", as far as it is made of digits.
  long long number = 0;
  for (char c : std::string_view(name).substr(0, name.find('.'))) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return std::to_string(number + 1) + ".cpd";
}

}  // namespace titralon::compounds
