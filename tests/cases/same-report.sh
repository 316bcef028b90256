#!/bin/sh
# The same report, nothing on standard error and exit status 0, whatever
# it is given and wherever it writes.
. "${0%/*}/../lib/init.sh"

expect() {
    expect_status 0 "$1"
    expect_no_error
    expect_report
}
ways "$@" 3<<'EOF'
# Arguments, even ones that look like options or formats, change nothing.
arguments       to_file "$@" -h --help -- '%s%n' 'two words'
# Standard input at its end, or closed: the program reads nothing, so it
# does not care.
stdin-at-eof    to_file "$@" </dev/null
stdin-closed    to_file "$@" <&-
# Standard output a pipe.
pipe            to_pipe "$@"
# Run from the root directory, where it may write nothing.
root-directory  (cd / && exec "$@") >out 2>err
EOF
exit "$fail"
