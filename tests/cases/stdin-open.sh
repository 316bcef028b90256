#!/bin/sh
# Standard input a pipe that stays open with nothing written to it: a read
# would wait, and the case would time out.
. "${0%/*}/../lib/init.sh"

mkfifo stdin && exec 5<>stdin || framework_failure_ "no pipe for standard input"
to_file "$@" <stdin
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
