#!/bin/sh
# Arguments, even ones that look like options or formats, change nothing.
. "${0%/*}/../lib/init.sh"

to_file "$@" -h --help -- '%s%n' 'two words'
expect_status 0 $?
expect_no_error
expect_report
exit "$fail"
