// SPDX-License-Identifier: MIT
// A temporary working folder for tests that read and write files.
#include "support/working_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace titralon::test {

namespace fs = std::filesystem;

// Gives a test an empty directory of its own and reads and writes files there by bare name. The
// current directory belongs to the whole process, so the constructor notes the old one before
// switching and the destructor goes back to it.
WorkingFolder::WorkingFolder() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "titralon-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  // mkdtemp has replaced the X's in place, so pattern now holds the real name.
  folder_ = pattern;
  fs::current_path(folder_);
}

WorkingFolder::~WorkingFolder() {
  std::error_code ignored;
  // Leaves the folder before deleting it; the error-code overloads report failures without
  // throwing from a destructor.
  fs::current_path(previous_, ignored);
  fs::remove_all(folder_, ignored);
}

void InTemporaryFolder::writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << name;
}

std::string InTemporaryFolder::readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> InTemporaryFolder::fileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder()))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order, so sorting makes comparisons repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace titralon::test
