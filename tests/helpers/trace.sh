#!/bin/sh
# usage: trace.sh CALLS TRACE COMMAND [ARG...]
#
# Runs COMMAND, which runs the program (its emulator first, if any), with
# what the program asks of the system written to the file TRACE, as the
# program's platform ($PLATFORM, as in init.sh) can trace it: strace, of
# the calls that its -e trace=CALLS names (write,writev or %file), on this
# machine; under qemu, qemu's own trace of every call the program makes of
# the kernel (not what qemu itself does); under Node.js, wasi-run.mjs's
# trace of every call the module makes of WASI. A command of its own, so
# that a case can run it on a terminal too.

calls=$1 trace=$2
shift 2
case ${PLATFORM-linux} in
linux)
    # LeakSanitizer, where it is built in, refuses to run under ptrace.
    exec env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace="$calls" -o "$trace" "$@" ;;
qemu)
    exec env QEMU_STRACE=1 "QEMU_LOG_FILENAME=$trace" "$@" ;;
wasi)
    exec env "WASI_TRACE=$trace" "$@" ;;
*)
    echo "trace.sh: no way to trace a program on $PLATFORM" >&2
    exit 125 ;;
esac
