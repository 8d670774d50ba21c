#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "terminals/scripted_terminal.h"

namespace titralon::test {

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
  // Runs the step when only `keysLeft` keys are left to read.
  void before(std::size_t keysLeft, std::function<void()> step) {
    keysLeftAtStep_ = keysLeft;
    step_ = std::move(step);
  }
  std::optional<std::string> readKey(bool wait) override {
    if (step_ && keysLeft() == keysLeftAtStep_) std::exchange(step_, nullptr)();
    return ScriptedTerminal::readKey(wait);
  }
  bool stepRan() const { return !step_; }

 private:
  std::size_t keysLeftAtStep_ = 0;
  std::function<void()> step_;
};

}  // namespace titralon::test
