#!/bin/sh
# Its working directory, HOME and TMPDIR each an empty directory, which
# must stay empty.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] || skip_ "Wine keeps its server's socket in TMPDIR"

mkdir work home tmp
(cd work && HOME=$PWD/../home TMPDIR=$PWD/../tmp exec "$@") >out 2>err
expect_status 0 $?
for empty in work home tmp; do
    if [ -n "$(ls -A "$empty")" ]; then
        fail "it left these in its $empty directory:"
        ls -lA "$empty"
    fi
done
expect_no_error
expect_report
exit "$fail"
