#!/bin/sh
# The same, with SIGPIPE ignored: the write fails with EPIPE, which the
# program must say.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] || skip_ "Windows has no SIGPIPE to ignore"

broken_pipe
(trap '' PIPE; exec "$@" >&4 2>err)
expect_status 1 $?
expect_write_error EPIPE
exit "$fail"
