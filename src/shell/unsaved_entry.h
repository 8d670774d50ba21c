// SPDX-License-Identifier: MIT
#pragma once

// Whether the user is part way through entering a record that is saved only
// once its last field is in (the compounds data entry): what a terminal that
// can be closed by a click (the browser page) asks about first.

namespace titralon {

// Marks, from the first field taken until it ends, one data entry whose
// fields nothing has saved yet.
class UnsavedEntry {
 public:
  UnsavedEntry() = default;
  UnsavedEntry(const UnsavedEntry&) = delete;
  UnsavedEntry& operator=(const UnsavedEntry&) = delete;
  ~UnsavedEntry() {
    if (started_) --count();
  }

  // A field is in: the entry now holds something that would be lost.
  void fieldTaken() {
    if (started_) return;
    started_ = true;
    ++count();
  }

  // Whether any such entry is under way.
  static bool underWay() { return count() > 0; }

 private:
  static int& count() {
    static int entries = 0;
    return entries;
  }
  bool started_ = false;
};

}  // namespace titralon
