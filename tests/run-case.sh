#!/bin/sh
# Runs numdemo one way and checks what it did.
#
# usage: run-case.sh HOW STATUS ERROR REPORT EOL EMULATOR PROGRAM [ARG...]
#
#   HOW      how it is run: one of the ways below, each a branch of the one
#            case statement that runs the program and makes the checks of
#            its own; the checks that every way shares follow it
#   STATUS   the exit status it must end with, or the name of the signal
#            that must end it (PIPE)
#   ERROR    the error (EBADF, EIO, ENOSPC, EPIPE) whose text, as the C
#            library gives it, must follow "numdemo: write error: " on its
#            standard error; - for an empty standard error
#   REPORT   the file with the report it must write, with LF line ends
#   EOL      lf or crlf: the line end the program's platform writes
#   EMULATOR what runs the program on this machine (Wine, qemu, Node.js), a
#            CMake list of the command and its arguments; "" for nothing
#   PROGRAM  the program, and then the arguments it is given
#
# Every way checks the exit status and standard error, and, unless it says
# otherwise, that standard output holds exactly the report, with the
# platform's line ends.
#
# $STRERROR, built as the program is, prints the C library's text for an
# error. The decimal-comma case also runs $LOCALE_PROBE, which prints 0.5
# the way the locale that the environment names writes it. $LOADER is
# "glibc" where the program is loaded by glibc's dynamic loader, and empty
# or unset where it has none (a static program). $BINTOOL, readelf, objdump
# or wasm-objdump, reads the program's import table for the imports case.
# Where $TERMINAL_WRITES_MORE gives a reason, terminal-settings does not
# compare what reached the terminal. If $SKIP_CASE is set, the case is
# skipped for the reason it gives.
#
# Exits 0 if every check holds, 1 if one fails, 77 if the case cannot be
# run on this machine, saying what it lacks.

set -u

how=$1 status=$2 error=$3 report=$4 eol=$5 emulator=$6 program=$7
shift 6

# Runs a command of the program's platform.
emulate() {
    if [ -n "$emulator" ]; then (set -f; IFS=';'; exec $emulator "$@"); else "$@"; fi
}
if [ -n "$emulator" ]; then set -f; IFS=';'; set -- $emulator "$@"; unset IFS; set +f; fi

skip() { echo "SKIPPED: $*"; exit 77; }
[ -z "${SKIP_CASE-}" ] || skip "$SKIP_CASE"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
out=$dir/stdout err=$dir/stderr
: >"$out"

# Turns LF line ends into the platform's.
eol() {
    if [ "$eol" = crlf ]; then awk '{ printf "%s\r\n", $0 }'; else cat; fi
}

# Prints 0.5 as the locale that the environment names writes it, with a
# plain LF line end.
probe() {
    emulate "$LOCALE_PROBE" 2>/dev/null | tr -d '\r'
}

# Names a locale with a decimal comma in LANG and LC_ALL, after making it with
# localedef if the system has none: a fresh system may have only C.
comma_locale() {
    LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8
    export LANG LC_ALL
    [ "$(probe)" = 0,5 ] && return
    # LOCPATH is glibc's, and so is this localedef's command line.
    localedef --version 2>/dev/null | grep -Eqi 'glibc|gnu libc' ||
        skip "no cs_CZ.UTF-8 locale, and no glibc localedef to make one"
    LOCPATH=$dir/locale
    export LOCPATH
    mkdir "$LOCPATH" &&
    localedef -i cs_CZ -f UTF-8 "$LOCPATH/$LANG" >"$dir/localedef" 2>&1 ||
        skip "no cs_CZ.UTF-8 locale, and localedef cannot make one: $(tail -n 1 "$dir/localedef")"
    point=$(probe)
    [ -z "${NO_DECIMAL_COMMA-}" ] || [ "$point" = 0,5 ] ||
        skip "the C library writes no decimal comma in any locale: $NO_DECIMAL_COMMA"
    if [ "$point" != 0,5 ]; then
        echo "FAIL: the locale made for the case writes 0.5 as '$point', not as 0,5"
        exit 1
    fi
}

# Quotes each argument for a shell.
quote() {
    for arg; do
        printf "'%s' " "$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")"
    done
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

