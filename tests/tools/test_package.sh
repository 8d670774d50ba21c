#!/usr/bin/env bash
# The Debian package: its dependencies come from the shared libraries the
# program links and are installed here; unpacked into a scratch root the
# program runs; installed into a scratch dpkg database and removed again, it
# leaves nothing behind.
set -u
BUILD=$(realpath "$1") CPACK=${2:-cpack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CPACK" -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/titralon_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one titralon_*.deb, got: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libncursesw6 libstdc++6; do
  [[ ", $depends" == *", $lib "* ]] || fail "Depends lacks $lib: $depends"
done
# Every dependency is a package this machine has, so apt can install it.
for dep in ${depends//,/ }; do
  case $dep in \(* | *\)) continue ;; esac
  dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q 'install ok installed' ||
    fail "dependency $dep is not an installed package"
done

root="$WORK/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
[ -f "$root/usr/share/man/man1/titralon.1" ] || fail "no man page in the package"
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
