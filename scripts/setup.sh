#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes sure this machine has what a make target needs, and installs what is
# missing from the Debian packages.
#
#   scripts/setup.sh build     compiler, CMake, make, ncurses, GoogleTest, CLI11,
#                              Boost.Math (Student's t of the fits)
#   scripts/setup.sh test      build and package, and what the tests run:
#                              tmux, pgrep, python3, setpriv, groff and man,
#                              python3-periodictable for the isotope mass
#                              check, nlohmann-json for reading JSON results,
#                              statsmodels, scipy and mpmath for the scripts
#                              that compute the reference tables, and
#                              python3-isospec and python3-cffi for the
#                              isotope table checks and pattern references
#   scripts/setup.sh package   build, and dpkg-dev and file for CPack, and
#                              lintian for the package check
#   scripts/setup.sh bench     build, and Google Benchmark, and Node, npm and
#                              the npm package mf-parser for the mass batch
#                              comparison, and IsoSpec (libisospec++-dev,
#                              python3-isospec, python3-cffi) for the isotope
#                              pattern comparison
#   scripts/setup.sh fuzz      clang with its sanitizer and libFuzzer runtime
#   scripts/setup.sh lint      build, and clang-format and clang-tidy
#   scripts/setup.sh web       build, and emscripten, Node, npm and Chromium
#                              for the browser build and its tests, python3
#                              for make web-run
#
# Several profiles may be named at once. As root the missing packages are
# installed with apt-get; otherwise the script prints the one command that
# installs them (with sudo, and with su for a machine without sudo) and fails,
# so that make stops before building.
set -euo pipefail

# Each requirement: the Debian package, then a probe of the form
# "command NAME", "header NAME" (a C++ header), "pymodule NAME" (the system's
# python3 imports it), "font CODE" (a font has the character of that
# hexadecimal code), "fontfamily NAME" (a font of that family is installed)
# or "fuzzer" (clang can link a libFuzzer target with
# AddressSanitizer and UndefinedBehaviorSanitizer).
build_needs=(
  "g++|command g++"
  "cmake|command cmake"
  "make|command make"
  "libncurses-dev|header ncurses.h"
  "libgtest-dev|header gtest/gtest.h"
  "libcli11-dev|header CLI/CLI.hpp"
  "libboost-math-dev|header boost/math/distributions/students_t.hpp"
)
test_needs=(
  "tmux|command tmux"
  "procps|command pgrep"
  "python3|command python3"
  "util-linux|command setpriv"
  "acl|command setfacl"
  "groff-base|command groff"
  "man-db|command man"
  "python3-periodictable|pymodule periodictable"
  "nlohmann-json3-dev|header nlohmann/json.hpp"
  "python3-statsmodels|pymodule statsmodels"
  "python3-scipy|pymodule scipy"
  "python3-mpmath|pymodule mpmath"
  "python3-cffi|pymodule cffi"
  "python3-isospec|pymodule IsoSpecPy"
)
package_needs=(
  "dpkg-dev|command dpkg-shlibdeps"
  "file|command file"
  "lintian|command lintian"
)
bench_needs=(
  "libbenchmark-dev|header benchmark/benchmark.h"
  "libisospec++-dev|header IsoSpec++/isoSpec++.h"
  "python3-cffi|pymodule cffi"
  "python3-isospec|pymodule IsoSpecPy"
  "nodejs|command node"
  "npm|command npm"
  "time|command /usr/bin/time"
)
# npm packages a profile needs: folders of this repository, each installed
# from its package-lock.json into its own node_modules.
bench_npm=("bench/mass_batch")
# web: the browser build (emscripten), its tests (Node, npm, Chromium, the
# page's own grid font, and fonts that a browser falls back to for CJK
# characters, for emoji and for the pictures of control characters, which the
# page must not show in them), brotli for the compressed copies of the page's
# files, and the local server of make web-run (python3).
web_needs=(
  "emscripten|command emcc"
  "binaryen|command wasm-dis"
  "nodejs|command node"
  "npm|command npm"
  "chromium|command chromium"
  "fonts-dejavu-core|fontfamily DejaVu Sans Mono"
  "fonts-wqy-microhei|font 4e59"
  "fonts-freefont-ttf|font 241b"
  "fonts-noto-color-emoji|font 1f680"
  "brotli|command brotli"
  "python3|command python3"
)
lint_needs=(
  "clang-format|command clang-format"
  "clang-tidy|command clang-tidy"
  "clang-tidy|command run-clang-tidy"
)
fuzz_needs=(
  "clang|command clang++"
  "libclang-rt-dev|fuzzer"
)

