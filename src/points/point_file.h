// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "points/point_set.h"
#include "shell/file_stamp.h"

// Data-point files: plain text, CR LF line ends, every number in the standard
// number format with its blank, numbers on a line in 14-column print zones.
// Line 1 holds the count (and the use's two header values), then one line per
// point: first-column value, second-column value. Reading takes the numbers
// one after the other (blanks, commas and line ends separate them), so files
// of uses with the same number of header values are interchangeable.
namespace titralon::points {

// Writes the points (slots 1 .. while i <= count) in the use's columns.
// The file is replaced only once it is complete on disk, keeping the old
// file's permission bits; a failure raises its file condition and leaves the
// old file as it was. The save holds the file's lock, as the compounds
// files' saves do: one that another program holds for longer than the
// lock's patience raises PathFileAccessError with its message, nothing
// written. When `expected` is given, the file is replaced only if it is
// still that just before (the one the user was asked about); else nothing
// is written and the result is false.
bool savePointFile(const std::string& name, const PointSet& points, const PointSetVariant& variant,
                   const std::optional<FileStamp>& expected = std::nullopt);

// The file a point set was loaded from, as it was when it was read.
struct LoadedFile {
  std::string name;
  FileStamp stamp;
};

// What saving under a name would write over.
enum class Overwrite {
  Nothing,             // no file of that name, or a folder (the save then says why it fails)
  SameFile,            // the file the points were loaded from, as it was read
  AnotherFile,         // a file the points did not come from
  ChangedSinceLoaded,  // the file they came from, changed on disk since it was read
};

// What saving the points under `name` would write over, given the file they
// were loaded from, if any. The name is compared as typed.
Overwrite whatSavingOverwrites(const std::string& name, const std::optional<LoadedFile>& loaded);

enum class LoadOutcome {
  Loaded,
  Missing,        // no file of that name
  TooManyPoints,  // a count above 25; nothing is stored beyond slot 25
  NotANumber,     // a token that is not a number
};

// Reads count, header values and points into the use's columns. A file that
// ends early raises InputPastEnd; other failures to open raise their file
// condition.
LoadOutcome loadPointFile(const std::string& name, PointSet& points,
                          const PointSetVariant& variant);

}  // namespace titralon::points
