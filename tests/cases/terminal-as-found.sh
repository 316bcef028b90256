#!/bin/sh
# On a terminal, as the terminal case: the terminal's settings (stty -g)
# and the flags of the descriptors on it must be the same after the
# program as before, in the same session. The shell on the terminal reads
# them before and after, the flags where /proc tells them.
. "${0%/*}/../lib/init.sh"

before_and_after='flags=$1
shift
stty -g >stty-before || exit 125
[ ! -r /proc/self/fdinfo/0 ] || "$flags" flags-before
"$@"
rc=$?
stty -g >stty-after
[ ! -r /proc/self/fdinfo/0 ] || "$flags" flags-after
exit $rc'
to_terminal sh -c "$before_and_after" sh "$tests/helpers/flags.sh" "$@"
expect_status 0 $?
compare stty-before stty-after "it left the terminal's settings changed"
[ ! -f flags-before ] || compare flags-before flags-after "it left the descriptors' flags changed"
expect_no_error
if [ "$PLATFORM" = wine ]; then
    echo "NOTE: what reached the terminal is not compared: Wine's console writes escape sequences of its own to it"
else
    expect_report
fi
exit "$fail"