say() { printf 'setup: %s\n' "$*" >&2; }

# A C++ header is found by the compiler when there is one, else in /usr/include.
have_header() {
  if command -v g++ >/dev/null 2>&1; then
    g++ -std=c++20 -E -x c++ - -o /dev/null >/dev/null 2>&1 <<<"#include <$1>"
  else
    [ -f "/usr/include/$1" ]
  fi
}

have_fuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local dir rc
  dir=$(mktemp -d)
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$dir/probe.cpp"
  rc=0
  clang++ -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1 || rc=1
  rm -rf "$dir"
  return $rc
}

satisfied() {
  local kind=${1%% *} name=${1#* }
  case $kind in
    command) command -v "$name" >/dev/null 2>&1 ;;
    header) have_header "$name" ;;
    fuzzer) have_fuzzer ;;
    pymodule) /usr/bin/python3 -c "import $name" >/dev/null 2>&1 ;;
    font) [ -n "$(fc-list ":charset=$name" family 2>/dev/null)" ] ;;
    fontfamily) [ -n "$(fc-list "$name" family 2>/dev/null)" ] ;;
    *) say "unknown probe: $1"; return 2 ;;
  esac
}

needs=()
npm_folders=()
[ $# -gt 0 ] || set -- build
for profile in "$@"; do
  case $profile in
    build) needs+=("${build_needs[@]}") ;;
    test) needs+=("${build_needs[@]}" "${package_needs[@]}" "${test_needs[@]}") ;;
    package) needs+=("${build_needs[@]}" "${package_needs[@]}") ;;
    bench)
      needs+=("${build_needs[@]}" "${bench_needs[@]}")
      npm_folders+=("${bench_npm[@]}")
      ;;
    fuzz) needs+=("${build_needs[@]}" "${fuzz_needs[@]}") ;;
    lint) needs+=("${build_needs[@]}" "${lint_needs[@]}") ;;
    web) needs+=("${build_needs[@]}" "${web_needs[@]}") ;;
    *) say "unknown profile '$profile' (build, test, package, bench, fuzz, lint or web)"; exit 2 ;;
  esac
done

# The packages whose probe fails, each named once, in the order listed.
missing() {
  local entry pkg seen=" "
  for entry in "${needs[@]}"; do
    pkg=${entry%%|*}
    case $seen in *" $pkg "*) continue ;; esac
    seen+="$pkg "
    satisfied "${entry#*|}" || printf '%s\n' "$pkg"
  done
}

# Installs the npm packages of each folder whose lock the installed ones do not match.
install_npm() {
  local root folder
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  for folder in ${npm_folders[@]+"${npm_folders[@]}"}; do
    if ! cmp -s "$root/$folder/package-lock.json" "$root/$folder/node_modules/.package-lock.json" 2>/dev/null &&
      ! (cd "$root/$folder" && npm ls --all >/dev/null 2>&1); then
      say "installing the npm packages of $folder"
      npm ci --prefix "$root/$folder" --no-audit --no-fund --loglevel=error
    fi
  done
}

mapfile -t packages < <(missing)
if [ ${#packages[@]} -eq 0 ]; then
  install_npm
  exit 0
fi

command="apt-get install -y --no-install-recommends ${packages[*]}"
if [ "$(id -u)" != 0 ]; then
  say "missing: ${packages[*]}"
  say "run this once as root, then the make command again:"
  say ""
  say "  sudo $command"
  say ""
  say "or, where there is no sudo, with the root password:"
  say ""
  say "  su -c '$command'"
  say ""
  exit 1
fi
if ! command -v apt-get >/dev/null 2>&1; then
  say "missing: ${packages[*]}; this machine has no apt-get, so install them by hand."
  exit 1
fi

say "installing: ${packages[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends ${packages[*]}

mapfile -t still < <(missing)
if [ ${#still[@]} -gt 0 ]; then
  say "still missing after apt-get: ${still[*]}"
  exit 1
fi
install_npm
