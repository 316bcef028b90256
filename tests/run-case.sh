#!/bin/sh
# Runs numdemo one way and checks what it did.
#
# usage: run-case.sh HOW STATUS MESSAGE REPORT EOL COMMAND [ARG...]
#
#   HOW      how it is run:
#              file                 standard output to a file
#              stdin-closed         the same, standard input closed
#              stdin-eof            the same, standard input at end of file
#              no-env               the same, with an empty environment
#              root-dir             the same, from the root directory
#              pipe                 standard output to a pipe
#              one-write            to a file, counting the write calls
#              first-write-fails    to a file, line-buffered, the first of its
#                                   writes failing with EIO
#              full                 standard output to /dev/full
#              stdout-closed        standard output closed
#              broken-pipe          to a pipe that nobody reads
#              broken-pipe-ignored  the same, with SIGPIPE ignored
#   STATUS   the exit status it must end with, or the name of the signal
#            that must end it (PIPE)
#   MESSAGE  the one line it must write on standard error; "" for none
#   REPORT   the file with the report it must write, with LF line ends
#   EOL      lf or crlf: the line end the program's platform writes
#   COMMAND  the program, behind its emulator if it has one, and its arguments
#
# Exits 0 if every check holds, 1 if one fails, 77 if the case cannot be
# run on this machine.

set -u

how=$1 status=$2 message=$3 report=$4 eol=$5
shift 5

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
out=$dir/stdout err=$dir/stderr
: >"$out"

# Turns LF line ends into the platform's.
eol() {
    if [ "$eol" = crlf ]; then awk '{ printf "%s\r\n", $0 }'; else cat; fi
}

# Opens descriptor 4 on a pipe whose reading end is already closed.
broken_pipe() {
    mkfifo "$dir/fifo" &&
    exec 3<>"$dir/fifo" 4>"$dir/fifo" 3<&-
}

case $how in
file)           "$@" >"$out" 2>"$err" ;;
stdin-closed)   "$@" <&- >"$out" 2>"$err" ;;
stdin-eof)      "$@" </dev/null >"$out" 2>"$err" ;;
no-env)
    # An emulator keeps the variables it needs to start; the program gets
    # nothing else.
    env -i ${WINEPREFIX+"WINEPREFIX=$WINEPREFIX"} \
        ${WINEDEBUG+"WINEDEBUG=$WINEDEBUG"} "$@" >"$out" 2>"$err" ;;
root-dir)       (cd / && exec "$@") >"$out" 2>"$err" ;;
pipe)
    { "$@" 2>"$err"; echo $? >"$dir/status"; } | cat >"$out"
    read -r rc <"$dir/status"
    (exit "$rc") ;;
one-write)
    command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
    strace -qq -e trace=write -o "$dir/trace" "$@" >"$out" 2>"$err" ;;
first-write-fails)
    # The later lines go through, so only the stream's error flag tells.
    command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
    strace -qq -o /dev/null -e trace=write -e inject=write:error=EIO:when=1 \
        stdbuf -oL "$@" >"$out" 2>"$err" ;;
full)           "$@" >/dev/full 2>"$err" ;;
stdout-closed)  "$@" >&- 2>"$err" ;;
broken-pipe)    broken_pipe && "$@" >&4 2>"$err" ;;
broken-pipe-ignored)
    broken_pipe && (trap '' PIPE; exec "$@" >&4 2>"$err") ;;
*)              echo "run-case.sh: no such way to run it: $how" >&2; exit 2 ;;
esac
rc=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }

case $status in
[0-9]*) [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status" ;;
*)      if [ "$rc" -gt 128 ] && [ "$(kill -l "$rc")" = "$status" ]; then :
        else fail "exit status $rc, expected death by SIG$status"; fi ;;
esac

if [ -n "$message" ]; then printf '%s\n' "$message"; fi | eol >"$dir/expected-stderr"
if ! cmp -s "$dir/expected-stderr" "$err"; then
    fail "standard error is not what was expected (^M is a carriage return)"
    echo "expected:"; cat -v "$dir/expected-stderr"
    echo "got:"; cat -v "$err"
fi

case $how in
first-write-fails | full | stdout-closed | broken-pipe*) ;;
*)
    eol <"$report" >"$dir/expected"
    if ! cmp "$dir/expected" "$out"; then
        fail "standard output is not the report (^M is a carriage return):"
        diff "$dir/expected" "$out" | cat -v
    fi ;;
esac

if [ "$how" = one-write ]; then
    writes=$(grep -c '^write(1,' "$dir/trace")
    [ "$writes" -eq 1 ] || { fail "$writes writes to standard output, expected 1:"; cat "$dir/trace"; }
fi

exit "$failed"
