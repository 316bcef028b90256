#!/bin/sh
# Counts, with callgrind, the instructions that a whole run of each program
# given takes, next to those of an empty C program: what the program's own
# work and its start-up (dynamic linking, hardening) cost. Counts do not
# depend on the machine's load, as times do.
#
# usage: tools/startup-instructions.sh [PROGRAM...]
#
# By default: the glibc program of the default build and the static one of
# the static-x86_64 build in this tree, those of them that are built; it
# says so and stops where neither is.

set -eu
command -v valgrind >/dev/null || { echo "startup-instructions.sh: needs valgrind" >&2; exit 1; }
if [ "$#" -eq 0 ]; then
    top=$(cd "$(dirname "$0")/.." && pwd)
    for program in "$top/build/default/numdemo" "$top/build/static-x86_64/numdemo"; do
        [ -x "$program" ] && set -- "$@" "$program"
    done
    if [ "$#" -eq 0 ]; then
        echo "startup-instructions.sh: no program to count: build the default or the static-x86_64 preset first, or name one" >&2
        exit 1
    fi
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'int main(void) { return 0; }\n' >"$dir/empty.c"
${CC:-cc} -O2 -o "$dir/empty" "$dir/empty.c"

for program in "$dir/empty" "$@"; do
    count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" 2>&1 >/dev/null |
        sed -n 's/.*refs: *//p')
    case $program in "$dir/empty") program="an empty C program" ;; esac
    printf '%12s  %s\n' "$count" "$program"
done
