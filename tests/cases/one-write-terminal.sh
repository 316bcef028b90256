#!/bin/sh
# On a terminal (as the terminal case), the whole report in one write.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] ||
    skip_ "Wine writes the program's output through descriptors of its own, among its own messages, which a trace cannot tell apart"
tracing_works

to_terminal "$tests/helpers/trace.sh" write,writev trace "$@"
expect_status 0 $?
expect_one_write trace
expect_no_error
expect_report
exit "$fail"
