#!/bin/sh
# Standard input at its end.
. "${0%/*}/../lib/init.sh"

to_file "$@" </dev/null
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
