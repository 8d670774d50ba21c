// SPDX-License-Identifier: MIT
#pragma once

// A temporary working folder for tests that read and write files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titralon::test {

// A fresh, empty folder made the current directory for as long as this
// lives; afterwards the previous directory is current again and the folder
// is removed with everything in it.
class WorkingFolder {
 public:
  WorkingFolder();
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

// The folder readable and searchable by everyone, writable by no one but root.
inline void makeReadOnly(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                           perms::group_exec | perms::others_read |
                                           perms::others_exec);
}

// While it lives, files are accessed as user nobody when the tests run as
// root: root writes into read-only folders, nobody does not.
class AsNobody {
 public:
  static constexpr uid_t kNobody = 65534;
  // Whether files can be accessed as nobody here: the tests run as root, on
  // a system that lets root drop its privileges (the WebAssembly runtime
  // has a single user, who owns every file).
  static bool available() {
    if (::geteuid() != 0 || ::seteuid(kNobody) != 0) return false;
    return ::seteuid(0) == 0;
  }
  AsNobody() {
    if (::geteuid() == 0) dropped_ = ::seteuid(kNobody) == 0;
  }
  ~AsNobody() {
    if (dropped_) (void)::seteuid(0);
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;
  // Runs the step with the privileges the test started with.
  template <class F>
  void asBefore(F&& step) const {
    if (dropped_) (void)::seteuid(0);
    step();
    if (dropped_) (void)::seteuid(kNobody);
  }

 private:
  bool dropped_ = false;
};

// Runs each test in a working folder of its own, so files are named as the
// program names them ("1.cpd", "rates.dat"):
//   class CompoundsFileTest : public InTemporaryFolder {};
//   TEST_F(CompoundsFileTest, LoadsTheFirstFile) {
//     writeFile("1.cpd", "...");
//     ...
//     EXPECT_EQ(readFile("1.cpd"), "...");
//   }
class InTemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_.emplace(); }
  void TearDown() override { folder_.reset(); }

  const std::filesystem::path& folder() const { return folder_->path(); }
  // Writes the bytes as they are (no line-end translation).
  static void writeFile(const std::string& name, std::string_view bytes);
  // The whole file as bytes; fails the test when it cannot be read.
  static std::string readFile(const std::string& name);
  // The names in the folder, sorted (temporary files included).
  std::vector<std::string> fileNames() const;

 private:
  std::optional<WorkingFolder> folder_;
};

}  // namespace titralon::test
