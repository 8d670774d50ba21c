// SPDX-License-Identifier: MIT
#pragma once

// The compounds files 1.cpd, 2.cpd, ...: 15 text fields per compound, loaded, changed and saved
// one file at a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/file_stamp.h"

namespace titralon::compounds {

inline constexpr int kFieldCount = 15;
inline constexpr int kFileCapacity = 60;                           // compounds in one file
inline constexpr int kMaxLinesRead = kFieldCount * kFileCapacity;  // 900

// The label of each field, 1 to 15, as every compounds screen shows it.
inline constexpr std::array<std::string_view, kFieldCount> kFieldLabels = {
    "   Compound name:",  "Compound nickname",  "      Mol.formula:", "   M.W.:",
    "Commercial source:", "Notebook ref. no.:", "Location",           "   M.p.:",
    " B.p. and density:", " UV/Vis:",           " 1H NMR:",           "13C NMR:",
    "   M.S.:",           "Suppl. data:",       "Literature: ",
};

// The label of field n (1-15).
inline std::string_view fieldLabel(int n) {
  return kFieldLabels[static_cast<std::size_t>(n - 1)];
}

// One compound: 15 text fields, each kept byte for byte as read or typed.
struct CompoundRecord {
  std::array<std::string, kFieldCount> fields;

  // Field n (1-15).
  std::string& field(int n) { return fields[static_cast<std::size_t>(n - 1)]; }
  const std::string& field(int n) const { return fields[static_cast<std::size_t>(n - 1)]; }

  // Whether the text occurs inside at least one field: exact bytes, case
  // matters, nothing trimmed. The empty text occurs in every non-empty field
  // and in no empty one.
  bool contains(std::string_view text) const;

  friend bool operator==(const CompoundRecord&, const CompoundRecord&) = default;
};

// What a load found: a file read, no file at all (a file to start), or a
// file that exists but holds no line at all.
enum class LoadResult { Loaded, Missing, Empty };

enum class SaveStatus {
  Saved,          // written, or nothing to write: nothing changed since the load or last save
  ChangedOnDisk,  // the file is not what was loaded or last saved: nothing written
  Failed,         // the system refused the write: the old file is as it was
  Busy,           // another instance held the file's lock all the while: nothing written
};

struct SaveResult {
  SaveStatus status = SaveStatus::Saved;
  std::string reason;  // for Failed: the system's reason; for Busy: what holds it
};

enum class MergeResult {
  Merged,  // the file as it is on disk now, with our changes on top
  NoRoom,  // the file on disk has no room for the compounds we added: nothing changed
};

// One file of the chain 1.cpd, 2.cpd, ... held in memory: its name in the
// chain's folder, and its compounds, numbered 1 to count(). Positions above
// count() are ignored by every operation.
class CompoundsFile {
 public:
  // The file `name` of the folder (the working folder when empty), nothing
  // loaded yet.
  explicit CompoundsFile(std::string name = "1.cpd", std::string folder = {});

  // The file's name in the chain ("1.cpd"), as every message names it.
  const std::string& name() const { return name_; }
  const std::string& folder() const { return folder_; }
  // Where the file is: the name inside the folder.
  std::string path() const;

  int count() const { return count_; }
  // Compound n (1-60).
  CompoundRecord& record(int n) { return records_[static_cast<std::size_t>(n - 1)]; }
  const CompoundRecord& record(int n) const { return records_[static_cast<std::size_t>(n - 1)]; }
  bool full() const { return count_ == kFileCapacity; }
  // Puts the compound after the last one; returns its number. The file must
  // not be full.
  int append(CompoundRecord compound = {});

  // Empties the file and names it anew: nothing loaded yet.
  void reset(std::string name);

