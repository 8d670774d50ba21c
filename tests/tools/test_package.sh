#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package: its dependencies come from the shared libraries the
# program links (none for the static program, whose package carries lintian's
# overrides with the reason) and are installed here; it carries the copyright file made
# from LICENSE, the changelog and the man page, both gzipped; lintian finds
# no error and no warning in it; unpacked into a scratch root the program
# runs; installed into a scratch dpkg database and removed again, it leaves
# nothing behind.
set -u
BUILD=$(realpath "$1") CPACK=${2:-cpack} SOURCE=$(realpath "$3")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CPACK" -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/titralon_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one titralon_*.deb, got: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
root="$WORK/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
program="$root/usr/bin/titralon"
# Depends is read off what the program links: the package of each shared
# library it needs. A static program needs none, and its package has no
# Depends and carries lintian's overrides with the reason.
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
if [ -z "$needed" ]; then
  [ -z "$depends" ] || fail "the program links no shared library, yet Depends: $depends"
  overrides="$root/usr/share/lintian/overrides/titralon"
  [ -f "$overrides" ] || fail "a static program without lintian overrides"
  grep -q '^titralon: embedded-library ncurses' "$overrides" && grep -q '^# .*static' "$overrides" ||
    fail "the lintian overrides do not say why the program is static: $(cat "$overrides")"
else
  for lib in $needed; do
    path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
    [ -n "$path" ] || fail "the program needs $lib, which is not found here"
    # On a merged /usr, dpkg may know the file under /usr or under /.
    pkg=''
    for candidate in "$path" "/usr$path" "${path#/usr}" "$(realpath "$path")"; do
      pkg=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1)
      [ -z "$pkg" ] || break
    done
    [ -n "$pkg" ] || fail "no package holds $path"
    [[ ", $depends" == *", $pkg "* || ", $depends," == *", $pkg,"* ]] ||
      fail "the program links $lib of $pkg, but Depends lacks it: $depends"
  done
fi
# Every dependency is a package this machine has, so apt can install it.
for dep in ${depends//,/ }; do
  case $dep in \(* | *\)) continue ;; esac
  dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q 'install ok installed' ||
    fail "dependency $dep is not an installed package"
done

# Lintian: not one error or warning (its note about running as root aside).
command -v lintian >/dev/null || fail "lintian is not installed: scripts/setup.sh package installs it"
status=0
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 || status=$?
report=$(grep -v '^running with root privileges' "$WORK/lintian.log")
[ "$status" -eq 0 ] && [ -z "$report" ] || fail "lintian (status $status): $report"

doc="$root/usr/share/doc/titralon"
zcat "$root/usr/share/man/man1/titralon.1.gz" 2>/dev/null | cmp -s - "$SOURCE/man/titralon.1" ||
  fail "the package's titralon.1.gz is not the man page gzipped"
[ ! -e "$root/usr/share/man/man1/titralon.1" ] || fail "an uncompressed man page in the package"
# The copyright file: Debian's machine-readable form, with LICENSE's
# copyright line and every line of its text.
copyright="$doc/copyright"
[ -f "$copyright" ] || fail "no $copyright in the package"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format: $(head -n 1 "$copyright")"
holder=$(sed -n 's/^Copyright (c) //p' "$SOURCE/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "copyright lacks \"Copyright: $holder\""
grep -qx 'License: Expat' "$copyright" || fail "copyright does not name the MIT (Expat) licence"
while IFS= read -r line; do
  [ -z "$line" ] || grep -qxF " $line" "$copyright" || fail "copyright lacks LICENSE's line: $line"
done < <(sed '1,/^Copyright (c)/d' "$SOURCE/LICENSE")
# The changelog, newest entry first: the package's version.
version_line=$(zcat "$doc/changelog.gz" 2>/dev/null | head -n 1)
[ "$version_line" = "titralon ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" ] ||
  fail "changelog.gz starts with: $version_line"
version=$("$root/usr/bin/titralon" --version) || fail "packaged program does not run"
[[ $version == "titralon "* ]] || fail "packaged --version: $version"
printf '33\n' | "$root/usr/bin/titralon" | grep -q 'Enter appropriate number:33' ||
  fail "packaged program does not show the menu"

# Install and remove with a dpkg database of its own. dpkg looks for ldconfig
# and start-stop-daemon on the PATH, which for a normal user lacks the sbin
# folders they live in.
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
db="$WORK/dpkg-root"
mkdir -p "$db/var/lib/dpkg/info" "$db/var/lib/dpkg/updates" "$db/var/lib/dpkg/triggers"
touch "$db/var/lib/dpkg/status" "$db/var/lib/dpkg/available"
dpkg=(dpkg --root="$db" --force-not-root --log=/dev/null)
"${dpkg[@]}" --force-depends -i "$deb" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"
[ -x "$db/usr/bin/titralon" ] || fail "dpkg -i installed no program"
"${dpkg[@]}" -r titralon >"$WORK/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$WORK/dpkg.log")"
left=$(cd "$db" && find . -mindepth 1 -not -path './var' -not -path './var/*')
[ -z "$left" ] || fail "left behind after removal: $left"
echo "package: ok"
