#!/bin/sh
# usage: check-debian.sh RELEASE SOURCE [--without GROUP]... [WORKFLOW...]
#
# Passes if the tree in SOURCE (its tracked files and the new ones git does
# not ignore), copied into a minimal root of the Debian release RELEASE
# (bullseye, trixie), configures, builds and passes its tests there with
# the README's plain commands, warnings as errors, with nothing installed
# but the release's cmake, g++ and make; and then, if any WORKFLOW is
# named, passes each of those workflow presets as CI runs them, with the
# release's own tools for them, as tools/install-packages.sh installs
# them (without each GROUP it names, whose tests then skip). The root is
# made with mmdebstrap, used in mount and process namespaces of its own
# (so that nothing started in it, Wine's server say, outlives the check),
# and removed again. Exits 77 where it cannot be made: not root, or no
# mmdebstrap, unshare or git.

release=$1 source=$2
shift 2

. "$(dirname "$0")/../lib/common.sh"
[ "$(id -u)" -eq 0 ] || skip_ "a Debian root needs mmdebstrap and chroot as root"
for tool in mmdebstrap unshare git; do
    command -v "$tool" >/dev/null || skip_ "$tool is not installed"
done

root=$(mktemp -d) || exit 1
# apt fetches as its own user, who must be able to reach its lists.
chmod 755 "$root"
# Nothing is mounted in it outside the namespace, so it goes with rm.
trap 'rm -rf "$root"' EXIT
log=$root.log

# The root goes when the check ends: dpkg need not wait for each file it
# unpacks to reach the disk, there and in the root after. mmdebstrap
# mounts /dev, /proc and /sys in the root while it works: in a mount
# namespace of its own, so that none outlives it, even where it is killed.
if ! unshare -m mmdebstrap --variant=minbase --dpkgopt=force-unsafe-io "$release" "$root" >"$log" 2>&1; then
    tail -n 20 "$log"
    echo "FAIL: mmdebstrap cannot make a root of Debian $release"
    rm -f "$log"
    exit 1
fi
rm -f "$log"
name="Debian $(cat "$root/etc/debian_version") ($release)"

# npm reaches its registry as it does here: through the CA bundle that the
# environment names for Node.js, where it names one.
ca=
if [ -n "${NODE_EXTRA_CA_CERTS-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
    cp "$NODE_EXTRA_CA_CERTS" "$root/etc/node-extra-ca.crt" || exit 1
    ca=/etc/node-extra-ca.crt
fi
export ca

mkdir "$root/numdemo" &&
"$(dirname "$0")/../helpers/copy-tree.sh" "$source" "$root/numdemo" || exit 1

# The plain commands, as a user of the release types them; then the
# workflows, with what the gates use.
commands='set -e
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cmake g++ make >/dev/null
cmake --version | head -n 1
g++ --version | head -n 1
cd /numdemo
cmake -S . -B build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build
build/numdemo >/dev/null
(cd build && ctest --output-on-failure)
[ "$#" -eq 0 ] || tools/install-packages.sh "$@" >/dev/null
while [ "$#" -ge 2 ] && [ "$1" = --without ]; do shift 2; done
for workflow; do
    echo "workflow: $workflow"
    cmake --workflow --preset "$workflow"
done'

# A terminal (a pseudo-terminal of its own) and /proc, for the tests, in
# namespaces that end with the build. The workflows build as CI does:
# warnings are errors, the packages are dated as the tree's are, and
# builds and tests run as many at a time as CI runs them.
unshare -m -p -f sh -c '
    root=$1
    shift
    mount -t proc proc "$root/proc" &&
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" &&
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx" &&
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root CI=true \
        ${SOURCE_DATE_EPOCH+"SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"} \
        ${CTEST_PARALLEL_LEVEL+"CTEST_PARALLEL_LEVEL=$CTEST_PARALLEL_LEVEL"} \
        ${CMAKE_BUILD_PARALLEL_LEVEL+"CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL"} \
        ${ca:+"NODE_EXTRA_CA_CERTS=$ca"} sh -c "$@"' \
    sh "$root" "$commands" sh "$@"
rc=$?
[ "$rc" -eq 0 ] || echo "FAIL: the build or its tests fail on $name (exit status $rc)"
exit "$rc"
