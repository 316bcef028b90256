#!/bin/sh
# Standard output a pipe.
. "${0%/*}/../lib/init.sh"

to_pipe "$@"
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
