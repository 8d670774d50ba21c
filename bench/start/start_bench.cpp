// SPDX-License-Identifier: MIT
// The program's start, as whole processes, against two floors, in one run:
//
//   headless  start to the menu and exit, keys "33" and Enter from a file,
//             against /bin/true; goal: within 1.5 times
//   shown     in a 25x80 pseudo-terminal, from the start until the menu's
//             prompt has been written, against a minimal curses program that
//             draws the same menu (curses_floor.cpp); goal: within 1.15 times
//   exit      there, from typing "33" and Enter until the process has ended;
//             goal: within 1.15 times
//
// The two of each pair run in turn, A B A B ..., and each figure is the
// median of the ratios pair by pair, so that a drift of the machine's speed
// touches both alike. Both programs are timed from copies in the bench's own
// folder (see copyInOneWrite). Exit status 1 when a goal is missed.
//   start_bench PROGRAM CURSES_FLOOR [PAIRS [CORE]]   (200 pairs; CORE: run on it alone)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "start_bench: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(2);
}

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The environment of every run: a terminal type, a UTF-8 locale and
// nothing else of ours.
std::vector<std::string> gEnvironment = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                         "PATH=/usr/bin:/bin", "HOME=/nonexistent"};

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (std::string& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

// One headless run: standard input from the file, output thrown away; the
// wall time from the spawn until the process has been reaped.
double headlessRun(const std::string& program, const std::string& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {program};
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(gEnvironment);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    die("spawn " + program);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) die("waitpid");
  const double us = microseconds(Clock::now() - start);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status)) {
    std::fprintf(stderr, "start_bench: %s did not end normally\n", program.c_str());
    std::exit(2);
  }
  return us;
}

// Copies the executable file to the path, all of it handed to one write;
// the path.
std::string copyInOneWrite(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) die("read " + from);
  {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) die("write " + to);
  }
  std::filesystem::permissions(to, std::filesystem::perms::owner_all);
  return to;
}

struct PtyTimes {
  double shown;  // from the start until the prompt has been written
  double exit;   // from the keys until the process has ended
};

// Reads what the program writes to the terminal until the text has come
// (appending it to seen).
void readUntil(int master, std::string& seen, std::string_view text) {
  char buffer[1 << 14];
  while (seen.find(text) == std::string::npos) {
    pollfd p{master, POLLIN, 0};
    const int ready = poll(&p, 1, 10000);
    if (ready < 0 && errno == EINTR) continue;
    const ssize_t n = ready > 0 ? read(master, buffer, sizeof buffer) : 0;
    if (n <= 0) {
      std::fprintf(stderr, "start_bench: no \"%.*s\" within 10 s\n", static_cast<int>(text.size()),
                   text.data());
      std::exit(2);
    }
    seen.append(buffer, static_cast<std::size_t>(n));
  }
}

// Reads what the program writes to the terminal until the process has
// ended, told at once by its pidfd; its status.
int readUntilEnded(int master, int pidfd, pid_t pid, std::string& seen) {
  char buffer[1 << 14];
  bool open = true;  // the terminal's other side
  for (;;) {
    pollfd p[2] = {{pidfd, POLLIN, 0}, {open ? master : -1, POLLIN, 0}};
    const int ready = poll(p, 2, 10000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      std::fprintf(stderr, "start_bench: the process has not ended within 10 s\n");
      std::exit(2);
    }
    if ((p[0].revents & POLLIN) != 0) {
      int status = 0;
      if (waitpid(pid, &status, 0) != pid) die("waitpid");
      return status;
    }
    if (p[1].revents != 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0)
        seen.append(buffer, static_cast<std::size_t>(n));
      else
        open = false;  // closed: only the pidfd is left to wait on
    }
  }
}

// Reads what has come until nothing more comes for 2 ms.
void drain(int master, std::string& seen) {
  char buffer[1 << 14];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    const int ready = poll(&p, 1, 2);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
}

