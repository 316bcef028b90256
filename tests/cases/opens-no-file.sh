#!/bin/sh
# Every file it opens, stats or checks for access is traced; none may be
# one but those that the dynamic linker opens to load the C library.
. "${0%/*}/../lib/init.sh"
[ "$PLATFORM" != wine ] || skip_ "Wine opens files of its own, which a trace cannot tell from the program's"
[ -z "$SANITIZERS" ] || skip_ "the sanitizers' runtime reads /proc and files of its own"
tracing_works

to_file "$tests/helpers/trace.sh" %file trace "$@"
expect_status 0 $?
[ -s trace ] || fail "the trace of the files it opened is empty or missing"
# Allowed: the program's own start (strace's first execve); a descriptor
# it holds, named by no path (fstat of standard output); and, for glibc's
# dynamic linker, the files it reads to find and load the C library:
# /etc/ld.so.preload, /etc/ld.so.cache, libc.so.6 where it finds it, and
# the library directories it looks in on the way. The program needs no
# other library (the executable check says so). Every call of WASI's on a
# path (path_open...) opens or looks for a file.
awk -v loader="$LIBC-$LINKED" -v traced_exec="$([ "$PLATFORM" = linux ] && echo 1)" '
    BEGIN {
        # The calls that name a file.
        calls = "^(open|openat2?|creat|access|faccessat2?"
        calls = calls "|[lf]?stat(64|fs|fs64|x)?|newfstatat|fstatat64"
        calls = calls "|readlink(at)?|execve(at)?|chdir|chroot|mkdir(at)?|rmdir"
        calls = calls "|unlink(at)?|rename(at2?)?|(sym)?link(at)?|f?chmod(at)?"
        calls = calls "|[lf]?chown(32|at)?|truncate(64)?|utimes?|utimensat|futimesat"
        calls = calls "|mknod(at)?|l?(get|set|list|remove)xattr|inotify_add_watch"
        calls = calls "|name_to_handle_at|uselib|mount|umount2?|pivot_root"
        calls = calls "|swapon|swapoff|acct"
        calls = calls ")$"
    }
    {
        line = $0
        sub(/^[0-9]+ +/, "", line)
        name = line
        sub(/\(.*/, "", name)
        if (name ~ /^path_/) { print $0; next }
        if (name !~ calls)
            next
        path = ""
        if (match(line, /"[^"]*"/)) path = substr(line, RSTART + 1, RLENGTH - 2)
        if (traced_exec && name ~ /^execve/ && !started) { started = 1; next }
        if (path == "") next
        if (loader == "glibc-dynamic") {
            if (path == "/etc/ld.so.preload" || path == "/etc/ld.so.cache") next
            if (path ~ /^\/(usr\/)?lib[^\/]*\// && (path ~ /\/libc[.]so[.]6$/ || name ~ /stat/)) next
        }
        print $0
    }' trace >unexpected
if [ -s unexpected ]; then
    fail "it opened, looked for or changed files that are not the C library's:"
    cat unexpected
fi
expect_no_error
expect_report
exit "$fail"