# Skips the case unless on_terminal runs a command on a terminal and passes
# its exit status on (NetBSD's and OpenBSD's script cannot, and a system
# may have no pseudo-terminal to give).
terminal_works() {
    command -v script >/dev/null || skip "script(1) is not installed"
    on_terminal sh -c 'test -t 0 && test -t 1 && exit 3' </dev/null >/dev/null 2>&1
    [ $? -eq 3 ] ||
        skip "script(1) here cannot run a command on a pseudo-terminal and pass its exit status on"
}

# Skips the case where there is no /proc/self/fdinfo (Linux has it) to
# read the flags of a descriptor from.
fdinfo_works() {
    [ -r /proc/self/fdinfo/0 ] ||
        skip "this system has no /proc/self/fdinfo to read the descriptors' flags from"
}

# Copies /proc/self/fdinfo/N for descriptors 0, 1 and 2 to $dir/$1.N, as cp
# finds them: the open files of its caller, which it inherits.
keep_flags() {
    for fd in 0 1 2; do cp "/proc/self/fdinfo/$fd" "$dir/$1.$fd" || return 1; done
}

# Writes to $dir/changed each of descriptors 0, 1 and 2 whose status flags
# (O_APPEND is 02000, O_NONBLOCK 04000), or, for standard input, offset, are
# not what they were before the program ran.
same_flags() {
    for fd in 0 1 2; do
        fields=flags
        [ "$fd" -ne 0 ] || fields='flags|pos'
        before=$(grep -E "^($fields):" "$dir/before.$fd" | tr -s '\t\n' '  ')
        after=$(grep -E "^($fields):" "$dir/after.$fd" | tr -s '\t\n' '  ')
        [ "$before" = "$after" ] ||
            echo "descriptor $fd: before the program $before, after it $after" >>"$dir/changed"
    done
}

# Opens descriptor 5 on a pipe that nobody writes to, but that stays open
# for writing as long as the case runs: a read from it waits.
open_pipe() {
    mkfifo "$dir/open" && exec 5<>"$dir/open"
}

# Opens descriptor 4 on a pipe whose reading end is already closed.
broken_pipe() {
    mkfifo "$dir/fifo" &&
    exec 3<>"$dir/fifo" 4>"$dir/fifo" 3<&-
}

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# What the shared checks expect after the run: the report on standard
# output (unless a way empties this), after the text that the file held
# before (none, unless a way names a file that holds it).
report_expected=yes
held=/dev/null

# Run the command to a file, to a pipe, and on a terminal (a
# pseudo-terminal that script(1) makes, standard input a pipe that stays
# open with nothing written to it), with standard error to a file; each
# sets rc to its exit status.
to_file() { "$@" >"$out" 2>"$err"; rc=$?; }
to_pipe() {
    { "$@" 2>"$err"; echo $? >"$dir/status"; } | cat >"$out"
    read -r rc <"$dir/status"
}
to_terminal() {
    terminal_works
    open_pipe || exit 1
    on_terminal "$@" <"$dir/open" >"$dir/terminal" 2>"$err"
    rc=$?
    # The pseudo-terminal turns each line feed into CR LF.
    tr -d '\r' <"$dir/terminal" | eol >"$out"
}

case $how in
file)
    # Standard output to a file.
    to_file "$@" ;;
stdin-closed)
    # The same, standard input closed.
    to_file "$@" <&- ;;
stdin-eof)
    # The same, standard input at end of file.
    to_file "$@" </dev/null ;;
no-env)
    # The same, with an empty environment. An emulator keeps the variables
    # it needs to start; the program gets nothing else. Wine names the
    # program's path in the character set of the locale (LC_CTYPE, or else
    # LANG), and with none it cannot start a program whose path has a
    # letter outside ASCII.
    ctype=${LC_ALL:-${LC_CTYPE:-${LANG-}}}
    to_file env -i ${WINEPREFIX+"WINEPREFIX=$WINEPREFIX"} ${WINEDEBUG+"WINEDEBUG=$WINEDEBUG"} \
        ${WINEPREFIX+${XDG_RUNTIME_DIR+"XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"}} \
        ${WINEPREFIX+${ctype:+"LC_CTYPE=$ctype"}} "$@" ;;
