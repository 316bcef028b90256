#!/bin/sh
# Standard input, output and error pipes that the shell shares with the
# next command: their flags must stay as they were, and a reader of
# standard input after the program must wait for its input and get it.
# Standard input's writer writes only once the program has ended, so that
# the next reader must wait for it.
. "${0%/*}/../lib/init.sh"
fdinfo_works

mkfifo stdin to-out to-err ended || framework_failure_ "no pipes"
cat <to-out >out &
cat <to-err >err &
{ read -r _ <ended; echo later; } >stdin &
{
    "$tests/helpers/flags.sh" flags-before
    "$@"
    status=$?
    "$tests/helpers/flags.sh" flags-after
    echo >ended
    cat >rest
} <stdin >to-out 2>to-err
wait
expect_status 0 "$status"
compare flags-before flags-after "it left the descriptors' flags changed"
[ "$(cat rest)" = later ] ||
    fail "standard input: the next reader got '$(cat rest)', not the line written after the program ended"
expect_no_error
expect_report
exit "$fail"
