# Sourced by every case in tests/cases/, first thing:
#
#     . "${0%/*}/../lib/init.sh"
#
# CMake runs a case as `CASE EMULATOR PROGRAM`: EMULATOR is what runs the
# program on this machine (qemu, Wine, Node.js), a CMake list of the
# command and its arguments, or "" for nothing. After this file, "$@" is
# the command that runs the program, emulator first; $program is the
# program alone; and the case runs in an empty directory of its own,
# removed when it ends, where its files (out, err, exp...) go.
#
# What CMake says of the program, in the environment:
#   PLATFORM      how it runs here: linux (on this machine), qemu (a Linux
#                 program under qemu-user), wine (a Windows program under
#                 Wine) or wasi (a WebAssembly module under Node.js)
#   LIBC          its C library: glibc, musl, msvcrt or wasi-libc
#   LINKED        static (its C library linked into it) or dynamic
#   SANITIZERS    the sanitizers built into it (address,undefined), or ""
#   STRERROR      a helper built as the program is: prints the C library's
#                 text for an error (EPIPE...)
#   LOCALE_PROBE  a helper built as the program is: prints 0.5 as the
#                 locale that the environment names writes it
#   BINTOOL       readelf, objdump or wasm-objdump: reads its import table
#
# A case says `skip_ REASON` where it cannot run (common.sh, beside this
# file, gives it, and `emulate`), `fail MESSAGE` for each check that does
# not hold, and ends with `exit "$fail"`. A case that runs the program in
# several ways, with the same checks after each, gives them as a table to
# `ways` (below).
#
# Run by hand (`tests/cases/report.sh "" build/default/numdemo`), a case
# takes what CMake says of the program from the environment
# (`STRERROR=build/default/tests/strerror`, named as the program is, from
# where the case is started): PLATFORM is linux and SANITIZERS empty where
# they are not set, and a case that needs another that is not set stops,
# naming it. `ctest --preset PRESET -R '^CASE$' -V` runs it with them all,
# and shows them.

set -u
: "${PLATFORM:=linux}" "${SANITIZERS=}"
tests=$(cd "${0%/*}/.." && pwd) || exit 1
. "$tests/lib/common.sh"

if [ "$#" -ne 2 ]; then
    echo "usage: $0 EMULATOR PROGRAM (EMULATOR a CMake list, or \"\" for none)" >&2
    exit 2
fi
fail=0 way=""
fail() { echo "FAIL: ${way:+$way: }$*"; fail=1; }
# A case that cannot set itself up fails at once.
framework_failure_() { echo "FAIL: ${way:+$way: }the case cannot be set up: $*"; exit 1; }

emulator=$1 program=$2
shift 2
# The program and the helpers, named from where the case was started,
# which it leaves (below).
case $program in /*) ;; */*) program=$PWD/$program ;; esac
case ${STRERROR-} in /*) ;; */*) STRERROR=$PWD/$STRERROR ;; esac
case ${LOCALE_PROBE-} in /*) ;; */*) LOCALE_PROBE=$PWD/$LOCALE_PROBE ;; esac
set -f; IFS=';'; set -- $emulator "$program"; unset IFS; set +f

# Windows ends its lines with CR LF.
eol=lf
[ "$PLATFORM" != wine ] || eol=crlf

dir=$(mktemp -d) || exit 1
trap 'cd / && rm -rf "$dir"' EXIT
cd "$dir" || exit 1

# Turns LF line ends into the platform's.
platform_eol() {
    if [ "$eol" = crlf ]; then awk '{ printf "%s\r\n", $0 }'; else cat; fi
}

# Fails, saying $3, unless file $2 (what the program did) is file $1 (what
# it must do), and shows how they differ; false if they do.
compare() {
    cmp -s "$1" "$2" && return
    fail "$3 (^M is a carriage return):"
    diff -u -L "expected" -L "got" "$1" "$2" | cat -v
    return 1
}

# Fails unless the exit status $2 is $1: a number, or the name of the
# signal that must end it (PIPE).
expect_status() {
    case $1 in
    [0-9]*) [ "$2" -eq "$1" ] || fail "exit status $2, expected $1" ;;
    *)      [ "$2" -gt 128 ] && [ "$(kill -l "$2")" = "$1" ] ||
                fail "exit status $2, expected death by SIG$1" ;;
    esac
}

# The checks most cases end with: file out must be the report and err
# empty; with a file named, each must be that file's text followed by them.
expect_report() {
    { cat ${1+"$1"} </dev/null && platform_eol <"$tests/data/report.txt"; } >exp
    compare exp out "standard output is not the report"
}
expect_no_error() {
    cat ${1+"$1"} </dev/null >exp-err
    compare exp-err err "standard error is not what was expected"
}
# For a write that fails with error $1 (EBADF, ENOSPC, ...), err must say
# so, in the C library's words for it.
expect_write_error() {
    text=$(emulate "$STRERROR" "$1" | tr -d '\r')
    [ -n "$text" ] || framework_failure_ "no text for $1 from $STRERROR"
    printf 'numdemo: write error: %s\n' "$text" | platform_eol >exp-err
    compare exp-err err "standard error is not the write error for $1"
}

