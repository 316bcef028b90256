#!/bin/sh
# usage: check-try.sh TABLE EXPLAINED REPORT EMULATOR PROGRAM
#
# Passes if numdemo-try, PROGRAM, answers every question of TABLE
# (tests/data/try-cases.txt) as it says: with that exit status, writing that to
# standard output and nothing to standard error, or, refusing it, writing
# nothing to standard output and its message to standard error, and under
# --explain naming the refusal as the table does; if under --explain it
# says of each question of EXPLAINED (tests/data/try-explained.txt) what
# that says; if for numdemo's own operands (--divide 8 3 8 3) it writes
# the tables as numdemo does, the last 10 lines of REPORT; and if, where
# its write fails (to /dev/full), it says so and exits 1. EMULATOR (a
# CMake list, or "") runs the program; a module, PROGRAM.wasm, answers
# the questions in one run of the emulator's Node.js, its first word.

table=$1 explained=$2 report=$3 emulator=$4 program=$5

. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/english.sh"

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

# Runs the program with the arguments given, standard output and error to
# files, its exit status in $status.
run() {
    emulate "$program" "$@" >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
}
# A module is run so in one Node.js for all the questions, compiled once,
# by tests/helpers/module-server.mjs: a Node.js for each question would
# start some 320 times. However the server ends, its answers then end
# with "ended". The questions' pipe is opened for reading and writing,
# which does not wait for the server to open it.
case $program in
*.wasm)
    mkfifo "$dir/questions" "$dir/answers" || exit 1
    {
        "${emulator%%;*}" --no-warnings "$(dirname "$0")/../helpers/module-server.mjs" "$program" \
            "$dir/questions" "$dir/answers" "$dir/out" "$dir/err" </dev/null
        echo ended 2>/dev/null 1<>"$dir/answers"
    } &
    exec 3<>"$dir/questions" 4<"$dir/answers"
    run() {
        printf '%d\n' "$#" >&3
        [ "$#" -eq 0 ] || printf '%s\0' "$@" >&3
        read -r status <&4
        case $status in
        "" | *[!0-9]*)
            echo "FAIL: tests/helpers/module-server.mjs ended without an answer to ($*)"
            exit 1 ;;
        esac
    }
    ;;
esac

failed=0
: >"$dir/none"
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
    want=$1
    shift
    question="line $n of $table"
    if [ "$want" -eq 0 ]; then
        printf '%b' "$1" >"$dir/expected"
        shift
        run "$@"
        if [ "$status" -ne 0 ] || differs "$dir/out" "$dir/expected" || differs "$dir/err" "$dir/none"; then
            echo "FAIL: $question ($*): exit status $status, standard error: $(cat "$dir/err")"
            failed=1
        fi
        continue
    fi
    name=$1
    printf 'numdemo-try: %b\n' "$2" >"$dir/expected"
    shift 2
    run "$@"
    if [ "$status" -ne "$want" ] || differs "$dir/err" "$dir/expected" || differs "$dir/out" "$dir/none"; then
        echo "FAIL: $question ($*): exits $status (the table says $want), or its message is not the table's (src/refusal.cpp has the messages)"
        failed=1
    fi
    run --explain "$@"
    said=$(sed -n 2p "$dir/err" | cut -f 2)
    if [ "$status" -ne "$want" ] || [ "$said" != "$name" ]; then
        echo "FAIL: $question ($*): under --explain it names its refusal '$said', not '$name'"
        failed=1
    fi
done <"$table"

# What --explain says, its tabs as single spaces, against each block of
# EXPLAINED.
n=0
question=""
check_block() {
    [ -n "$question" ] || return 0
    eval "set -- $question"
    run --explain "$@"
    tr '\t' ' ' <"$dir/out" | sed 's/ *$//' >"$dir/said"
    if [ "$status" -ne 0 ] || differs "$dir/said" "$dir/block"; then
        echo "FAIL: the question at line $start of $explained ($question): exit status $status, $(cat "$dir/err") (src/explain.cpp says it)"
        failed=1
    fi
}
while IFS= read -r line; do
    n=$((n + 1))
    case $line in
    '$ '*)
        check_block
        question=${line#\$ } start=$n
        : >"$dir/block" ;;
    "#"*) ;;
    "")
        check_block
        question="" ;;
    *) printf '%s\n' "$line" | sed 's/ *$//' >>"$dir/block" ;;
    esac
done <"$explained"
check_block

# A write that fails is said, with the C library's reason, as numdemo says
# it, and ends with exit status 1.
if [ -w /dev/full ]; then
    emulate "$program" '%d\n' 1 >/dev/full 2>"$dir/err"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q '^numdemo-try: write error: .' "$dir/err"; then
        echo "FAIL: numdemo-try writing to /dev/full: exit status $status, not 1; standard error: $(cat "$dir/err")"
        failed=1
    fi
fi

tail -n 10 "$report" >"$dir/tables"
run --divide 8 3 8 3
if [ "$status" -ne 0 ] || differs "$dir/out" "$dir/tables"; then
    echo "FAIL: numdemo-try --divide 8 3 8 3 does not write numdemo's tables (src/question.cpp and src/main.cpp differ)"
    failed=1
fi
exit "$failed"
