#!/bin/sh
# usage: check-elf.sh READELF PROGRAM [fortified]
# Passes if PROGRAM is hardened as the distributions build theirs: a
# position-independent executable (PIE) whose relocations are all done at
# start-up (BIND_NOW) and then made read-only (RELRO); with "fortified",
# also that it calls the checked __printf_chk that _FORTIFY_SOURCE gives in
# place of printf.

readelf=$1 program=$2 fortified=${3-}

failed=0
fail() { echo "FAIL: $program: $*"; failed=1; }

header=$("$readelf" -hW "$program") || exit 1
dynamic=$("$readelf" -dW "$program")
segments=$("$readelf" -lW "$program")
symbols=$("$readelf" --dyn-syms -W "$program")

printf '%s\n' "$header" | grep -q 'Type:.*DYN' &&
    printf '%s\n' "$dynamic" | grep -q '(FLAGS_1).*PIE' ||
    fail "is not a position-independent executable (PIE)"
printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' ||
    fail "is not linked with -z now (BIND_NOW)"
printf '%s\n' "$segments" | grep -q 'GNU_RELRO' ||
    fail "has no RELRO segment (-z relro)"
if [ "$fortified" = fortified ]; then
    printf '%s\n' "$symbols" | grep -Eq ' UND __printf_chk(@|$)' ||
        fail "does not call __printf_chk: not built with _FORTIFY_SOURCE"
fi

exit "$failed"
