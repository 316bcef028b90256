#!/bin/sh
# usage: check-exe.sh OBJDUMP EXE HELPER VERSION DESCRIPTION [stripped]
# Passes if EXE is a Windows console program of the format and processor
# that HELPER, built with the same tools, has, that Windows loads at a
# random address (ASLR: the DYNAMIC_BASE flag and a .reloc section) with no
# code run from its data (DEP: NX_COMPAT), that says it may run under
# Terminal Services as it is (TERMINAL_SERVICE_AWARE) and has no structured
# exception handlers (NO_SEH), as Microsoft's linker makes a console
# program, that imports nothing but KERNEL32.dll and msvcrt.dll, takes
# printf and puts from msvcrt.dll and nowhere else, and carries a version
# resource with VERSION and DESCRIPTION in it; with "stripped", also that it
# has no symbol table left.

objdump=$1 exe=$2 helper=$3 version=$4 description=$5 stripped=${6-}

. "$(dirname "$0")/../lib/english.sh"

headers=$("$objdump" -p "$exe") || exit 1
failed=0
fail() { echo "FAIL: $exe: $*"; failed=1; }

# The file format (processor) and the optional header's magic (PE32 or
# PE32+), as the helper has them.
for field in 'file format' Magic; do
    want=$("$objdump" -p "$helper" | grep -m 1 "$field" | sed 's/.*\(file format\)/\1/')
    got=$(printf '%s\n' "$headers" | grep -m 1 "$field" | sed 's/.*\(file format\)/\1/')
    [ -n "$got" ] && [ "$got" = "$want" ] || fail "has '$got', not '$want'"
done
case $headers in
*'(Windows CUI)'*) ;;
*) fail "is not a console program: no '(Windows CUI)' in its headers" ;;
esac

# The flags that objdump lists under DllCharacteristics, one a line.
flags=$(printf '%s\n' "$headers" | awk '
    /^DllCharacteristics/ { on = 1; next }
    on && /^[[:space:]]+[A-Z_]+$/ { print $1; next }
    { on = 0 }')
for flag in DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE NO_SEH; do
    printf '%s\n' "$flags" | grep -qx "$flag" || fail "has no $flag in its DllCharacteristics"
done
"$objdump" -h "$exe" | grep -q ' [.]reloc ' || fail "has no .reloc section to move it with"

# "DLL NAME" for each function imported, from the import tables: binutils
# 2.40 prints an import as "vma hint name", 2.44 as "vma <none> hint name";
# the name is the last field of either.
imports=$(printf '%s\n' "$headers" | awk '
    /^[[:space:]]*DLL Name: / { dll = $3; next }
    /^[[:space:]]*$/ { dll = "" }
    dll != "" && (NF == 3 || NF == 4) && $1 ~ /^[0-9a-f]+$/ { print dll, $NF }')

dlls=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort)
if [ "$dlls" != "$(printf 'KERNEL32.dll\nmsvcrt.dll')" ]; then
    fail "imports from these DLLs, not from KERNEL32.dll and msvcrt.dll alone:"
    printf '%s\n' "$dlls"
fi
for function in printf puts; do
    printf '%s\n' "$imports" | grep -qx "msvcrt.dll $function" ||
        fail "does not take $function from msvcrt.dll"
    elsewhere=$(printf '%s\n' "$imports" | grep " $function\$" | grep -vx "msvcrt.dll $function")
    [ -z "$elsewhere" ] || fail "takes $function from elsewhere too: $elsewhere"
done

# The version resource's strings are UTF-16; each name comes before its value.
strings=$(strings -el "$exe")
for pair in "FileDescription=$description" "FileVersion=$version" \
            "ProductName=numdemo" "ProductVersion=$version" \
            "OriginalFilename=numdemo.exe"; do
    printf '%s\n' "$strings" | grep -A 1 -x "${pair%%=*}" | tail -n 1 | grep -qxF "${pair#*=}" ||
        fail "no ${pair%%=*} '${pair#*=}' in its version resource"
done

if [ "$stripped" = stripped ] && ! "$objdump" -t "$exe" | grep -qx 'no symbols'; then
    fail "is not stripped"
fi

exit "$failed"