// One run in a pseudo-terminal of 25x80 that is the program's controlling
// terminal.
PtyTimes ptyRun(const std::string& program) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) die("openpty");
  std::vector<std::string> args = {program};
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(gEnvironment);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) die("fork");
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    if (slave > 2) close(slave);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(slave);
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) die("pidfd_open");
  std::string seen;
  readUntil(master, seen, "Enter appropriate number:");
  const Clock::time_point shown = Clock::now();
  // Let the rest of that update (the cursor's place) arrive first.
  drain(master, seen);
  const Clock::time_point typed = Clock::now();
  if (write(master, "33\r", 3) != 3) die("write to the terminal");
  const int status = readUntilEnded(master, pidfd, pid, seen);
  const Clock::time_point ended = Clock::now();
  close(pidfd);
  close(master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "start_bench: %s in a terminal ended with status %d\n", program.c_str(),
                 status);
    std::exit(2);
  }
  return {microseconds(shown - start), microseconds(ended - typed)};
}

struct Figure {
  const char* name;
  double goal;
  std::vector<double> a, b, ratios;
};

void report(const Figure& f, const char* a, const char* b, bool& met) {
  const double r = median(f.ratios);
  const bool ok = r <= f.goal;
  met = met && ok;
  std::printf("%-9s %9.1f us %-10s %9.1f us %-12s ratio %.3f (goal <= %.2f: %s)\n", f.name,
              median(f.a), a, median(f.b), b, r, f.goal, ok ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: start_bench PROGRAM CURSES_FLOOR [PAIRS [CORE]]\n");
    return 2;
  }
  const std::string programFile = std::filesystem::absolute(argv[1]).string();
  const std::string floorFile = std::filesystem::absolute(argv[2]).string();
  const int pairs = argc >= 4 ? std::atoi(argv[3]) : 200;
  signal(SIGPIPE, SIG_IGN);
  // With a core given: that core alone, for it and every run (on a busy
  // machine a core shared with other work delays whole runs).
  if (argc == 5) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::atoi(argv[4]), &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) die("sched_setaffinity");
  }

  // An empty folder of its own to start in, and the keys.
  char folder[] = "/tmp/titralon-start-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) die("mkdtemp");
  if (chdir(folder) != 0) die("chdir");
  // Both programs timed from copies written the same way, each in one write,
  // as installing writes a file: how the linker happened to write its output
  // leaves the file in the page cache in pieces of another size on each
  // build, which moved the figures of the larger program by up to a sixth.
  const std::string program = copyInOneWrite(programFile, std::string(folder) + "/titralon");
  const std::string floor = copyInOneWrite(floorFile, std::string(folder) + "/curses_floor");
  const std::string input = std::string(folder) + "/keys";
  {
    FILE* f = std::fopen(input.c_str(), "w");
    if (f == nullptr) die("keys file");
    std::fputs("33\n", f);
    std::fclose(f);
  }

  Figure headless{"headless", 1.5, {}, {}, {}};
  Figure shown{"shown", 1.15, {}, {}, {}};
  Figure exit{"exit", 1.15, {}, {}, {}};
  // Warm-up: the files in the page cache, the pseudo-terminals made once.
  for (int i = 0; i < 5; ++i) {
    headlessRun(program, input);
    headlessRun("/bin/true", input);
    ptyRun(program);
    ptyRun(floor);
  }
  for (int i = 0; i < pairs; ++i) {
    const double a = headlessRun(program, input);
    const double b = headlessRun("/bin/true", input);
    headless.a.push_back(a);
    headless.b.push_back(b);
    headless.ratios.push_back(a / b);
  }
  for (int i = 0; i < pairs; ++i) {
    const PtyTimes a = ptyRun(program);
    const PtyTimes b = ptyRun(floor);
    shown.a.push_back(a.shown);
    shown.b.push_back(b.shown);
    shown.ratios.push_back(a.shown / b.shown);
    exit.a.push_back(a.exit);
    exit.b.push_back(b.exit);
    exit.ratios.push_back(a.exit / b.exit);
  }
  std::filesystem::remove_all(folder);

  std::printf("start of %s, %d pairs each, medians:\n", programFile.c_str(), pairs);
  bool met = true;
  report(headless, "titralon", "/bin/true", met);
  report(shown, "titralon", "curses floor", met);
  report(exit, "titralon", "curses floor", met);
  return met ? 0 : 1;
}
