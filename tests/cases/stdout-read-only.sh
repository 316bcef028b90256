#!/bin/sh
# Standard output a file open for reading only: the write fails with EBADF.
. "${0%/*}/../lib/init.sh"

: >out
"$@" 1<out 2>err
expect_status 1 $?
expect_write_error EBADF
exit "$fail"
