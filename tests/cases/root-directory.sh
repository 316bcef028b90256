#!/bin/sh
# Run from the root directory, where it may write nothing.
. "${0%/*}/../lib/init.sh"

(cd / && exec "$@") >out 2>err
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
