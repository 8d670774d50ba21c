// SPDX-License-Identifier: MIT
#pragma once

// A second process that takes something (a lock, a file) and holds it until
// the test lets it go.

#include <sys/wait.h>
#include <unistd.h>

namespace titralon::test {

// Another process holding something until it is told to let go.
class Holder {
 public:
  template <class F, class G = void (*)()>
  explicit Holder(
      F&& hold, G&& atRelease = [] {}) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(done_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      hold();
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      (void)!::read(done_[0], &c, 1);
      atRelease();
      ::_exit(0);
    }
    char c;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~Holder() { release(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  void release() {
    if (pid_ <= 0) return;
    char c = 1;
    (void)!::write(done_[1], &c, 1);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(done_[0]);
    ::close(done_[1]);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int done_[2] = {-1, -1};
};

}  // namespace titralon::test