  // Reads the file `name`: its lines fill field 1-15 of compound 1, then of
  // compound 2, ..., at most 900 lines. A file that does not exist is
  // Missing, with nothing changed (the caller starts a new file); one that
  // exists but holds no line at all is Empty, and holds no compound; one
  // that cannot be read (a folder, not a regular file, too large, a line too
  // long) raises its file condition with a message that names the file by
  // its name. The lines that make no whole compound (a compound cut short at
  // the end, the lines past the 900th) are not read but kept byte for byte,
  // and every save writes them back after the compounds (see untakenLines).
  LoadResult loadFile();

  // Writes compounds 1 to count() to the file `name`, 15 lines each with
  // CR LF, then the lines not taken at the load, replacing the file whole or
  // not at all. Nothing is written (Saved) when nothing changed since the
  // load or the last save. Unless told to overwrite, a file that changed on
  // disk since then is left alone (ChangedOnDisk): the check and the write
  // hold the file's lock against other instances (Busy, with nothing
  // written, when another holds it for longer than lockPatience()), and the
  // check is made again just before the file is replaced. A refused write is Failed with
  // the system's reason; the records stay as they are either way.
  SaveResult saveFile(bool overwriteChanges = false);

  // Saves; when the file changed on disk, reloads it and adds our changes
  // (reloadAndAddOurs) and saves again, as often as it takes. What a
  // non-interactive caller uses to add compounds to a file another instance
  // may be writing. Failed with a reason when there is no room.
  SaveResult saveAddingToDisk();

  // Whether compounds were added or changed since the load or the last save.
  bool changed() const;

  // Loads the file as it is on disk now and puts our changes on top: the
  // compounds we added are appended, each compound we edited replaces the
  // compound it was, where the file still holds that one unchanged (else it
  // is appended too). A file removed from disk counts as empty. When the
  // file on disk has no room for all we added and `overflow` is given, what
  // fits is added and the rest put in `overflow` (Merged); without it,
  // nothing changes (NoRoom).
  MergeResult reloadAndAddOurs(std::vector<CompoundRecord>* overflow = nullptr);

  // Drops our changes: the records as they were loaded or last saved.
  void dropChanges();

  // Drops our changes for the file as it is on disk now (loaded again; a
  // file removed or emptied on disk counts as empty).
  void keepDiskVersion();

  // Only past a full file: names the next file of the chain, empties every
  // record and loads it (a Missing one holds no compound). Below 60
  // compounds it does nothing (Loaded).
  LoadResult nextFile();

  // Makes the current file a new one of one empty compound, number 1; the
  // screen then takes the user to data entry for it. The file is expected
  // not to exist, so one found on disk at the next save is a change made by
  // someone else.
  void startNewFile();

  // The file after `name` in the chain: "1.cpd" gives "2.cpd", "9.cpd" "10.cpd".
  std::string nextName() const;

  // Whether the file on disk is no longer what was loaded or last saved.
  bool changedOnDisk() const { return stampOf(path()) != stamp_; }
  // Whether the file did not exist when it was loaded (a new file).
  bool startedNew() const { return !stamp_.exists; }

  // How many lines of the file were not read as compounds at the load (a
  // compound cut short, lines past the 900th); they are kept as they are.
  int untakenLines() const { return untakenLines_; }

 private:
  // Takes the file's bytes: compounds, and the lines that make none.
  void takeLines(const std::string& bytes);
  // Empties the file: no compound, nothing loaded, nothing kept.
  void clear();
  // What the disk holds now, as a load takes it: a file removed or emptied
  // holds no compound.
  void loadWhatTheDiskHolds();

  std::string name_;
  std::string folder_;
  int count_ = 0;
  std::array<CompoundRecord, kFileCapacity> records_{};

  FileStamp stamp_;  // the file as it was loaded or last saved
  // The compounds as they were loaded or last saved.
  std::array<CompoundRecord, kFileCapacity> savedRecords_{};
  int savedCount_ = 0;
  std::string untaken_;  // the bytes after the last whole compound, as read
  int untakenLines_ = 0;
};

}  // namespace titralon::compounds