root-dir)
    # The same, from the root directory.
    (cd / && exec "$@") >"$out" 2>"$err"
    rc=$? ;;
pipe)
    # Standard output to a pipe.
    to_pipe "$@" ;;
one-write | one-write-pipe | one-write-terminal)
    # To a file, a pipe or a terminal (as terminal), the whole report in
    # one write: its writes to standard output are traced, by strace, or
    # under qemu by qemu's own trace of what the program asks of the kernel
    # (not what qemu itself does), or under wasi-run.mjs by its trace of
    # what the module asks of WASI.
    case $emulator in
    "")
        command -v strace >/dev/null || skip "strace is not installed"
        # glibc writes with write(2), musl with writev(2).
        set -- strace -qq -e trace=write,writev -o "$dir/trace" "$@" ;;
    qemu-*) set -- env QEMU_STRACE=1 "QEMU_LOG_FILENAME=$dir/trace" "$@" ;;
    *wasi-run.mjs*) set -- env "WASI_TRACE=$dir/trace" "$@" ;;
    *)  skip "${emulator%%;*} writes the program's output through descriptors of its own, among its own messages, which a trace cannot tell apart" ;;
    esac
    case $how in
    one-write) to_file "$@" ;;
    one-write-pipe) to_pipe "$@" ;;
    one-write-terminal) to_terminal "$@" ;;
    esac
    # strace's lines start with the call, qemu's with the process's ID;
    # WASI's call is fd_write.
    writes=$(grep -Ec '^([0-9]+ +)?(fd_)?writev?\(1,' "$dir/trace")
    [ "$writes" -eq 1 ] || { fail "$writes writes to standard output, expected 1:"; cat "$dir/trace"; } ;;
imports)
    # To a file; and what the program asks of the C library, as its import
    # table names it, must hold nothing that reads the environment. Only a
    # program that loads the C library has an import table to read. The
    # tools' headings are read in the C locale, as they print them.
    case ${BINTOOL-} in
    *readelf)
        LC_ALL=C "$BINTOOL" -d "$program" | grep -q '(NEEDED)' ||
            skip "a static program has no import table: what its code asks of the C library is linked into it" ;;
    *objdump) ;;
    *)  skip "no readelf, objdump or wasm-objdump (BINTOOL) to read the program's import table with" ;;
    esac
    case $BINTOOL in
    *readelf)
        # Every name in its dynamic symbol table: the functions it takes
        # from the library, and the library's data it uses, which the
        # program holds a copy of (a copy relocation), not undefined.
        LC_ALL=C "$BINTOOL" --dyn-syms -W "$program" |
            awk '$1 ~ /^[0-9]+:$/ && $8 != "" { sub(/@.*/, "", $8); print $8 }' ;;
    *wasm-objdump)
        # "- func[3] sig=5 <wasi_snapshot_preview1.fd_write> <- wasi_snapshot_preview1.fd_write"
        LC_ALL=C "$BINTOOL" -x -j Import "$program" | sed -n 's/^ - .* <- [^ ]*[.]\([^ .]*\)$/\1/p' ;;
    *objdump)
        LC_ALL=C "$BINTOOL" -p "$program" | awk '
            /^[[:space:]]*DLL Name: / { dll = 1; next }
            /^[[:space:]]*$/ { dll = 0 }
            dll && (NF == 3 || NF == 4) && $1 ~ /^[0-9a-f]+$/ { print $NF }' ;;
    esac >"$dir/imports" || exit 1
    [ -s "$dir/imports" ] || { echo "FAIL: $BINTOOL reads no import in $program"; exit 1; }
    to_file "$@"
    # The C library's ways to read the environment: glibc's and musl's,
    # and msvcrt.dll's and KERNEL32.dll's. MinGW's start-up, linked into
    # the program, takes its arguments and environment for main
    # (__getmainargs, __initenv) as glibc's __libc_start_main does. WASI
    # gives a module its arguments, environment and files only when it
    # asks for them, and a module that reads nothing imports none of it.
    grep -Ex 'args_get|args_sizes_get|environ_get|environ_sizes_get|fd_prestat_get|fd_prestat_dir_name|path_[a-z_]+|fd_read|fd_pread|getenv|secure_getenv|__secure_getenv|environ|__environ|_environ|_wenviron|__p__environ|__p__wenviron|_wgetenv|getenv_s|_wgetenv_s|_dupenv_s|_wdupenv_s|_searchenv|_wsearchenv|wordexp|GetEnvironmentVariable[AW]|GetEnvironmentStrings[AW]?|ExpandEnvironmentStrings[AW]' \
        "$dir/imports" >"$dir/reads-environment"
    if [ -s "$dir/reads-environment" ]; then
        fail "it asks the C library (or WASI) for the environment, its arguments or a file:"
        cat "$dir/reads-environment"
    fi ;;
