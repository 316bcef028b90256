#!/bin/sh
# To a pipe that nobody reads: SIGPIPE ends the program, as it ends any
# writer of a pipe whose reader has gone (head, say), silently.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] || skip_ "Windows has no SIGPIPE"
[ "$PLATFORM" != wasi ] ||
    skip_ "WASI has no signals, and Node.js ignores SIGPIPE: the write fails with EPIPE, as broken-pipe-ignored expects"

broken_pipe
"$@" >&4 2>err
expect_status PIPE $?
expect_no_error
exit "$fail"
