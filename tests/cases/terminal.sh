#!/bin/sh
# Standard input and output a terminal, nothing typed.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] || skip_ "Wine's console writes escape sequences of its own to a terminal"

to_terminal "$@"
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
