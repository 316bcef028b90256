#!/bin/sh
# usage: check-elf.sh READELF PROGRAM HELPER NEEDED CET [fortified]
#
# Passes if PROGRAM is an ELF program for the processor that HELPER, built
# with the same tools, is for, hardened as the distributions build theirs:
# a position-independent executable (PIE) whose relocations are all done at
# start-up (BIND_NOW) and then made read-only (RELRO); and
#
#   NEEDED     the shared libraries it must need, nothing else: "" for none,
#              and then no dynamic linker either, nor glibc linked in (a
#              static PIE on musl); - for any
#   CET        "cet" if it must be marked for Intel's IBT and shadow stack;
#              - if not
#   fortified  if it must call the checked __printf_chk that
#              _FORTIFY_SOURCE gives in place of printf

readelf=$1 program=$2 helper=$3 needed=$4 cet=$5 fortified=${6-}

. "$(dirname "$0")/../lib/english.sh"

failed=0
fail() { echo "FAIL: $program: $*"; failed=1; }

header=$("$readelf" -hW "$program") || exit 1
dynamic=$("$readelf" -dW "$program")
segments=$("$readelf" -lW "$program")
symbols=$("$readelf" --dyn-syms -W "$program")
notes=$("$readelf" -nW "$program")

# The processor and the word size, as the helper has them.
for field in Class Machine; do
    want=$("$readelf" -hW "$helper" | grep "^ *$field:")
    got=$(printf '%s\n' "$header" | grep "^ *$field:")
    [ "$got" = "$want" ] || fail "is for '$got', not '$want'"
done

printf '%s\n' "$header" | grep -q 'Type:.*DYN' &&
    printf '%s\n' "$dynamic" | grep -q '(FLAGS_1).*PIE' ||
    fail "is not a position-independent executable (PIE)"
printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' ||
    fail "is not linked with -z now (BIND_NOW)"
printf '%s\n' "$segments" | grep -q 'GNU_RELRO' ||
    fail "has no RELRO segment (-z relro)"

if [ "$needed" != - ]; then
    got=$(printf '%s\n' "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | sort)
    want=$(printf '%s\n' $needed | sort)
    if [ "$got" != "$want" ]; then
        fail "needs these libraries, not ${needed:-none}:"
        printf '%s\n' "$got"
    fi
    if [ -z "$needed" ] && printf '%s\n' "$segments" | grep -q 'INTERP'; then
        fail "asks for a dynamic linker (INTERP), but must run without one"
    fi
    # glibc's static start-up reads GLIBC_TUNABLES; musl has no such name.
    if [ -z "$needed" ] && grep -q GLIBC_ "$program"; then
        fail "has glibc linked in, not musl"
    fi
fi

if [ "$cet" = cet ]; then
    for feature in IBT SHSTK; do
        printf '%s\n' "$notes" | grep -q "x86 feature:.*$feature" ||
            fail "is not marked for $feature (-fcf-protection)"
    done
fi

if [ "$fortified" = fortified ]; then
    printf '%s\n' "$symbols" | grep -Eq ' UND __printf_chk(@|$)' ||
        fail "does not call __printf_chk: not built with _FORTIFY_SOURCE"
fi

exit "$failed"
