#!/bin/sh
# Standard output closed: the write fails with EBADF.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wasi ] ||
    skip_ "Node.js opens /dev/null in place of a closed standard output before it starts the module"

"$@" >&- 2>err
expect_status 1 $?
expect_write_error EBADF
exit "$fail"
