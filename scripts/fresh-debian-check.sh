#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's commands on a fresh minimal Debian 12 (bookworm) made with
# debootstrap from Debian's own packages, with nothing but git and make added:
# as root `make test` and `make test-web`, then as a normal user, after root's
# set-up, `make test` and `make test-web`. Run as root on a Debian or Ubuntu
# machine with debootstrap; it takes a while (about 1 GB of packages are
# downloaded, and everything is built four times).
#
#   scripts/fresh-debian-check.sh [BRANCH]
#
# BRANCH (default: the current one) is cloned from this repository, so only
# what is committed is checked. Settings: JOBS (default 4) for make,
# MIRROR (default http://deb.debian.org/debian), KEEP=1 to keep the new
# system afterwards, CHROOT=DIR to build it in DIR (default a new folder in
# /var/tmp). Behind a proxy that signs TLS with a certificate of its own, the
# file that NODE_EXTRA_CA_CERTS names here is handed on, so that npm reaches
# its registry. Each step's output goes to DIR.logs/; the end of each test
# run is printed at the end. STEPS="user-add user-test" runs only the steps
# named (packages, clone-root, root-test, root-test-web, user-add, user-test,
# user-test-web), again in a system kept before (KEEP=1 CHROOT=DIR).
#
# Each step runs in namespaces of its own (unshare): a mount namespace whose
# root is the new system (pivot_root, so that it is not a chroot and user
# namespaces work in it as on a real machine), with /proc, /sys, /dev,
# /dev/pts and /dev/shm mounted, and a process namespace, so that whatever a
# step leaves running (a tmux server, a browser) ends with it. No mount is
# ever seen outside, so nothing is left to unmount.
set -euo pipefail

# All of it in one function, read whole before it runs: editing this file
# while it runs changes nothing.
main() {
  say() { printf 'fresh-check: %s\n' "$*" >&2; }

  [ "$(id -u)" = 0 ] || { say "run as root (debootstrap and unshare need it)"; exit 2; }
  command -v debootstrap >/dev/null || { say "needs debootstrap (apt-get install debootstrap)"; exit 2; }

  local here repo branch jobs mirror dir logs status=0
  here=$(dirname "$0")
  repo=$(git -C "$here" rev-parse --path-format=absolute --git-common-dir)
  branch=${1:-$(git -C "$here" rev-parse --abbrev-ref HEAD)}
  git -C "$repo" rev-parse --verify --quiet "refs/heads/$branch" >/dev/null ||
    { say "no branch '$branch' in $repo"; exit 2; }
  jobs=${JOBS:-4}
  mirror=${MIRROR:-http://deb.debian.org/debian}
  dir=${CHROOT:-$(mktemp -d /var/tmp/fresh-debian.XXXXXX)}
  dir=$(cd "$dir" && pwd)
  chmod 755 "$dir" # the new system's root folder (mktemp makes it 0700)
  logs=$dir.logs
  mkdir -p "$logs"
  if [ "${KEEP:-0}" != 1 ]; then
    trap "rm -rf --one-file-system '$dir'" EXIT
  fi

  if [ ! -x "$dir/bin/bash" ]; then
    say "debootstrap --variant=minbase bookworm $dir"
    debootstrap --variant=minbase bookworm "$dir" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
      { tail -20 "$logs/debootstrap.log" >&2; exit 1; }
  fi

  # The package sources of a Debian 12 installation: the release, its updates
  # and its security updates (Debian's Chromium comes from the last).
  cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  # No service starts inside.
  printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
  chmod 755 "$dir/usr/sbin/policy-rc.d"
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  mkdir -p "$dir/mnt/repo" "$dir/mnt/old-root"
  local extra_ca=()
  if [ -f "${NODE_EXTRA_CA_CERTS:-}" ]; then
    install -m 644 "$NODE_EXTRA_CA_CERTS" "$dir/etc/extra-ca.pem"
    extra_ca=(NODE_EXTRA_CA_CERTS=/etc/extra-ca.pem)
  fi

  # step NAME COMMAND: runs COMMAND as root in the new system, with a clean
  # environment as after a login, its output in NAME.log.
  step() {
    local name=$1 rc=0 start=$SECONDS
    shift
    case " ${STEPS:-$name} " in *" $name "*) ;; *) return 0 ;; esac
    say "$name ..."
    unshare --mount --pid --fork --kill-child -- /bin/bash -euc '
      root=$1 repo=$2
      shift 2
      mount --bind "$root" "$root"
      mount -t proc proc "$root/proc"
      mount -t sysfs sysfs "$root/sys"
      mount --bind /dev "$root/dev"
      mount --bind /dev/pts "$root/dev/pts"
      mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
      mount --bind -o ro "$repo" "$root/mnt/repo"
      cd "$root"
      pivot_root . mnt/old-root
      umount -l /mnt/old-root
      cd /
      exec "$@"' bash "$dir" "$repo" /usr/bin/env -i HOME=/root "${extra_ca[@]}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      /bin/bash -c "$*" >"$logs/$name.log" 2>&1 || rc=$?
    say "$name: exit $rc after $((SECONDS - start)) s"
    [ $rc = 0 ] || status=1
  }

  step packages "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git make"
  step clone-root "git clone -q --branch '$branch' /mnt/repo /root/titralon"
  step root-test "cd /root/titralon && make test JOBS=$jobs"
  step root-test-web "cd /root/titralon && make test-web JOBS=$jobs"
  # The user's login environment: su - sets the PATH of /etc/login.defs, which
  # has no sbin folders (-w keeps the certificate setting, where there is one).
  # The repository belongs to another user, which git accepts only when its
  # global settings say so: those of the clone alone.
  step user-add "id tester >/dev/null 2>&1 || useradd -m -s /bin/bash tester
    printf '[safe]\\n\\tdirectory = /mnt/repo\\n' >/etc/clone-from-repo.gitconfig"
  step user-test "su - -w NODE_EXTRA_CA_CERTS tester -c 'rm -rf titralon &&
    GIT_CONFIG_GLOBAL=/etc/clone-from-repo.gitconfig git clone -q --branch $branch /mnt/repo titralon &&
    cd titralon && make test JOBS=$jobs'"
  step user-test-web "su - -w NODE_EXTRA_CA_CERTS tester -c 'cd titralon && make test-web JOBS=$jobs'"

  local log
  for log in root-test root-test-web user-test user-test-web; do
    say "---- $log: the end of its output"
    tail -15 "$logs/$log.log" >&2 || true
  done
  [ "${KEEP:-0}" = 1 ] && say "the new system stays in $dir"
  say "logs: $logs"
  exit $status
}
main "$@"
