#!/usr/bin/env bash
# Runs the README's commands on a fresh minimal Debian 12 (bookworm) made with
# debootstrap from Debian's own packages, with nothing but git and make added:
# as root `make test` and `make test-web`, then as a normal user, after root's
# set-up, `make test`. Run as root on a Debian or Ubuntu machine with
# debootstrap; it takes a while (about 1 GB of packages are downloaded).
#
#   scripts/fresh-debian-check.sh [BRANCH]
#
# BRANCH (default: the current one) is cloned from this repository, so only
# what is committed is checked. Settings: JOBS (default 4) for make,
# MIRROR (default http://deb.debian.org/debian), KEEP=1 to keep the chroot
# afterwards, CHROOT=DIR to build it in DIR (default a new folder in /var/tmp).
# Behind a proxy that signs TLS with a certificate of its own, the file that
# NODE_EXTRA_CA_CERTS names here is handed on, so that npm reaches its registry.
# Each step's output goes to DIR.logs/ beside the chroot's folder DIR; the end
# of each test run is printed at the end.
set -euo pipefail

# All of it in one function, read whole before it runs: editing this file
# while it runs changes nothing.
main() {
say() { printf 'fresh-check: %s\n' "$*" >&2; }

[ "$(id -u)" = 0 ] || { say "run as root (debootstrap, chroot and mount need it)"; exit 2; }
command -v debootstrap >/dev/null || { say "needs debootstrap (apt-get install debootstrap)"; exit 2; }

repo=$(git -C "$(dirname "$0")" rev-parse --path-format=absolute --git-common-dir)
branch=${1:-$(git -C "$(dirname "$0")" rev-parse --abbrev-ref HEAD)}
git -C "$repo" rev-parse --verify --quiet "refs/heads/$branch" >/dev/null ||
  { say "no branch '$branch' in $repo"; exit 2; }
jobs=${JOBS:-4}
mirror=${MIRROR:-http://deb.debian.org/debian}
dir=${CHROOT:-$(mktemp -d /var/tmp/fresh-debian.XXXXXX)}
dir=$(cd "$dir" && pwd)
chmod 755 "$dir" # the root folder of the new system (mktemp makes it 0700)

mounted=()
mount_in() { # mount_in TARGET mount-arguments...
  local target=$dir$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted=("$target" "${mounted[@]}")
}

# Processes left in the chroot (a tmux server, a browser) keep its mounts
# busy: they are ended by their process id, found by their root folder.
end_chroot_processes() {
  local p pids=()
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$dir" ] && pids+=("${p#/proc/}")
  done
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
}

cleanup() {
  local target busy=0
  end_chroot_processes
  sleep 1
  for target in "${mounted[@]}"; do
    umount "$target" 2>/dev/null || umount -l "$target" || busy=1
  done
  mounted=()
  if grep -q " $dir/" /proc/mounts; then busy=1; fi
  if [ "${KEEP:-0}" = 1 ] || [ $busy = 1 ]; then
    say "the chroot stays in $dir"
  else
    rm -rf --one-file-system "$dir"
  fi
}
trap cleanup EXIT

if [ ! -x "$dir/bin/bash" ]; then
  say "debootstrap --variant=minbase bookworm $dir"
  mkdir -p "$dir.logs"
  debootstrap --variant=minbase bookworm "$dir" "$mirror" >"$dir.logs/debootstrap.log" 2>&1 ||
    { tail -20 "$dir.logs/debootstrap.log" >&2; exit 1; }
fi

# The package sources of a Debian 12 installation: the release, its updates
# and its security updates (Debian's Chromium comes from the last).
cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
# No service starts inside the chroot.
printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
chmod 755 "$dir/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$dir/etc/resolv.conf"
extra_ca=()
if [ -f "${NODE_EXTRA_CA_CERTS:-}" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$dir/root/extra-ca.pem"
  extra_ca=(NODE_EXTRA_CA_CERTS=/root/extra-ca.pem)
fi

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in /mnt/repo --bind -o ro "$repo"

# A clean environment, as after a login: no setting of this shell leaks in.
in_chroot() { chroot "$dir" /usr/bin/env -i HOME=/root "${extra_ca[@]}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

logs=$dir.logs
mkdir -p "$logs"
status=0
step() { # step NAME COMMAND: runs COMMAND in the chroot, its output in NAME.log
  local name=$1 rc=0 start=$SECONDS
  shift
  say "$name ..."
  in_chroot /bin/bash -c "$*" >"$logs/$name.log" 2>&1 || rc=$?
  say "$name: exit $rc after $((SECONDS - start)) s"
  [ $rc = 0 ] || status=1
  return 0
}

step packages "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git make"
step clone-root "git clone -q --branch '$branch' /mnt/repo /root/titralon"
step root-test "cd /root/titralon && make test JOBS=$jobs"
step root-test-web "cd /root/titralon && make test-web JOBS=$jobs"
# The user's login environment: su - sets the PATH of /etc/login.defs, which
# has no sbin folders.
step user-add "useradd -m -s /bin/bash tester"
step user-test "su - tester -c 'git clone -q --branch $branch /mnt/repo titralon && cd titralon && make test JOBS=$jobs'"

for log in root-test root-test-web user-test; do
  say "---- $log: the end of its output"
  tail -15 "$logs/$log.log" >&2 || true
done
say "logs: $logs"
exit $status
}
main "$@"
