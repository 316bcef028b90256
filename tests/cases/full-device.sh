#!/bin/sh
# Standard output /dev/full: the write fails with ENOSPC, which the
# program must say, and end with exit status 1.
. "${0%/*}/../lib/init.sh"
[ -c /dev/full ] || skip_ "this system has no /dev/full"

"$@" >/dev/full 2>err
expect_status 1 $?
expect_write_error ENOSPC
exit "$fail"
