#!/bin/sh
# Standard input a file, output and error files that already hold text,
# opened for appending, shared with the next command: their flags and the
# offset of standard input must stay, and the text must be followed by
# what the program writes.
. "${0%/*}/../lib/init.sh"
fdinfo_works

printf 'held before the program\n' >held
cp held out && cp held err && seq 1 2000 >input || framework_failure_ "cannot write its files"
{
    "$tests/helpers/flags.sh" flags-before
    "$@"
    status=$?
    "$tests/helpers/flags.sh" flags-after
} <input >>out 2>>err
expect_status 0 "$status"
compare flags-before flags-after "it left the descriptors' flags changed"
expect_no_error held
expect_report held
exit "$fail"
