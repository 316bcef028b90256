#!/bin/sh
# The report, to a file: exactly the bytes of tests/data/report.txt, with the
# platform's line ends, nothing on standard error, exit status 0.
. "${0%/*}/../lib/init.sh"

to_file "$@"
expect_status 0 $?
expect_no_error
if ! expect_report; then
    echo "If the report is meant to change, change it where it is kept too: tests/data/report.txt,"
    echo "doc/conversions.txt and README.md; then bring the Czech documents up to date with"
    echo "tools/update-translations.sh and translate in po/cs.po what it marks fuzzy."
    echo "CONTRIBUTING.md, under \"Changing the report\", lists the rest, tests/checks/check-page.mjs among them."
fi
exit "$fail"