first-write-fails)
    # To a file, line-buffered, the first of its writes failing with EIO.
    # Line-buffered, as on a terminal, unless the program sets a buffer of
    # its own: then the later lines would go through, and only the stream's
    # error flag would tell.
    command -v strace >/dev/null || skip "strace is not installed"
    stdbuf --version 2>/dev/null | grep -q GNU || skip "GNU stdbuf (coreutils) is not installed"
    [ -z "$emulator" ] ||
        skip "stdbuf's library cannot be loaded into an emulated program, and qemu's trace cannot make a write fail"
    strace -qq -o /dev/null -e trace=write,writev -e inject=write,writev:error=EIO:when=1 \
        stdbuf -oL "$@" >"$out" 2>"$err"
    rc=$?
    report_expected= ;;
full)
    # Standard output to /dev/full.
    [ -c /dev/full ] || skip "this system has no /dev/full"
    "$@" >/dev/full 2>"$err"
    rc=$?
    report_expected= ;;
decimal-comma)
    # To a file, LANG and LC_ALL naming a locale that writes 0.5 as 0,5.
    comma_locale
    to_file "$@" ;;
stdout-closed)
    # Standard output closed.
    "$@" >&- 2>"$err"
    rc=$?
    report_expected= ;;
stdout-read-only)
    # Standard output a file open for reading only.
    "$@" 1<"$out" 2>"$err"
    rc=$?
    report_expected= ;;
broken-pipe)
    # To a pipe that nobody reads.
    broken_pipe || exit 1
    "$@" >&4 2>"$err"
    rc=$?
    report_expected= ;;
broken-pipe-ignored)
    # The same, with SIGPIPE ignored.
    broken_pipe || exit 1
    (trap '' PIPE; exec "$@" >&4 2>"$err")
    rc=$?
    report_expected= ;;
terminal)
    # Standard input and output a terminal, nothing typed.
    to_terminal "$@" ;;
stdin-open)
    # To a file, standard input a pipe that stays open, nothing written to
    # it.
    open_pipe || exit 1
    to_file "$@" <"$dir/open" ;;
stdin-shared)
    # To a file, standard input a file with text in it, which the next
    # reader of the same open file must still get whole.
    seq 1 2000 >"$dir/input"
    { to_file "$@"; echo "$rc" >"$dir/status"; cat >"$dir/rest"; } <"$dir/input"
    read -r rc <"$dir/status"
    cmp -s "$dir/input" "$dir/rest" ||
        fail "it read from standard input: the next reader got $(wc -c <"$dir/rest") of $(wc -c <"$dir/input") bytes" ;;
empty-dirs)
    # To a file, its working directory, HOME and TMPDIR each an empty
    # directory, which must stay empty.
    mkdir "$dir/work" "$dir/home" "$dir/tmp" || exit 1
    (cd "$dir/work" && HOME=$dir/home TMPDIR=$dir/tmp exec "$@") >"$out" 2>"$err"
    rc=$?
    for empty in work home tmp; do
        if [ -n "$(ls -A "$dir/$empty")" ]; then
            fail "it left these in its $empty directory:"
            ls -lA "$dir/$empty"
        fi
    done ;;
empty-root)
    # To a file, its root directory an empty one that holds the program
    # alone (and the emulator, which must be static).
    [ "$(id -u)" -eq 0 ] || skip "an empty root needs chroot, which only root may use"
    mkdir "$dir/root" && cp "$program" "$dir/root/numdemo" || exit 1
    if [ -n "$emulator" ]; then
        # The emulator, with its arguments (the processor it emulates).
        (
            set -f
            IFS=';'
            set -- $emulator
            unset IFS
            tool=$(command -v "$1") && cp "$tool" "$dir/root/emulator" || exit 125
            shift
            exec chroot "$dir/root" /emulator "$@" /numdemo
        ) >"$out" 2>"$err"
    else
        chroot "$dir/root" /numdemo >"$out" 2>"$err"
    fi
    rc=$? ;;
