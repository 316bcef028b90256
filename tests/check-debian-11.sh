#!/bin/sh
# usage: check-debian-11.sh SOURCE
#
# Passes if the tree in SOURCE (its tracked files and the new ones git does
# not ignore) configures, builds and passes its tests with the README's
# plain commands, warnings as errors, in a minimal Debian 11 root that has
# nothing but Debian 11's cmake (3.18), g++ (10) and make: the oldest CMake
# and GCC the build supports. The root is made with debootstrap, used in a
# mount namespace of its own, and removed again. Exits 77 where it cannot
# be made: not root, or no debootstrap, unshare or git.

source=$1

skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "a Debian 11 root needs debootstrap and chroot, which only root may use"
for tool in debootstrap unshare git; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

root=$(mktemp -d) || exit 1
# Nothing is mounted in it outside the namespace, so it goes with rm.
trap 'rm -rf "$root"' EXIT
log=$root.log

if ! debootstrap --variant=minbase bullseye "$root" >"$log" 2>&1; then
    tail -n 20 "$log"
    echo "FAIL: debootstrap cannot make a Debian 11 root"
    rm -f "$log"
    exit 1
fi
rm -f "$log"

mkdir "$root/numdemo" &&
"$(dirname "$0")/../tools/copy-tree.sh" "$source" "$root/numdemo" || exit 1

# The plain commands, as a user of Debian 11 types them.
commands='set -e
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cmake g++ make >/dev/null
cmake --version | head -n 1
g++ --version | head -n 1
cd /numdemo
cmake -S . -B build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build
build/numdemo >/dev/null
cd build && ctest --output-on-failure'

# A terminal (a pseudo-terminal of its own) and /proc, for the tests, in a
# mount namespace that ends with the build.
unshare -m sh -c '
    mount -t proc proc "$1/proc" &&
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$1/dev/pts" &&
    mount --bind "$1/dev/pts/ptmx" "$1/dev/ptmx" &&
    exec chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root sh -c "$2"' \
    sh "$root" "$commands"
rc=$?
[ "$rc" -eq 0 ] || echo "FAIL: the build or its tests fail on Debian 11 (exit status $rc)"
exit "$rc"
