// SPDX-License-Identifier: MIT
// Reading and writing data-point files.
#include "points/point_file.h"

#include <filesystem>

#include "shell/condition.h"
#include "shell/text_file.h"

namespace titralon::points {

// Writes a point set to a text file and reads it back in the same order, reaching the two columns
// through the variant's member pointers, so one loop in each direction serves every use. A save
// can be preceded by whatSavingOverwrites, which compares the file on disk with the stamp kept
// from loading; savePointFile repeats such a comparison itself when given an expected stamp.
bool savePointFile(const std::string& name, const PointSet& points, const PointSetVariant& variant,
                   const std::optional<FileStamp>& expected) {
  // Declared before the output file, so it is destroyed after it and the lock outlasts the
  // replacement.
  const FileLock lock(name);
  if (!lock.held())
    raiseCondition(Condition::PathFileAccessError, 0,
                   "Cannot write " + name + ": Another program is saving it.");
  OutputFile out(name);
  if (variant.header == HeaderKind::None) {
    out.printNumber(points.count, Ending::LineEnd);
  } else {
    out.printNumber(points.count, Ending::Zone);
    out.printNumber(points.header[0], Ending::Zone);
    out.printNumber(points.header[1], Ending::LineEnd);
  }
  // A count of 2.5 is written as it stands but followed by two point lines; loading derives the
  // same two from it.
  const int n = pointsVisited(points.count);
  for (int i = 1; i <= n; ++i) {
    out.printNumber((points.*variant.first.field)[i], Ending::Zone);
    out.printNumber((points.*variant.second.field)[i], Ending::LineEnd);
  }
  // The stamp is read again here, after the points are written, so a change made meanwhile also
  // counts.
  return out.close([&] { return !expected || stampOf(name) == *expected; });
}

Overwrite whatSavingOverwrites(const std::string& name, const std::optional<LoadedFile>& loaded) {
  // The file the save would write: its links followed as the save follows them.
  std::string target;
  try {
    target = linkTarget(name);
  } catch (const ConditionError&) {
    return Overwrite::Nothing;  // a link the save refuses to follow: it says why
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
    return Overwrite::Nothing;
  if (!loaded || loaded->name != name) return Overwrite::AnotherFile;
  return stampOf(name) == loaded->stamp ? Overwrite::SameFile : Overwrite::ChangedSinceLoaded;
}

LoadOutcome loadPointFile(const std::string& name, PointSet& points,
                          const PointSetVariant& variant) {
  std::optional<InputFile> in = InputFile::openIfExists(name);
  if (!in) return LoadOutcome::Missing;
  try {
    points.count = in->readNumber();
    if (variant.header != HeaderKind::None) {
      points.header[0] = in->readNumber();
      points.header[1] = in->readNumber();
    }
    // Tested before a slot is filled, though count and header values are already overwritten: on
    // any outcome but Loaded the set is a mixture.
    if (points.count > kMaxPoints) return LoadOutcome::TooManyPoints;
    const int n = pointsVisited(points.count);
    for (int i = 1; i <= n; ++i) {
      (points.*variant.first.field)[i] = in->readNumber();
      (points.*variant.second.field)[i] = in->readNumber();
    }
  } catch (const ConditionError& e) {
    if (e.condition == Condition::TypeMismatch) return LoadOutcome::NotANumber;
    throw;
  }
  return LoadOutcome::Loaded;
}

}  // namespace titralon::points