opened-files)
    # To a file, every file it opens, stats or checks for access traced
    # (strace, or qemu's or wasi-run.mjs's own trace), none of which may be
    # one but those the dynamic loader opens to load the C library.
    if [ -z "$emulator" ]; then
        command -v strace >/dev/null || skip "strace is not installed"
        to_file strace -f -qq -e trace=%file -o "$dir/trace" "$@"
    else
        # qemu traces what the program asks of the kernel, not what qemu
        # itself opens.
        case $emulator in
        qemu-*) to_file env QEMU_STRACE=1 "QEMU_LOG_FILENAME=$dir/trace" "$@" ;;
        *wasi-run.mjs*) to_file env "WASI_TRACE=$dir/trace" "$@" ;;
        *)      skip "${emulator%%;*} opens files of its own, which a trace cannot tell from the program's" ;;
        esac
    fi
    if [ ! -s "$dir/trace" ]; then
        fail "the trace of the files it opened is empty or missing"
    else
        # Allowed: the program's own start (strace's first execve); a
        # descriptor it holds, named by no path (fstat of standard output);
        # and, for glibc's dynamic loader, the files it reads to find and load
        # the C library: /etc/ld.so.preload, /etc/ld.so.cache, libc.so.6 where
        # it finds it, and the library directories it looks in on the way.
        # The program needs no other library (the executable check says so).
        # Every call of WASI's on a path (path_open...) opens or looks for a
        # file.
        awk -v loader="${LOADER-}" -v traced_exec="$([ -z "$emulator" ] && echo 1)" '
            {
                line = $0
                sub(/^[0-9]+ +/, "", line)
                name = line
                sub(/\(.*/, "", name)
                if (name ~ /^path_/) { print $0; next }
                if (name !~ /^(open|openat2?|creat|access|faccessat2?|[lf]?stat(64|fs|fs64|x)?|newfstatat|fstatat64|readlink(at)?|execve(at)?|chdir|chroot|mkdir(at)?|rmdir|unlink(at)?|rename(at2?)?|(sym)?link(at)?|f?chmod(at)?|[lf]?chown(32|at)?|truncate(64)?|utimes?|utimensat|futimesat|mknod(at)?|l?(get|set|list|remove)xattr|inotify_add_watch|name_to_handle_at|uselib|mount|umount2?|pivot_root|swapon|swapoff|acct)$/)
                    next
                path = ""
                if (match(line, /"[^"]*"/)) path = substr(line, RSTART + 1, RLENGTH - 2)
                if (traced_exec && name ~ /^execve/ && !started) { started = 1; next }
                if (path == "") next
                if (loader == "glibc") {
                    if (path == "/etc/ld.so.preload" || path == "/etc/ld.so.cache") next
                    if (path ~ /^\/(usr\/)?lib[^\/]*\// && (path ~ /\/libc[.]so[.]6$/ || name ~ /stat/)) next
                }
                print $0
            }' "$dir/trace" >"$dir/unexpected"
        if [ -s "$dir/unexpected" ]; then
            fail "it opened, looked for or changed files that are not the C library's:"
            cat "$dir/unexpected"
        fi
    fi ;;
terminal-settings)
    # As terminal; the terminal's settings (stty -g) and the flags of the
    # descriptors on it must be the same after the program as before, in
    # the same session: the shell on the terminal reads them, where /proc
    # tells them, before and after.
    inner='d=$1
shift
stty -g >"$d/stty-before" || exit 125
if [ -r /proc/self/fdinfo/0 ]; then for fd in 0 1 2; do cp /proc/self/fdinfo/$fd "$d/before.$fd"; done; fi
"$@"
rc=$?
stty -g >"$d/stty-after"
if [ -r /proc/self/fdinfo/0 ]; then for fd in 0 1 2; do cp /proc/self/fdinfo/$fd "$d/after.$fd"; done; fi
exit $rc'
    to_terminal sh -c "$inner" sh "$dir" "$@"
    cmp -s "$dir/stty-before" "$dir/stty-after" ||
        echo "the terminal: before the program $(cat "$dir/stty-before"), after it $(cat "$dir/stty-after")" \
            >>"$dir/changed"
    [ ! -f "$dir/before.0" ] || same_flags
    if [ -n "${TERMINAL_WRITES_MORE-}" ]; then
        echo "NOTE: what reached the terminal is not compared: $TERMINAL_WRITES_MORE"
        report_expected=
    fi ;;
shared-pipes)
    # Standard input, output and error pipes that the shell shares with the
    # next command: their flags must stay as they were, and a reader of
    # standard input after the program must wait for its input and get it.
    # Standard input's writer writes only once the program has ended, so
    # that the next reader must wait for it.
    fdinfo_works
    mkfifo "$dir/in" "$dir/to-out" "$dir/to-err" || exit 1
    cat <"$dir/to-out" >"$out" &
    cat <"$dir/to-err" >"$err" &
    {
        tries=0
        while [ ! -e "$dir/ended" ] && [ "$tries" -lt 60 ]; do sleep 1; tries=$((tries + 1)); done
        echo later
    } >"$dir/in" &
    {
        keep_flags before
        "$@"
        echo $? >"$dir/status"
        keep_flags after
        : >"$dir/ended"
        cat >"$dir/rest"
    } <"$dir/in" >"$dir/to-out" 2>"$dir/to-err"
    wait
    same_flags
    [ "$(cat "$dir/rest")" = later ] ||
        echo "standard input: the next reader got '$(cat "$dir/rest")', not the line written after the program ended" \
            >>"$dir/changed"
    read -r rc <"$dir/status" ;;
shared-files)
    # Standard input a file, output and error files that already hold
    # text, opened for appending, shared with the next command: their flags
    # and the offset of standard input must stay, and the text must be
    # followed by what the program writes.
    fdinfo_works
    held=$dir/held
    printf 'held before the program\n' >"$held" &&
    cp "$held" "$out" && cp "$held" "$err" || exit 1
    seq 1 2000 >"$dir/input"
    {
        keep_flags before
        "$@"
        echo $? >"$dir/status"
        keep_flags after
    } <"$dir/input" >>"$out" 2>>"$err"
    same_flags
    read -r rc <"$dir/status" ;;
