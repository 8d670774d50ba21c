// SPDX-License-Identifier: MIT
// Loading, saving and walking the chain of compounds files.
#include "compounds/compounds_file.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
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

CompoundsFile::CompoundsFile(std::string name, std::string folder)
    : name_(std::move(name)), folder_(std::move(folder)) {}

std::string CompoundsFile::path() const {
  if (folder_.empty() || folder_ == ".") return name_;
  return folder_.back() == '/' ? folder_ + name_ : folder_ + '/' + name_;
}

int CompoundsFile::append(CompoundRecord compound) {
  assert(!full());
  records_[static_cast<std::size_t>(count_)] = std::move(compound);
  return ++count_;
}

namespace {

// Empties every position in place (no array of 60 compounds on the stack).
void emptyAll(std::array<CompoundRecord, kFileCapacity>& records) {
  for (CompoundRecord& r : records) r = CompoundRecord{};
}

}  // namespace

void CompoundsFile::reset(std::string name) {
  clear();
  name_ = std::move(name);
}

void CompoundsFile::clear() {
  emptyAll(records_);
  count_ = 0;
  stamp_ = FileStamp{};
  emptyAll(savedRecords_);
  savedCount_ = 0;
  untaken_.clear();
  untakenLines_ = 0;
}

LoadResult CompoundsFile::loadFile() {
  std::optional<std::string> bytes;
  try {
    bytes = readWholeFile(path());
  } catch (ConditionError& e) {
    // The file is named as the chain names it, wherever its folder is.
    const std::string where = "Cannot read " + path() + ":";
    if (path() != name_ && e.message.starts_with(where))
      e.message.replace(0, where.size(), "Cannot read " + name_ + ":");
    throw;
  }
  if (!bytes) {
    // Nothing on disk: every compound held is one to write.
    stamp_ = FileStamp{};
    emptyAll(savedRecords_);
    savedCount_ = 0;
    untaken_.clear();
    untakenLines_ = 0;
    return LoadResult::Missing;
  }
  if (bytes->empty()) {
    clear();
    stamp_ = stampOfBytes(*bytes);
    return LoadResult::Empty;
  }
  takeLines(*bytes);
  stamp_ = stampOfBytes(*bytes);
  savedRecords_ = records_;
  savedCount_ = count_;
  return LoadResult::Loaded;
}

void CompoundsFile::loadWhatTheDiskHolds() {
  if (loadFile() == LoadResult::Missing) clear();
}

void CompoundsFile::takeLines(const std::string& bytes) {
  emptyAll(records_);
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
                     "Cannot read " + name_ + ": A line longer than " +
                         std::to_string(kMaxLineLength) + " characters.");
    record(lines / kFieldCount + 1).field(lines % kFieldCount + 1) = bytes.substr(pos, end - pos);
    ++lines;
    pos = next;
    if (lines % kFieldCount == 0) wholeEnd = pos;
  }
  count_ = lines / kFieldCount;
  // A compound cut short at the end is not one: its lines stay with the rest.
  if (count_ < kFileCapacity) record(count_ + 1) = CompoundRecord{};
  untaken_ = bytes.substr(wholeEnd);
  untakenLines_ = 0;
  for (std::size_t i = 0; i < untaken_.size(); ++i)
    if (untaken_[i] == '\n' || i + 1 == untaken_.size()) ++untakenLines_;
}

bool CompoundsFile::changed() const {
  if (count_ != savedCount_) return true;
  for (int n = 1; n <= count_; ++n)
    if (record(n) != savedRecords_[static_cast<std::size_t>(n - 1)]) return true;
  return false;
}

