#!/bin/sh
# usage: packaged.sh PACKAGE COMMAND [ARG...]
#
# Runs COMMAND, a test of PACKAGE or of what it holds, where there is such a
# package. Where cpack has not made it, the test is skipped, so that a
# plain ctest passes before any package is made; it fails instead where
# $NUMDEMO_REQUIRE_PACKAGES is set, as the package test presets set it
# after cpack has run. If $SKIP_TEST is set, the test is skipped for the
# reason it gives.

package=$1
shift

. "$(dirname "$0")/../lib/common.sh"
[ -z "${SKIP_TEST-}" ] || skip_ "$SKIP_TEST"
if [ ! -f "$package" ]; then
    [ -z "${NUMDEMO_REQUIRE_PACKAGES-}" ] || { echo "FAIL: cpack made no ${package##*/}"; exit 1; }
    skip_ "no ${package##*/}: make the packages with cpack first (a package preset does)"
fi
exec "$@"
