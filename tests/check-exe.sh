#!/bin/sh
# usage: check-exe.sh OBJDUMP EXE DLL...
# Passes if EXE is a 32-bit x86 Windows console program (PE32, i386, the
# console subsystem) that imports the DLLs named and no others.

objdump=$1 exe=$2
shift 2

headers=$("$objdump" -p "$exe") || exit 1
failed=0

for want in 'file format pei-i386' '(PE32)' '(Windows CUI)'; do
    case $headers in
    *"$want"*) ;;
    *) echo "FAIL: $exe: no '$want' in its headers"; failed=1 ;;
    esac
done

got=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort)
want=$(printf '%s\n' "$@" | sort)
if [ "$got" != "$want" ]; then
    printf 'FAIL: %s imports\n%s\nexpected\n%s\n' "$exe" "$got" "$want"
    failed=1
fi

exit "$failed"