*)
    echo "run-case.sh: no such way to run it: $how" >&2
    exit 2 ;;
esac

# The checks that every way shares: the exit status, standard error, and
# standard output, after what a file held before.
case $status in
[0-9]*) [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status" ;;
*)      if [ "$rc" -gt 128 ] && [ "$(kill -l "$rc")" = "$status" ]; then :
        else fail "exit status $rc, expected death by SIG$status"; fi ;;
esac

if [ "$error" != - ]; then
    text=$(emulate "$STRERROR" "$error" | tr -d '\r')
    [ -n "$text" ] || { echo "FAIL: no text for $error from $STRERROR" >&2; exit 1; }
    printf 'numdemo: write error: %s\n' "$text"
fi >"$dir/message"
{ cat "$held" && eol <"$dir/message"; } >"$dir/expected-stderr"
if ! cmp -s "$dir/expected-stderr" "$err"; then
    fail "standard error is not what was expected (^M is a carriage return)"
    echo "expected:"; cat -v "$dir/expected-stderr"
    echo "got:"; cat -v "$err"
fi

if [ -n "$report_expected" ]; then
    { cat "$held" && eol <"$report"; } >"$dir/expected"
    if ! cmp -s "$dir/expected" "$out"; then
        fail "standard output is not the report (^M is a carriage return):"
        diff -u -L "expected: tests/${report##*/}" -L "got: what the program wrote" \
            "$dir/expected" "$out" | cat -v
        echo "If the report is meant to change, change it where it is kept too: tests/report.txt,"
        echo "doc/conversions.txt and README.md; then bring the Czech documents up to date with"
        echo "tools/update-translations.sh and translate in po/cs.po what it marks fuzzy."
    fi
fi

if [ -s "$dir/changed" ]; then
    fail "it left what it shares with the shell changed:"
    cat "$dir/changed"
fi

exit "$failed"
