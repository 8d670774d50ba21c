#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the program and its man page from a build folder, or removes them.
#
#   scripts/install.sh install   BUILD PREFIX [DESTDIR]
#   scripts/install.sh uninstall BUILD PREFIX [DESTDIR]
#
# The files go to DESTDIR/PREFIX as the build's install rules place them.
# Install keeps a record (in BUILD/install-records, one per DESTDIR/PREFIX)
# of the files it wrote and of the folders it had to create, so that
# uninstall leaves the tree exactly as it was: those files and folders go,
# folders that were there before stay.
set -euo pipefail

usage() { echo "usage: $0 install|uninstall BUILD PREFIX [DESTDIR]" >&2; exit 2; }
[ $# -ge 3 ] && [ $# -le 4 ] || usage
action=$1 build=$2 prefix=$3 destdir=${4:-}
case $prefix in /*) ;; *) echo "install: PREFIX must be an absolute path, not '$prefix'" >&2; exit 2 ;; esac
case $destdir in '' | /*) ;; *) destdir=$(realpath -m "$destdir") ;; esac
root="${destdir}${prefix}"
record="$build/install-records/$(printf '%s' "$root" | sha1sum | cut -c1-16).txt"

# The files the install rules write, relative to the prefix: learnt by
# installing into a scratch folder.
planned_files() {
  [ -f "$build/cmake_install.cmake" ] || { echo "install: no build in $build (run make first)" >&2; exit 1; }
  local scratch
  scratch=$(mktemp -d)
  DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null
  (cd "$scratch$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
  rm -rf "$scratch"
}

do_install() {
  local files dirs=() f d
  mapfile -t files < <(planned_files)
  # The folders that do not exist yet, deepest first.
  for f in "${files[@]}"; do
    d=$(dirname "$root/$f")
    while [ "$d" != "/" ] && [ ! -e "$d" ]; do
      dirs+=("$d")
      d=$(dirname "$d")
    done
  done
  DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" --strip
  mkdir -p "$(dirname "$record")"
  {
    echo "root $root"
    for f in "${files[@]}"; do echo "file $root/$f"; done
    printf '%s\n' "${dirs[@]}" | sort -u -r | sed '/^$/d; s/^/dir /'
  } >"$record"
}

do_uninstall() {
  local kind path
  if [ -f "$record" ] && [ "$(head -n 1 "$record")" = "root $root" ]; then
    while read -r kind path; do
      case $kind in
        file) rm -f -- "$path" && echo "removed $path" ;;
        dir) if rmdir -- "$path" 2>/dev/null; then echo "removed $path/"; fi ;;
      esac
    done < <(tail -n +2 "$record")
    rm -f "$record"
  else
    # No record of this install: remove the files the rules would write.
    while read -r path; do
      [ -e "$root/$path" ] || [ -L "$root/$path" ] || continue
      rm -f -- "$root/$path" && echo "removed $root/$path"
    done < <(planned_files)
  fi
}

case $action in
  install) do_install ;;
  uninstall) do_uninstall ;;
  *) usage ;;
esac
