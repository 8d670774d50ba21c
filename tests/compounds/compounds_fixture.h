// SPDX-License-Identifier: MIT
#pragma once

// Compound records, file texts and typed keys that the compounds tests share.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/working_folder.h"
#include "terminals/scripted_terminal.h"

namespace titralon::test {

// Acetic acid with a value in every field.
inline const std::vector<std::string> kAceticAcid = {"acetic acid",
                                                     "HAc",
                                                     "C2H4O2",
                                                     "60.05",
                                                     "Sigma",
                                                     "NB1-23",
                                                     "Shelf 3",
                                                     "16.6",
                                                     "118, 1.049",
                                                     "none",
                                                     "2.1 (s), 11.4 (s)",
                                                     "20.8, 178.1",
                                                     "60 (M+)",
                                                     "hygroscopic",
                                                     "Merck Index"};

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

// These 15 fields with some replaced: {n, text} sets field n.
inline std::vector<std::string> fieldsWith(
    std::vector<std::string> c, std::initializer_list<std::pair<int, std::string>> fields) {
  for (const auto& [n, text] : fields) c[static_cast<std::size_t>(n - 1)] = text;
  return c;
}

// The fields of compoundFields(name) with some replaced.
inline std::vector<std::string> fieldsWith(
    const std::string& name, std::initializer_list<std::pair<int, std::string>> fields) {
  return fieldsWith(compoundFields(name), fields);
}

// The file text of these compounds, each given by its 15 fields, CR LF line ends.
inline std::string fileOfFields(const std::vector<std::vector<std::string>>& compounds) {
  std::string out;
  for (const auto& c : compounds)
    for (const std::string& f : c) out += f + "\r\n";
  return out;
}

// Names "<prefix>1" ... "<prefix>n".
inline std::vector<std::string> numberedNames(const std::string& prefix, int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// The keys that type these lines, each ended by Enter.
inline std::string typedLines(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& l : lines) keys += l + "\r";
  return keys;
}

// A scripted terminal that runs a step of the test (another program writing
// the file, a folder made writable) just before the key it is tied to is read.
class HookedTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  // Runs the step when only `keysLeft` keys are left to read (several
  // steps, each at its own point).
  void before(std::size_t keysLeft, std::function<void()> step) {
    steps_.emplace_back(keysLeft, std::move(step));
  }
  std::optional<std::string> readKey(bool wait) override {
    for (auto& [left, step] : steps_)
      if (step && keysLeft() == left) std::exchange(step, nullptr)();
    return ScriptedTerminal::readKey(wait);
  }
  bool stepRan() const {
    for (const auto& s : steps_)
      if (s.second) return false;
    return true;
  }

 private:
  std::vector<std::pair<std::size_t, std::function<void()>>> steps_;
};

}  // namespace titralon::test
