#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install and uninstall with PREFIX and DESTDIR: the program, its man page and
# its documents (copyright, changelog) land under DESTDIR/PREFIX, and uninstall leaves the tree as it was before,
# keeping folders that were there already.
set -u
INSTALL=$(realpath "$1") BUILD=$(realpath "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tree() { (cd "$1" && find . -mindepth 1 | sort); }

# A fresh staging root: everything under it is the install's.
dest="$WORK/fresh"
"$INSTALL" install "$BUILD" /usr/local "$dest" >/dev/null || fail "install"
[ -x "$dest/usr/local/bin/titralon" ] || fail "no program in bin"
[ -f "$dest/usr/local/share/man/man1/titralon.1.gz" ] || fail "no titralon.1.gz in share/man/man1"
for doc in copyright changelog.gz; do
  [ -f "$dest/usr/local/share/doc/titralon/$doc" ] || fail "no $doc in share/doc/titralon"
done
version=$("$dest/usr/local/bin/titralon" --version) || fail "installed program does not run"
[[ $version == "titralon "* ]] || fail "installed --version: $version"
"$INSTALL" uninstall "$BUILD" /usr/local "$dest" >/dev/null || fail "uninstall"
[ ! -e "$dest" ] || fail "left behind: $(tree "$dest")"

# A prefix that already holds other programs: they and their folders stay.
dest="$WORK/shared"
mkdir -p "$dest/opt/lab/bin" "$dest/opt/lab/share/man/man1"
touch "$dest/opt/lab/bin/other" "$dest/opt/lab/share/man/man1/other.1"
before=$(tree "$dest")
"$INSTALL" install "$BUILD" /opt/lab "$dest" >/dev/null || fail "install into a shared prefix"
[ -x "$dest/opt/lab/bin/titralon" ] || fail "no program in the shared prefix"
"$INSTALL" uninstall "$BUILD" /opt/lab "$dest" >/dev/null || fail "uninstall from a shared prefix"
[ "$(tree "$dest")" = "$before" ] || fail "shared prefix changed: $(tree "$dest")"

# Without a record of the install (another build folder), uninstall still
# removes the files.
dest="$WORK/norecord"
mkdir -p "$dest"
"$INSTALL" install "$BUILD" /usr "$dest" >/dev/null || fail "install without a record"
record=$(grep -lxF "root $dest/usr" "$BUILD"/install-records/*.txt) || fail "no install record"
rm "$record"
"$INSTALL" uninstall "$BUILD" /usr "$dest" >/dev/null || fail "uninstall without a record"
[ -z "$(cd "$dest" && find . \( -type f -o -type l \))" ] || fail "files left: $(tree "$dest")"

"$INSTALL" install "$BUILD" relative/prefix "$WORK/x" >/dev/null 2>&1 && fail "a relative PREFIX is refused"
echo "install: ok"
