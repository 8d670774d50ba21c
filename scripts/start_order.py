#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes cmake/start_order.ld: the code the program runs from its start to
the menu and on to its end by item 33, placed first in the static program,
so that the start touches a few stretches of the file instead of most of it.

    scripts/start_order.py BUILD_DIR      (a static build; needs valgrind)

It runs BUILD_DIR/titralon under callgrind in a 25x80 pseudo-terminal,
types 33 and Enter at the menu, links the program once more with a map to
find the input section of every function that ran, and writes those
sections, in the order callgrind lists them, as a linker script that the
default script takes in before .text. A section the script names that a
later build does not have is passed over by the linker, and code it does
not name goes where it always went: a stale list costs speed, never
correctness. Run it again when the start's code has changed much.
"""
import bisect
import os
import pty
import re
import select
import shlex
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "cmake", "start_order.ld")


def run_in_terminal(argv, env):
    """Runs argv in a pseudo-terminal of 25x80, types 33 and Enter once the
    menu's prompt has come, and waits for the end."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execvpe(argv[0], argv, env)
    import fcntl
    import struct
    import termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    typed = False
    deadline = time.time() + 120
    while time.time() < deadline:
        ready, _, _ = select.select([fd], [], [], 1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
        if not typed and b"Enter appropriate number:" in seen:
            time.sleep(0.5)
            os.write(fd, b"33\r")
            typed = True
    os.waitpid(pid, 0)
    if not typed:
        sys.exit("start_order: the menu never came")


def input_sections(map_file):
    """The input sections of .text from a link map: (address, size, name,
    file), by address."""
    sections = []
    pending = None
    started = False
    for line in open(map_file, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if line.startswith("Linker script and memory map"):
            started = True
            continue
        if not started:
            continue
        m = re.match(r"^ (\.text\S*)\s*$", line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r"^ (\.text\S*)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m and (m.group(1) or pending):
            size = int(m.group(3), 16)
            if size > 0:
                sections.append((int(m.group(2), 16), size, m.group(1) or pending, m.group(4).strip()))
        pending = None
    sections.sort()
    return sections


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    link_txt = os.path.join(build, "src", "CMakeFiles", "titralon.dir", "link.txt")
    with tempfile.TemporaryDirectory() as work:
        # The program as it is linked, once more with a map (and without the
        # present order, so that the list does not feed on itself).
        command = [a for a in shlex.split(open(link_txt).read()) if "start_order.ld" not in a]
        program = os.path.join(work, "titralon")
        out = command.index("-o")
        command[out + 1] = program
        map_file = os.path.join(work, "titralon.map")
        subprocess.run(command + ["-Wl,-Map," + map_file], cwd=os.path.join(build, "src"), check=True)
        profile = os.path.join(work, "callgrind.out")
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "HOME": work}
        run_in_terminal(["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + profile,
                         program], env)
        symbols = {}
        for line in subprocess.run(["nm", program], capture_output=True, text=True, check=True).stdout.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] in "TtWwi":
                symbols.setdefault(parts[2], int(parts[0], 16))
        names = {}
        ran = []
        for line in open(profile):
            m = re.match(r"^c?fn=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if m:
                if m.group(2):
                    names[m.group(1)] = m.group(2).split("'")[0]
                if line.startswith("fn="):
                    ran.append(names[m.group(1)])
        sections = input_sections(map_file)
        starts = [s[0] for s in sections]
        chosen, seen = [], set()
        for name in ran:
            address = symbols.get(name)
            if address is None:
                continue
            i = bisect.bisect_right(starts, address) - 1
            if i < 0 or not (sections[i][0] <= address < sections[i][0] + sections[i][1]):
                continue
            key = (sections[i][2], sections[i][3])
            if key not in seen:
                seen.add(key)
                chosen.append(sections[i])
    lines = []
    for _, _, section, file in chosen:
        m = re.match(r"^(?:.*/)?([^/(]+\.a)\((.*)\)$", file)
        # A versioned archive (libm-2.36.a) by a pattern that any version matches.
        archive = re.sub(r"-[0-9][0-9.]*\.a$", "*.a", m.group(1)) if m else ""
        pattern = "*%s:%s" % (archive, m.group(2)) if m else "*" + os.path.basename(file)
        lines.append("    %s(%s)" % (pattern, section))
    with open(OUT, "w") as f:
        f.write("/* SPDX-License-Identifier: MIT */\n")
        f.write("/* Written by scripts/start_order.py: the code that runs from the start to\n")
        f.write("   the menu and to the end by item 33, first in the static program. */\n")
        f.write("SECTIONS\n{\n  .text.start :\n  {\n")
        f.write("\n".join(lines) + "\n")
        f.write("  }\n}\nINSERT BEFORE .text;\n")
    print("start_order: %d sections, %d bytes" % (len(chosen), sum(s[1] for s in chosen)))


if __name__ == "__main__":
    main()
