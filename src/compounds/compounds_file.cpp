// Loading, saving and walking the chain of compounds files.
#include "compounds/compounds_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "shell/condition.h"
#include "shell/text_file.h"

namespace titralon::compounds {

namespace {

// The system's reason for a refused write, in words.
std::string reasonOf(const ConditionError& e) {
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

}  // namespace

bool CompoundRecord::contains(std::string_view text) const {
  for (const std::string& f : fields)
    if (!f.empty() && f.find(text) != std::string::npos) return true;
  return false;
}

LoadResult CompoundsFile::loadFile() {
  // The stamp is taken first: should the file change while it is read, the
  // next save sees a change rather than missing one.
  const FileStamp before = stampOf(name);
  std::optional<InputFile> in = InputFile::openIfExists(name);
  if (!in) {
    stamp_ = FileStamp{};
    return LoadResult::Missing;
  }
  stamp_ = before;
  records = {};
  // The first line is read unconditionally: a file without any line raises
  // InputPastEnd here.
  int lines = 0;
  do {
    record(lines / kFieldCount + 1).field(lines % kFieldCount + 1) = in->readLine();
    ++lines;
  } while (lines < kMaxLinesRead && !in->atEnd());
  count = lines / kFieldCount;
  // A compound cut short at the end is dropped.
  if (count < kFileCapacity) record(count + 1) = CompoundRecord{};
  return LoadResult::Loaded;
}

SaveResult CompoundsFile::saveFile(bool overwriteChanges) {
  if (!overwriteChanges && changedOnDisk()) return {SaveStatus::ChangedOnDisk, {}};
  FileStamp written = FileStamp::ofEmptyFile();
  try {
    OutputFile out(name);
    for (int n = 1; n <= count; ++n) {
      for (const std::string& f : record(n).fields) {
        out.printAsIs(f, Ending::LineEnd);
        written.append(f);
        written.append("\r\n");
      }
    }
    out.close();
  } catch (const ConditionError& e) {
    return {SaveStatus::Failed, reasonOf(e)};
  }
  stamp_ = written;
  return {SaveStatus::Saved, {}};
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
