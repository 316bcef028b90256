#!/bin/sh
# Standard input a file with text in it, which the next reader of the same
# open file must still get whole.
. "${0%/*}/../lib/init.sh"

seq 1 2000 >input
{ to_file "$@"; status=$?; cat >rest; } <input
expect_status 0 "$status"
cmp -s input rest ||
    fail "it read from standard input: the next reader got $(wc -c <rest) of $(wc -c <input) bytes"
expect_no_error
expect_report
exit "$fail"