SaveResult CompoundsFile::saveFile(bool overwriteChanges) {
  if (!changed()) return {SaveStatus::Saved, {}};
  std::string content;
  for (int n = 1; n <= count_; ++n)
    for (const std::string& f : record(n).fields) content.append(f).append("\r\n");
  content += untaken_;
  try {
    const FileLock lock(path());
    if (!lock.held()) return {SaveStatus::Busy, "another program is saving it"};
    if (!overwriteChanges && changedOnDisk()) return {SaveStatus::ChangedOnDisk, {}};
    OutputFile out(path());
    out.printAsIs(content);
    // Asked again at the last moment: a writer that takes no lock (an editor)
    // may have written the file meanwhile.
    if (!out.close([&] { return overwriteChanges || !changedOnDisk(); }))
      return {SaveStatus::ChangedOnDisk, {}};
  } catch (const ConditionError& e) {
    return {SaveStatus::Failed, fileReason(e)};
  }
  stamp_ = stampOfBytes(content);
  savedRecords_ = records_;
  savedCount_ = count_;
  return {SaveStatus::Saved, {}};
}

SaveResult CompoundsFile::saveAddingToDisk() {
  for (;;) {
    SaveResult result = saveFile();
    if (result.status != SaveStatus::ChangedOnDisk) return result;
    if (reloadAndAddOurs() == MergeResult::NoRoom)
      return {SaveStatus::Failed, name_ + " has no room for them on disk"};
  }
}

MergeResult CompoundsFile::reloadAndAddOurs(std::vector<CompoundRecord>* overflow) {
  // Removed or emptied on disk: ours go into the empty file.
  const auto diskFile = std::make_unique<CompoundsFile>(name_, folder_);
  CompoundsFile& disk = *diskFile;
  disk.loadWhatTheDiskHolds();
  std::array<bool, kFileCapacity> taken{};  // positions of the disk file given our edit
  std::vector<CompoundRecord> added;
  for (int n = 1; n <= count_; ++n) {
    if (n <= savedCount_ && record(n) == savedRecords_[static_cast<std::size_t>(n - 1)]) continue;
    if (n <= savedCount_) {
      // Edited: where the disk file still holds the compound as it was
      // (at its place first), ours replaces it.
      const CompoundRecord& was = savedRecords_[static_cast<std::size_t>(n - 1)];
      int at = 0;
      if (n <= disk.count_ && !taken[static_cast<std::size_t>(n - 1)] && disk.record(n) == was)
        at = n;
      for (int j = 1; at == 0 && j <= disk.count_; ++j)
        if (!taken[static_cast<std::size_t>(j - 1)] && disk.record(j) == was) at = j;
      if (at != 0) {
        taken[static_cast<std::size_t>(at - 1)] = true;
        disk.record(at) = record(n);
        continue;
      }
    }
    added.push_back(record(n));
  }
  const std::size_t room = static_cast<std::size_t>(kFileCapacity - disk.count_);
  if (added.size() > room) {
    if (overflow == nullptr) return MergeResult::NoRoom;
    overflow->assign(std::make_move_iterator(added.begin() + static_cast<std::ptrdiff_t>(room)),
                     std::make_move_iterator(added.end()));
    added.resize(room);
  }
  for (CompoundRecord& r : added) disk.append(std::move(r));
  *this = std::move(disk);
  return MergeResult::Merged;
}

void CompoundsFile::dropChanges() {
  records_ = savedRecords_;
  count_ = savedCount_;
}

void CompoundsFile::keepDiskVersion() {
  // Removed or emptied on disk: kept, it is an empty file.
  loadWhatTheDiskHolds();
}

LoadResult CompoundsFile::nextFile() {
  if (!full()) return LoadResult::Loaded;
  name_ = nextName();
  clear();
  return loadFile();
}

void CompoundsFile::startNewFile() {
  clear();
  count_ = 1;
}

std::string CompoundsFile::nextName() const {
  // The number before the first ".", as far as it is made of digits.
  long long number = 0;
  for (char c : std::string_view(name_).substr(0, name_.find('.'))) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return std::to_string(number + 1) + ".cpd";
}

}  // namespace titralon::compounds
