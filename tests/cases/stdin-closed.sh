#!/bin/sh
# Standard input closed: the program reads nothing, so it does not care.
. "${0%/*}/../lib/init.sh"

to_file "$@" <&-
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
