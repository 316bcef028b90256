#!/bin/sh
# usage: check-imports.sh OBJDUMP EXE DLL...
# Passes if the Windows program EXE imports the DLLs named and no others.

objdump=$1 exe=$2
shift 2

got=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort) || exit 1
want=$(printf '%s\n' "$@" | sort)
[ "$got" = "$want" ] && exit 0
printf 'FAIL: %s imports\n%s\nexpected\n%s\n' "$exe" "$got" "$want"
exit 1
