#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The set-up script with prerequisites taken away: a PATH that lacks a tool,
# a compiler that finds no header. As root it installs what is missing with
# apt-get; otherwise it prints the one command to run and fails.
set -u
SETUP=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*" >&2; failures=$((failures + 1)); }

# The tools the probes look for, each linked from the machine into a PATH of
# our own, except those a case leaves out. apt-get and id are fakes: apt-get
# logs its arguments and "installs" by creating a stub of each tool named in
# INSTALLS; id reports the user id the case asks for.
make_path() {
  local bin=$1 omit=" $2 " tool real
  rm -rf "$bin"
  mkdir -p "$bin"
  for tool in bash env mktemp rm g++ cmake make tmux pgrep python3 setpriv setfacl groff man dpkg-shlibdeps \
    file lintian clang++; do
    case $omit in *" $tool "*) continue ;; esac
    real=$(command -v "$tool") || continue
    ln -s "$real" "$bin/$tool"
  done
  cat >"$bin/apt-get" <<FAKE
#!/bin/bash
echo "apt-get \$*" >>"\$LOG"
if [ "\$1" = install ]; then
  for tool in \$INSTALLS; do echo '#!/bin/sh' >"$bin/\$tool"; $(command -v chmod) +x "$bin/\$tool"; done
fi
FAKE
  printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$bin/id"
  chmod +x "$bin/apt-get" "$bin/id"
}

# run_case NAME PROFILE UID OMIT INSTALLS STATUS APT_LOG MESSAGE
#   OMIT: tools left out of the PATH; "nosysroot" in OMIT makes g++ find no header.
#   STATUS: the expected exit status; APT_LOG: the expected apt-get calls
#   (joined by ";"), MESSAGE: a line the script must print (or empty).
run_case() {
  case_name=$1
  local profile=$2 uid=$3 omit=$4 installs=$5 status=$6 apt_log=$7 message=$8
  local bin="$WORK/bin" out="$WORK/out" log="$WORK/apt.log" rc
  make_path "$bin" "$omit"
  case " $omit " in
    *" nosysroot "*)
      rm "$bin/g++"
      printf '#!/bin/sh\nexec %s --sysroot=/nonexistent "$@"\n' "$(command -v g++)" >"$bin/g++"
      chmod +x "$bin/g++"
      ;;
  esac
  : >"$log"
  PATH="$bin" LOG="$log" FAKE_UID="$uid" INSTALLS="$installs" \
    "$bin/bash" "$SETUP" $profile >"$out" 2>&1
  rc=$?
  [ "$rc" = "$status" ] || fail "exit status $rc, expected $status; output: $(cat "$out")"
  [ "$(paste -sd';' "$log")" = "$apt_log" ] || fail "apt-get calls [$(paste -sd';' "$log")], expected [$apt_log]"
  if [ -n "$message" ]; then
    grep -qxF -- "$message" "$out" || fail "no line [$message] in: $(cat "$out")"
  fi
}

I="install -y -qq --no-install-recommends"
run_case "everything present" test 1000 "" "" 0 "" ""
run_case "root, tmux missing" test 0 "tmux" "tmux" 0 "apt-get update -qq;apt-get $I tmux" \
  "setup: installing: tmux"
run_case "user, tmux missing" test 1000 "tmux" "" 1 "" \
  "setup:   sudo apt-get install -y --no-install-recommends tmux"
run_case "user, tmux missing: the line for a machine without sudo" test 1000 "tmux" "" 1 "" \
  "setup:   su -c 'apt-get install -y --no-install-recommends tmux'"
run_case "root, man and python3 missing" test 0 "man python3" "man python3" 0 \
  "apt-get update -qq;apt-get $I python3 man-db" ""
run_case "user, build needs no tmux" build 1000 "tmux" "" 0 "" ""
run_case "user, headers missing" build 1000 "nosysroot" "" 1 "" \
  "setup:   sudo apt-get install -y --no-install-recommends libncurses-dev libgtest-dev libcli11-dev libboost-math-dev"
run_case "root, no compiler" build 0 "g++" "g++" 0 "apt-get update -qq;apt-get $I g++" ""
run_case "root, several missing" test 0 "cmake groff" "cmake groff" 0 \
  "apt-get update -qq;apt-get $I cmake groff-base" ""
run_case "root, install that does not help" build 0 "cmake" "" 1 \
  "apt-get update -qq;apt-get $I cmake" "setup: still missing after apt-get: cmake"
run_case "user, fuzzing without clang" fuzz 1000 "clang++" "" 1 "" \
  "setup:   sudo apt-get install -y --no-install-recommends clang libclang-rt-dev"
run_case "unknown profile" nonsense 0 "" "" 2 "" \
  "setup: unknown profile 'nonsense' (build, test, package, bench, fuzz, lint or web)"

[ "$failures" -eq 0 ] || exit 1
echo "setup: ok"
