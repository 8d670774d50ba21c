#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace titralon::test {

namespace fs = std::filesystem;

// Each test runs in a fresh working folder of its own, removed afterwards;
// the compounds files 1.cpd, 2.cpd, ... are always in the working folder.
class CompoundsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "titralon-cpd-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path home_;
  fs::path dir_;
};

// The 15 lines of a compound: the name, then "<name> field 2" ... "<name> field 15".
inline std::vector<std::string> compoundFields(const std::string& name) {
  std::vector<std::string> f{name};
  for (int n = 2; n <= 15; ++n) f.push_back(name + " field " + std::to_string(n));
  return f;
}

// The file text of these compounds (as compoundFields), CR LF line ends.
inline std::string fileOf(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names)
    for (const std::string& f : compoundFields(name)) out += f + "\r\n";
  return out;
}

// Names "<prefix>1" ... "<prefix>n".
inline std::vector<std::string> numberedNames(const std::string& prefix, int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

}  // namespace titralon::test
