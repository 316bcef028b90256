#!/bin/sh
# The whole report in one write: to a file, to a pipe, and on a terminal
# (as the terminal case).
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] ||
    skip_ "Wine writes the program's output through descriptors of its own, among its own messages, which a trace cannot tell apart"
tracing_works

expect() {
    expect_status 0 "$1"
    expect_one_write trace
    expect_no_error
    expect_report
}
ways "$@" 3<<'EOF'
file      to_file "$tests/helpers/trace.sh" write,writev trace "$@"
pipe      to_pipe "$tests/helpers/trace.sh" write,writev trace "$@"
terminal  to_terminal "$tests/helpers/trace.sh" write,writev trace "$@"
EOF
exit "$fail"