# Ways to run the command "$@", standard error to file err; each returns
# its exit status. To file out:
to_file() { "$@" >out 2>err; }
# To a pipe, read by cat into file out:
to_pipe() {
    { "$@" 2>err; echo $? >status; } | cat >out
    return "$(cat status)"
}
# On a terminal: a pseudo-terminal that script(1) makes, standard input a
# pipe that stays open with nothing written to it; what reached the
# terminal to file out, with the platform's line ends. Skips the case
# where script(1) cannot.
to_terminal() {
    terminal_works
    mkfifo stdin && exec 5<>stdin || framework_failure_ "no pipe for standard input"
    on_terminal "$@" <stdin >terminal 2>err
    set -- $?
    # The pseudo-terminal turns each line feed into CR LF.
    tr -d '\r' <terminal | platform_eol >out
    return "$1"
}

# Runs a command on a pseudo-terminal of its own, made by script(1), which
# passes the command's exit status on: util-linux's takes the command as a
# shell command (-c) and needs -e for its status; FreeBSD's and macOS's
# take it as arguments.
on_terminal() {
    # The shell that script(1) starts would warn, on the terminal, of a
    # locale that the environment names but the system has not made.
    all=${LC_ALL-}
    [ -z "$(locale 2>&1 >/dev/null)" ] || all=C
    if script --version 2>/dev/null | grep -q util-linux; then
        LC_ALL=$all script -q -e -c "$(quote "$@")" /dev/null
    else
        LC_ALL=$all script -q /dev/null "$@"
    fi
}
quote() {
    for arg; do
        printf "'%s' " "$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")"
    done
}

# Skips the case unless on_terminal runs a command on a terminal and passes
# its exit status on (NetBSD's and OpenBSD's script cannot, and a system
# may have no pseudo-terminal to give).
terminal_works() {
    command -v script >/dev/null || skip_ "script(1) is not installed"
    on_terminal sh -c 'test -t 0 && test -t 1 && exit 3' </dev/null >/dev/null 2>&1
    [ $? -eq 3 ] ||
        skip_ "script(1) here cannot run a command on a pseudo-terminal and pass its exit status on"
}

# Skips the case where tests/helpers/trace.sh cannot trace the program here: on
# this machine it needs strace. (Wine runs the program among processes
# and files of its own, which no trace here tells apart: a case that
# traces says why it skips there.)
tracing_works() {
    [ "$PLATFORM" != linux ] || command -v strace >/dev/null || skip_ "strace is not installed"
}

# Fails unless the trace in file $1 holds exactly one write to standard
# output: strace's lines start with the call, qemu's with the process's
# ID; WASI's call is fd_write.
expect_one_write() {
    writes=$(grep -Ec '^([0-9]+ +)?(fd_)?writev?\(1,' "$1")
    [ "$writes" -eq 1 ] || { fail "$writes writes to standard output, expected 1:"; cat "$1"; }
}

# Skips the case where there is no /proc/self/fdinfo (Linux has it) to
# read the flags of a descriptor from.
fdinfo_works() {
    [ -r /proc/self/fdinfo/0 ] ||
        skip_ "this system has no /proc/self/fdinfo to read the descriptors' flags from"
}

# Opens descriptor 4 on a pipe whose reading end is already closed.
broken_pipe() {
    mkfifo fifo && exec 3<>fifo 4>fifo 3<&- || framework_failure_ "no pipe"
}

# Runs the program in each way of the table on descriptor 3, with the same
# checks after each: the case's function `expect`, given the way's exit
# status. Each line of the table is a way's name and the shell command that
# runs "$@" that way, leaving what the program wrote in files (out, err...)
# as to_file does; "#" begins a comment. Each way runs in a directory and a
# subshell of its own, and its failures and skips name it; the case is
# skipped only where every way is.
#
#     expect() { expect_status 0 "$1"; expect_no_error; expect_report; }
#     ways "$@" 3<<'EOF'
#     pipe          to_pipe "$@"
#     stdin-closed  to_file "$@" <&-
#     EOF
ways() {
    ran=""
    while read -r way command <&3; do
        case $way in "" | "#"*) continue ;; esac
        (
            mkdir "$dir/$way" && cd "$dir/$way" || framework_failure_ "no folder of its own"
            eval "$command" 3<&-
            expect $? 3<&-
            exit "$fail"
        )
        case $? in
        0) ran=yes ;;
        77) ;;
        *) ran=yes fail=1 ;;
        esac
    done
    way=""
    [ -n "$ran" ] || exit 77
}
