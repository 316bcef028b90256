#!/bin/sh
# usage: check-try.sh TABLE REPORT EMULATOR PROGRAM
#
# Passes if numdemo-try, PROGRAM, answers every question of TABLE
# (tests/data/try-cases.txt) as it says: with that exit status, writing that to
# standard output and nothing to standard error, or, refusing it, writing
# nothing to standard output and its message to standard error; and if
# for numdemo's own operands (--divide 8 3 8 3) it writes the tables as
# numdemo does, the last 10 lines of REPORT; and if, where its write fails
# (to /dev/full), it says so and exits 1. EMULATOR (a CMake list, or
# "") runs the program.

table=$1 report=$2 emulator=$3 program=$4

. "$(dirname "$0")/../lib/english.sh"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

# Runs the program with the arguments given.
program() {
    if [ -n "$emulator" ]; then (set -f; IFS=';'; exec $emulator "$program" "$@"); else "$program" "$@"; fi
}
# The same, standard output and error to files, its exit status in $status.
run() {
    program "$@" >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
}

failed=0
# Fails, saying what is not as expected, where file $1 (got) is not $2.
differs() {
    cmp -s "$1" "$2" && return 1
    diff -u -L "expected" -L "got" "$2" "$1" | cat -A | sed 's/^/    /'
    return 0
}
n=0
while IFS= read -r line; do
    n=$((n + 1))
    case $line in "" | "#"*) continue ;; esac
    eval "set -- $line"
    want=$1 text=$2
    shift 2
    run "$@"
    question="line $n of $table ($*)"
    if [ "$want" -eq 0 ]; then
        printf '%b' "$text" >"$dir/expected"
        : >"$dir/none"
        if [ "$status" -ne 0 ] || differs "$dir/out" "$dir/expected" || differs "$dir/err" "$dir/none"; then
            echo "FAIL: $question: exit status $status, standard error: $(cat "$dir/err")"
            failed=1
        fi
    else
        printf 'numdemo-try: %b\n' "$text" >"$dir/expected"
        : >"$dir/none"
        if [ "$status" -ne "$want" ] || differs "$dir/err" "$dir/expected" || differs "$dir/out" "$dir/none"; then
            echo "FAIL: $question: exits $status (the table says $want), or its message is not the table's"
            failed=1
        fi
    fi
done <"$table"

# A write that fails is said, with the C library's reason, as numdemo says
# it, and ends with exit status 1.
if [ -w /dev/full ]; then
    program '%d\n' 1 >/dev/full 2>"$dir/err"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q '^numdemo-try: write error: .' "$dir/err"; then
        echo "FAIL: numdemo-try writing to /dev/full: exit status $status, not 1; standard error: $(cat "$dir/err")"
        failed=1
    fi
fi

tail -n 10 "$report" >"$dir/tables"
run --divide 8 3 8 3
if [ "$status" -ne 0 ] || differs "$dir/out" "$dir/tables"; then
    echo "FAIL: numdemo-try --divide 8 3 8 3 does not write numdemo's tables (src/try.cpp and src/main.cpp differ)"
    failed=1
fi
exit "$failed"
